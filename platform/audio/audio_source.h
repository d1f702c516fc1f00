#pragma once
// A sound source on an object: one main clip (Play, Stop, loop) plus any number of
// one-shots over it. Volume and pitch are clamped as they are set. A source marked music
// (the camera's) streams its clip and is recorded as music. Position is kept for the
// record but not mixed. Disabling the source or its object stops it.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace qv {

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays clip whenever the source becomes active
    bool music = false;

    AudioSource() = default;
    AudioSource(const AudioSource& o);  // the copy is silent until played
    ~AudioSource() override;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);   // -3..3; the sign is ignored

    void Play();
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* c, float volumeScale = 1);

    // The main clip or a one-shot is sounding; a paused source is not, a source held by
    // the listener's pause still is.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float volume_ = 1;
    float pitch_ = 1;
};

}  // namespace qv

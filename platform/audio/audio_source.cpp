/*
 * Passes play, stop and pause calls on to the shared audio layer, which keeps the playing state;
 * the source holds only settings. Main clip and one-shots go through the same call, told apart by
 * its last argument. A null clip is ignored silently, an inactive source with a warning. Enabling
 * may start the clip and disabling stops it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_internal.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace qv {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      music(o.music),
      volume_(o.volume_),
      pitch_(o.pitch_) {}

// The shared layer knows a source by its address, so it must hear of the end before that address
// goes stale.
AudioSource::~AudioSource() { detail::SourceGone(this); }

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.f, 1.f); }

void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.f, 3.f); }

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: cannot play the disabled source '" + name() + "'");
        return;
    }
    detail::SourcePlay(this, clip, 1.f, false);
}

void AudioSource::Stop() { detail::SourceStop(this); }

void AudioSource::Pause() { detail::SourcePause(this, true); }

void AudioSource::UnPause() { detail::SourcePause(this, false); }

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: cannot play the disabled source '" + name() + "'");
        return;
    }
    detail::SourcePlay(this, c, volumeScale, true);
}

bool AudioSource::isPlaying() const { return detail::SourcePlaying(this); }

float AudioSource::time() const { return detail::SourceTime(this); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace qv

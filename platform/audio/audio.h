#pragma once
// The sound output: which backend plays (SDL_mixer in a window, null headless and in
// tests), one-shots not tied to a source, and the listener's global volume and pause.
// Playback timing (isPlaying, lengths) is kept here on unscaled time, the same for both
// backends; the backend only makes the sound.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/math.h"

namespace qv {

enum class PlayKind { OneShot, Source, Music };

// One start of a sound, as the null backend records it.
struct PlayRecord {
    std::string clip;    // the clip's path, "folder/name"
    float pitch = 1;
    float volume = 1;    // the source's volume times the one-shot scale (listener excluded)
    std::string source;  // the source object's name ("" for Audio::PlayOneShot)
    PlayKind kind = PlayKind::Source;
    bool loop = false;
    bool muted = false;
    bool hasFile = false;
    Vector3 position;
    int frame = 0;
    bool music() const { return kind == PlayKind::Music; }
};

class Audio {
public:
    static void UseNull();
    // Opens the sound device; when it cannot, logs and uses null. True when SDL plays.
    static bool UseSdl();
    static const char* backendName();
    static bool usingSdl();
    // Stops everything and closes the device (back to null).
    static void Shutdown();

    // A one-shot that belongs to no source (not positional).
    static void PlayOneShot(AudioClip* clip, float volume = 1);
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);
    static void StopAll();
    static int playingVoices();
};

// The ear of the scene: a volume over every sound and a pause of all playback.
struct AudioListener {
    static float volume;
    static bool pause;
};

}  // namespace qv

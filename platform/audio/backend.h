#pragma once
// Internal: what a sound backend does. The shared layer decides when voices start and end;
// a backend makes them heard (SDL_mixer) or writes them down (null).
#include "platform/audio/audio.h"

namespace qv::detail {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Loads what the clip needs before its first start; may measure its length.
    virtual void Prepare(AudioClip& clip, bool music) {}
    // Starts voice id; rec holds the clip, pitch, volume and kind, volume the level to play
    // at (mute and listener included). False: nothing sounds.
    virtual bool Start(int voice, AudioClip& clip, const PlayRecord& rec, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;  // listener volume included
    virtual void SetVoicePaused(int voice, bool paused) = 0;
    virtual void SetPaused(bool paused) = 0;  // the listener's pause
    virtual void Close() {}
};

AudioBackend* NewNullBackend();
// Null when the device cannot be opened (the reason is logged).
AudioBackend* NewSdlBackend();

}  // namespace qv::detail

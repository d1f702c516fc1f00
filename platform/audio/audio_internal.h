#pragma once
// Internal: the voice bookkeeping that AudioSource calls into.
#include "platform/audio/audio_clip.h"

namespace qv {
class AudioSource;
}

namespace qv::detail {

// Starts clip on s: as its main clip (replacing the previous one) or as a one-shot.
void SourcePlay(AudioSource* s, AudioClip* clip, float volumeScale, bool oneShot);
void SourceStop(AudioSource* s);
void SourcePause(AudioSource* s, bool paused);
bool SourcePlaying(const AudioSource* s);
float SourceTime(const AudioSource* s);
// The source is going away: its voices end without a sound.
void SourceGone(AudioSource* s);

}  // namespace qv::detail

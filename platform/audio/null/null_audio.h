#pragma once
// The silent backend: every start of a sound is written down (clip, pitch, volume, source,
// kind) so tests and headless runs can tell what would have been heard.
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"

namespace qv {

class NullAudio {
public:
    // Oldest first. Only the most recent plays are kept in a very long run.
    static const std::vector<PlayRecord>& Played();
    static void Clear();
    static int Count(std::string_view clipPath);
    static const PlayRecord* Last();
    static const PlayRecord* LastOf(std::string_view clipPath);
};

}  // namespace qv

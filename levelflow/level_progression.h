#pragma once
// The two progression texts every level-flow screen sends with its analytics progression
// events: the chapter (from 1) and the level within it, each in three digits. Note the level
// text: (level mod 25) + 1, so level 25 reads "001"/"001" and level 1 "001"/"002"; the
// reports keep this numbering so that old and new figures compare.
#include <string>
#include <utility>

#include "platform/services/game_analytics.h"

struct LevelProgression {
    static std::pair<std::string, std::string> Texts(int level);
    // Logs the two texts and sends the event for the level being played.
    static void Send(qv::ProgressionStatus status);
};

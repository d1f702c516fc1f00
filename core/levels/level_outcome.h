#pragma once
// A won battle as the context stores it: the stars earned and the reward already scaled for
// this win. The battle's level result hands it over; the context keeps both in one save.
#include "core/levels/level_result_codec.h"
#include "core/records/achievement_reward.h"

struct LevelOutcome {
    StarFlags stars{};
    int starCount = 0;
    AchievementReward reward;
};

#pragma once
// What the context's level operations need beyond GameContext itself: the body of storing a
// won battle's stars (GameContext::UpdateLevelResult hands it the result's stars), and the
// level-passed attribution call, which the services layer plugs in.
#include <functional>
#include <string>
#include <vector>

#include "core/levels/level_result_codec.h"

class GameContext;

// The plain preference counting entries into the frontier level; reset when it is passed.
inline const std::string HIGHEST_LEVEL_EVER_ENTERED_KEY = "HIGHEST_LEVEL_EVER_ENTERED";

// Stores the stars of a won battle of the level being played and unlocks the next level
// when that level was the frontier. Does not save.
void StoreLevelResultStars(GameContext& ctx, const StarFlags& stars, int starCount);

// The attribution event of a passed level, given the level index just passed. The
// attribution service plugs itself in here; unset, nothing is sent.
struct LevelProgressEvents {
    static inline std::function<void(int)> levelPassed;
};

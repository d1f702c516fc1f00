#pragma once
// What the level-flow screens ask of records that are not built yet: the chest records. Their
// owner plugs the operation in when it comes up; unset, the screen goes on without that step.
#include <functional>

struct LevelFlowNeighbours {
    // The chest state of a level: 0 none, 1 closed, 2 opened.
    static inline std::function<int(int level)> levelChestState;
};

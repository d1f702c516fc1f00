#pragma once
// Scene 3, "qv3_battleScene": the board, its walls and lines, the hero, the battle's
// central objects, the effect pools and the two cameras. Positions are world units on the
// 720 x 1280 portrait screen (6.4 x 11.36 units, origin at its centre); data/README.md
// lists them.
#include "platform/engine/math.h"

namespace qv {
class Scene;
}

namespace qv::scenes {

struct BattleLayout {
    static constexpr int kSceneIndex = 3;
    static constexpr const char* kSceneName = "qv3_battleScene";
    static constexpr float kCell = 0.765f;
    // The centre of the top-left cell (row 0, column 0): the board's six columns are
    // centred on x 0, its nine rows run from y 4.0 down to -2.12.
    static constexpr Vector3 kBoardAnchor{-1.9125f, 4.0f, 0};
    static constexpr float kWallInnerX = 2.295f;      // the board's side edges
    static constexpr float kTopWallInnerY = 5.15f;    // above a boss entering the top row
    static constexpr float kWallThickness = 0.5f;
    static constexpr float kFinishY = -2.6f;          // the line in front of the hero (local -6.6)
    static constexpr float kBottomY = -5.3f;          // the edge below it (local -9.3)
    static constexpr Vector3 kHeroPosition{0, -3.3f, 0};
    static constexpr Vector3 kSuperShotPanel{-2.45f, -4.9f, 0};  // where energy orbs fly
    static constexpr float kStartCriticalRate = 5;    // percent
    static constexpr int kHeroMaxHp = 100;
    static constexpr int kGrassLayer = 8;
    static constexpr int kShotLayer = 9;
};

// Registers the battle scene and the battle's templates; reads the monster table.
void RegisterBattleScene();
void BuildBattleScene(Scene& scene);

}  // namespace qv::scenes

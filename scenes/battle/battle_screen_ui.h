#pragma once
// The battle screen's interface on scene 3: the faded interface with the round label, star
// bar, combo counter, skill buttons, shot-count label and hit-point label; the start and end
// banners; the reward banner; the potion drinker with its advert offer; the hurt flash and
// the blocker that holds input during the intro.
namespace qv {
class Camera;
class Canvas;
class GameObject;
}  // namespace qv
class BattleUpgrade;
class HeroController;
class TestGameManager;

namespace qv::scenes {

struct BattleScreenRefs {
    Canvas* canvas = nullptr;     // the battle's interface canvas
    Camera* uiCamera = nullptr;
    GameObject* hero = nullptr;
    TestGameManager* driver = nullptr;
    BattleUpgrade* upgrades = nullptr;
};

void BuildBattleScreenUi(const BattleScreenRefs& refs);

}  // namespace qv::scenes

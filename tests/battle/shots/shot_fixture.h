#pragma once
// A battle on an open board for the shot and input tests: the player's turn is open, the
// input gate is up, and volleys can be fired by hand or by touches.
#include <cmath>
#include <string>
#include <vector>

#include "tests/battle/battle_fixture.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullet.h"
#include "battle/shots/bullet_skill.h"
#include "battle/shots/bullets_manager.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/camera.h"

namespace shottest {

inline const char* kEmptyRow = "-1,-1,-1,-1,-1,-1";

struct ShotTest : battletest::BattleTest {
    void SetUp() override {
        BattleTest::SetUp();
        qv::Input::Install();
        qv::Input::Reset();
    }
    // Level 20 (frontier 10) with two rounds still to come and `preSpawn` on the board.
    void OpenBoard(const std::string& preSpawn = kEmptyRow) {
        Level(20, battletest::Row(std::string(kEmptyRow) + ";" + kEmptyRow, preSpawn), 10);
        StartBattle();
        OpenInput();
    }
    // The battle screen's intro and the potions hand the input over; a scene without them
    // opens it at once.
    void OpenInput() {
        for (int f = 0; f < 600 && !Gm()->isInteractable; ++f) Frames(1);
        if (Gm()->isInteractable) return;
        Gm()->isInteractable = true;
        if (qv::GameObject* blocker = qv::GameObject::Find("FullScreenBlockUI")) blocker->SetActive(false);
    }
    BulletsManager* Mgr() const { return BulletsManager::instance.get(); }
    std::vector<Bullet*> Shots() const {
        std::vector<Bullet*> r;
        for (auto& b : Mgr()->CurrentShots())
            if (b) r.push_back(b.get());
        return r;
    }
    int InFlight() const { return Mgr()->ShotsInFlight(); }
    // The volley as the input mode releases it: the turn closed, then the launch.
    void Launch(qv::Vector2 direction) {
        Gm()->IsUserInteractFinished = true;
        Mgr()->launchBullets(direction.normalized() * Gm()->BallSpeed);
    }
    static float Speed(const Bullet* b) { return b->BallRb2d->velocity().magnitude(); }

    // The screen point of a world point.
    static qv::Vector2 Screen(qv::Vector3 world) {
        qv::Vector3 s = qv::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    qv::Vector3 HeroAt() const { return Hero()->transform()->position(); }
    AimLine* Line() const { return Gm()->aimLine.get(); }
    // A touch that starts at world point w: the frame in which the mode aims.
    void TouchDown(qv::Vector3 w) {
        qv::Input::FeedDown(0, Screen(w));
        Frames(1);
    }
    void TouchUp(qv::Vector3 w) {
        qv::Input::FeedUp(0, Screen(w));
        Frames(1);
    }
};

}  // namespace shottest

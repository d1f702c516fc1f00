#pragma once
// The player's touches in a road battle: when a touch may aim, and where it aims.
#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "platform/ui/camera.h"

namespace roadtest {

// The battle takes an aim now: its input is open and no volley or monsters' turn runs.
inline bool CanAim(TestGameManager* gm) {
    BulletsManager* shots = BulletsManager::instance.get();
    return gm->isInteractable && !gm->IsUserInteractFinished && !gm->IsEnemyTurnRunning() && !gm->isWin && !gm->isLose &&
           !(shots && shots->isShooting);
}

// The screen point of the lowest monster in sight, or straight above the hero.
inline qv::Vector2 Target(bool atMonster) {
    using namespace qv;
    HeroController* hero = HeroController::instance.get();
    Vector3 from = hero ? hero->transform()->position() : Vector3::zero();
    Vector3 aim(from.x, from.y + 5, 0);
    if (GridManager* grid = GridManager::instance.get(); grid && atMonster) {
        const BaseUnit* best = nullptr;
        for (const auto& u : grid->enemyList) {
            if (!u || u->isDead || u->IsInGrass()) continue;
            if (!best || u->transform()->position().y < best->transform()->position().y - 0.01f) best = u.get();
        }
        if (best) aim = best->transform()->position();
    }
    Vector3 s = Camera::main() ? Camera::main()->WorldToScreenPoint(aim) : Vector3::zero();
    return {s.x, s.y};
}

}  // namespace roadtest

#pragma once
// The seeded player and the end-state hash shared by battle_bench and suite: the same level
// and seed give the same battle in both.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/camera.h"

namespace qvbench {

using namespace qv;

// FNV-1a over the end state of the board and the hero.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= uint64_t(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

inline std::string BoardHash(TestGameManager* gm) {
    Hash h;
    if (GridManager* grid = GridManager::instance.get())
        for (const auto& u : grid->enemyList) {
            if (!u) continue;
            Vector3 p = u->transform()->localPosition;
            h.Add(u->EnemyID);
            h.Add(std::lround(p.x * 100));
            h.Add(std::lround(p.y * 100));
            h.Add(u->currenthp);
            h.Add(u->isDead ? 1 : 0);
        }
    if (HeroController* hero = HeroController::instance.get()) {
        h.Add(hero->hp);
        h.Add(std::lround(hero->transform()->position().x * 100));
    }
    h.Add(gm ? gm->currentRound : -1);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.h));
    return buf;
}

// The seeded player: one aim-and-release per turn.
class Player {
public:
    int volleys = 0;

    void Step(TestGameManager* gm) {
        switch (state_) {
            case State::Wait:
                if (CanAct(gm)) {
                    Vector2 at = Target(gm, !lastAimIllegal_);
                    point_ = at;
                    Input::FeedDown(0, at);
                    state_ = State::Aimed;
                }
                break;
            case State::Aimed: {
                // The frame of the touch has aimed; a legal aim fires, an illegal one is let go.
                AimLine* line = gm->aimLine.get();
                lastAimIllegal_ = !(line && line->IsDirLegal());
                Input::FeedUp(0, point_);
                if (!lastAimIllegal_) ++volleys;
                state_ = State::Released;
                break;
            }
            case State::Released:
                state_ = State::Wait;
                break;
        }
    }

private:
    enum class State { Wait, Aimed, Released };

    static bool CanAct(TestGameManager* gm) {
        BulletsManager* shots = BulletsManager::instance.get();
        return gm->isInteractable && !gm->IsUserInteractFinished && !gm->IsEnemyTurnRunning() && !gm->isWin &&
               !gm->isLose && !(shots && shots->isShooting);
    }

    // The screen point of the lowest monster not hidden in grass, or straight up.
    static Vector2 Target(TestGameManager* gm, bool atMonster) {
        HeroController* hero = HeroController::instance.get();
        Vector3 from = hero ? hero->transform()->position() : Vector3::zero();
        Vector3 aim(from.x, from.y + 5, 0);
        GridManager* grid = GridManager::instance.get();
        if (atMonster && grid) {
            const BaseUnit* best = nullptr;
            float bestY = 0;
            for (const auto& u : grid->enemyList) {
                if (!u || u->isDead || u->IsInGrass()) continue;
                float y = u->transform()->position().y;
                if (!best || y < bestY - 0.01f) {
                    best = u.get();
                    bestY = y;
                }
            }
            if (best) aim = best->transform()->position();
        }
        aim.x += Random::Range(-0.3f, 0.3f);
        Camera* cam = Camera::main();
        Vector3 s = cam ? cam->WorldToScreenPoint(aim) : Vector3::zero();
        return {s.x, s.y};
    }

    State state_ = State::Wait;
    Vector2 point_;
    bool lastAimIllegal_ = false;
};

}  // namespace qvbench

#pragma once
// The monster kinds on a small board of the real battle scene: level 14 (frontier 10, no
// hit-point growth), the rounds and pre-spawned rows a case gives, the player's turn open.
#include <string>

#include "battle/buffs/buff_entity.h"
#include "battle/buffs/buff_kinds.h"
#include "battle/level_result.h"
#include "tests/battle/shots/shot_fixture.h"

namespace kindtest {

// A buff of that type that does nothing else and lasts the whole case.
inline std::shared_ptr<BuffEntity> Buff(BuffTemplate::BuffType type) {
    auto t = std::make_shared<BuffShield>();
    t->type = type;
    t->TTL = 100;
    t->name = "test buff";
    return std::make_shared<BuffEntity>(t);
}

struct KindsTest : shottest::ShotTest {
    void SetUp() override {
        ShotTest::SetUp();
        // A player who has met every kind: no card stops these battles.
        for (int id = 0; id < 51; ++id) GameContext::SetMobTipsShowed(id);
    }
    void Board(const std::string& rounds, const std::string& preSpawn = "") {
        Level(14, battletest::Row(rounds, preSpawn), 10);  // below the grass levels
        StartBattle();
        OpenInput();
        Frames(75);  // a first round's landing
    }
    template <class T> T* First() const {
        for (auto& e : Grid()->enemyList)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    int Kills() const { return Gm()->currentLevelResult->killedEnemies; }
    // Every living monster stands on a cell of its own (a boss on its four).
    bool NoTwoShareACell() const {
        for (auto& e : Grid()->enemyList)
            if (e && !e->isDead && Grid()->IsCellTaken(e->transform()->localPosition, e.get())) return false;
        return true;
    }
};

}  // namespace kindtest

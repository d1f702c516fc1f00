#pragma once
// A battle in a test: a private data folder, scripted host and services, the game context
// with a chosen profile and level row, and scene 3 loaded. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/board/grid_manager.h"
#include "battle/combos/battle_upgrade.h"
#include "battle/hero/hero_controller.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/templates/game_context_template.h"

#include "tests/support/game_sandbox.h"

namespace battletest {

constexpr double kDt = 1.0 / 60;

using qvtest::MakeTempDir;

// A level row for the board: rounds and pre-spawned rows as the level table writes them.
inline LvItem Row(const std::string& allInOne, const std::string& preSpawn = "", int speed = 1, int needKill = 0) {
    LvItem it;
    it.allInOne = allInOne;
    it.preSpawn = preSpawn;
    it.speed = speed;
    it.needKill = needKill;
    it.star1reward.goldReward = 10;
    it.star2reward.goldReward = 20;
    it.star3reward.goldReward = 30;
    return it;
}

struct BattleTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    std::string dir;
    GameContext* gc = nullptr;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("battle"));
        dir = sandbox.dir;
        qv::Log::SetStderrEnabled(std::getenv("QV_TEST_LOG") != nullptr);
        qv::Random::InitState(7);
        qv::scenes::RegisterGameContextTemplate();
        qv::scenes::RegisterBattleScene();
        gc = GameContext::Instance();
        ASSERT_NE(gc, nullptr);
        // The player won the first tutorial battle, which introduced the slime.
        GameContext::SetMobTipsShowed(0);
    }
    void TearDown() override {
        qv::Time::timeScale = 1;
        sandbox.Leave();
    }

    // The profile plays level `level` with `frontier` the highest unlocked level; the
    // battle reads `row` for it. No hit-point growth with the level unless asked.
    void Level(int level, const LvItem& row, int frontier = 10, float hpFactor = 0) {
        UserProfiles& p = gc->userProfiles;
        p.curGameLevelIndex = level;
        p.curLevelIndex = frontier;
        gc->hpFactor = hpFactor;
        LvItem* latched = gc->levelDataFormater->LatchLvItem(level);
        ASSERT_NE(latched, nullptr);
        *latched = row;
    }
    // Loads the battle scene and runs the frame that builds it (and the first Start).
    void StartBattle(int critRate = 0) {
        qv::SceneManager::LoadScene(qv::scenes::BattleLayout::kSceneIndex);
        Frames(1);
        ASSERT_NE(Gm(), nullptr);
        if (BattleUpgrade::Instance) BattleUpgrade::Instance->currentCrtRate = float(critRate);
        Frames(1);
    }
    void Frames(int n) { qvtest::Frames(n); }

    TestGameManager* Gm() const { return TestGameManager::instance.get(); }
    GridManager* Grid() const { return GridManager::instance.get(); }
    HeroController* Hero() const { return HeroController::instance.get(); }

    // The player releases a volley and it comes straight back: the monsters' turn starts.
    void EndVolley() {
        Gm()->IsUserInteractFinished = true;
        Gm()->startNextRound();
    }
    // A whole monsters' turn (five steps 0.3 s apart) and the move's landing.
    void RunTurn() {
        EndVolley();
        Frames(75);
    }
    BaseUnit* Enemy(const std::string& name) const {
        for (auto& e : Grid()->enemyList)
            if (e && e->gameObject()->name == name) return e.get();
        return nullptr;
    }
    // Cell (row, column) of a unit's local position, rounded.
    static std::pair<int, int> Cell(const BaseUnit* u) {
        qv::Vector3 p = u->transform()->localPosition;
        return {int(std::lround(-p.y / 0.765f)), int(std::lround(p.x / 0.765f))};
    }
};

}  // namespace battletest

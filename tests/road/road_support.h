#pragma once
// The road fixture: a private data folder, every scene registered, the game played by
// touches on its real widgets (a press on a named widget, a finger on the board).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/road/touch_player.h"
#include "levelflow/battle_ui/new_enemy_tips_ctr.h"
#include "platform/audio/audio_clip.h"
#include "battle/board/grid_manager.h"
#include "core/flow/game_state_viewer.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "battle/units/treasure_chest_unit.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "core/texts/language_id_record.h"
#include "core/flow/loading_controller.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_btn_ctr.h"
#include "levelflow/star_level_ctr.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/game_info.h"
#include "menu/game_ui_controller.h"
#include "menu/menu_neighbours.h"
#include "store/player_purchase.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "quests/day_task_manager.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace qvroad {
using namespace qv;
using qvtest::Frames;
using qvtest::Press;

struct RoadTest : ::testing::Test {
    qvtest::GameSandbox sandbox;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("road"));
        // The road is played with the game's own sounds, as a player hears it.
        AudioClip::SetAssetRoot(QV_SOURCE_DIR "/assets");
        scenes::RegisterAll();
        ResetStatics();
    }
    void TearDown() override {
        Time::timeScale = 1;
        sandbox.Leave();
        ResetStatics();
    }
    static void ResetStatics() { qvtest::ResetProcessStatics(); }
    // A new process on the same data folder.
    void Restart() {
        Engine::Shutdown();
        HostMessages::Clear();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
        ResetStatics();
    }
    // The start-up chain offers the day's windows to a player past level two (the sign-in
    // calendar, then the VIP window, then the thunder pack); the player closes each one as it
    // comes (once a day, so later returns find nothing to close).
    void CloseTheStartUpWindow() {
        for (int round = 0; round < 4; ++round) {
            bool closed = false;
            for (const char* name : {"SignCloseBtn", "SubCloseBtn", "LightningClose"})
                if (std::optional<Vector2> at = EventSystem::FindPressable(name)) {
                    Input::FeedDown(0, *at);
                    Input::FeedUp(0, *at);
                    Step(30);  // the closing animation, then the next window
                    closed = true;
                    break;
                }
            if (!closed) return;
        }
    }
    // A player back after a first start: the story seen, the first battle and the tutorial done.
    void ReturningPlayer() {
        // The first start stores the profile; the first tutorial battle's win (level 0) opens level 1.
        UserProfiles& p = GameContext::Instance()->userProfiles;
        p.curLevelIndex = 1;
        p.encodedLevelResult[0] = '7';
        p.encodedLevelResult[1] = '0';
        GameContext::Instance()->SaveAll();
        Restart();
        PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
        PlayerPrefs::SetInt(GameContext::kTutorial1Key, 1);
        PlayerPrefs::SetInt("Tutorial", 100);
        GameContext::SetMobTipsShowed(0);  // that battle introduced the slime
    }
    // Frames (the fake clock moving along) until the active scene is the named one.
    static bool RunUntilScene(const std::string& name, double limit = 20) {
        for (int i = 0; i < int(limit / qvtest::kDt); ++i) {
            if (Active() == name) return true;
            Step();
        }
        return Active() == name;
    }
    static std::string Active() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name : std::string();
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Clock::Advance(qvtest::kDt);
            Engine::Frame(qvtest::kDt);
        }
    }
    void Capture(const std::string& file) {
        std::string path = qvtest::ShotPath(sandbox.dir, file);
        EXPECT_TRUE(SceneRenderer::CapturePng(path)) << file;
    }
    static UserProfiles& Profile() { return GameContext::Instance()->userProfiles; }
    static LevelBtnCtr* Button(int place) {
        for (LevelBtnCtr* b : FindObjectsOfType<LevelBtnCtr>(true))
            if (b->gameObject()->name == "LevelBtn" + std::to_string(place)) return b;
        return nullptr;
    }
    static bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }

    enum class Outcome { Won, Lost, Timeout };

    // The player's part of each turn, by touches: a finger down on the lowest monster in
    // sight (straight up when the last aim was refused), the frame that aims, then release.
    // A new monster's card is read and confirmed. `whileAimed` runs on the frame a legal aim
    // is held, `afterRelease` once its volley is off (either may be empty).
    Outcome PlayBattle(double limitSeconds, const std::function<void()>& whileAimed,
                       const std::function<void()>& afterRelease) {
        bool lastRefused = false;
        for (int f = 0; f < int(limitSeconds / qvtest::kDt); ++f) {
            TestGameManager* gm = TestGameManager::instance.get();
            if (!gm) return Outcome::Timeout;
            if (gm->isWin) return Outcome::Won;
            if (gm->isLose) return Outcome::Lost;
            // A monster met for the first time stops the battle with its card: read, then OK.
            if (NewEnemyTipsCtr* card = NewEnemyTipsCtr::Instance.get(); card && card->IsShowing()) {
                Step(30);
                Press(NewEnemyTipsCtr::kConfirmName);
                Step();
                continue;
            }
            if (!CanAim(gm)) {
                Step();
                continue;
            }
            Vector2 at = Target(!lastRefused);
            Input::FeedDown(0, at);
            Step();
            AimLine* line = gm->aimLine.get();
            lastRefused = !(line && line->IsDirLegal());
            if (!lastRefused) {
                ++volleys;
                if (whileAimed) whileAimed();
            }
            Input::FeedUp(0, at);
            Step(2);
            if (!lastRefused && afterRelease) afterRelease();
        }
        return Outcome::Timeout;
    }
    // True once the battle is won; the first volley's aim and flight are captured.
    bool PlayUntilWon(double limitSeconds = 300) {
        auto aimed = [this] {
            if (volleys == 1 && !aimCaptured) {
                aimCaptured = true;
                Capture("road_battle_aim.png");
            }
        };
        auto released = [this] {
            if (volleys == 1 && !flightCaptured) {
                flightCaptured = true;
                Step(20);
                Capture("road_battle.png");
            }
        };
        return PlayBattle(limitSeconds, aimed, released) == Outcome::Won;
    }
    static bool CanAim(TestGameManager* gm) { return roadtest::CanAim(gm); }
    static Vector2 Target(bool atMonster) {
        // A player after a chest aims at it first.
        if (GridManager* grid = GridManager::instance.get(); grid && atMonster && aimAtChestFirst)
            for (const auto& u : grid->enemyList)
                if (u && !u->isDead && !u->IsInGrass() && dynamic_cast<const TreasureChestUnit*>(u.get())) {
                    Vector3 s = Camera::main() ? Camera::main()->WorldToScreenPoint(u->transform()->position())
                                               : Vector3::zero();
                    return {s.x, s.y};
                }
        return roadtest::Target(atMonster);
    }
    static inline bool aimAtChestFirst = false;
    int volleys = 0;
    bool aimCaptured = false;
    bool flightCaptured = false;
};

}  // namespace qvroad

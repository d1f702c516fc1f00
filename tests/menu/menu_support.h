#pragma once
// Shared set-up of the menu tests: a private preference store, scripted host and services,
// the null audio backend, a fake clock, all scenes registered, and a fresh world each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "tests/support/game_statics.h"
#include "tests/support/service_doubles.h"
#include "core/time/display_inifinite_remain_time.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "core/time/recover_time.h"
#include "core/contracts/back2_shop.h"
#include "menu/widgets/canvas_root.h"
#include "core/contracts/game_info.h"
#include "menu/game_ui_controller.h"
#include "menu/menu_neighbours.h"
#include "store/player_purchase.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "platform/ui/event_system.h"
#include "scenes/menu/choose_level_scene.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"

namespace menutest {

constexpr double kDt = 1.0 / 60;
// An empty scene to leave the menu for (the game's own scenes lead on by themselves).
constexpr int kElsewhereScene = 90;


struct MenuTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    qvtest::QuestsDouble quests;
    qv::ScriptedGameAnalytics* analytics = nullptr;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("menu"));
        analytics = sandbox.analytics;
        qv::scenes::RegisterAll();
        quests.Install();
        qv::SceneManager::Register(kElsewhereScene, "menu_test_elsewhere", [](qv::Scene&) {});
        ResetShared();
        // Today's day change is behind us, so the profile keeps what a case gives it.
        qv::PlayerPrefs::SetString(GameContext::LAST_CHECK_TIME, std::to_string(qv::Clock::Now().ticks));
    }
    void TearDown() override {
        quests.Uninstall();
        sandbox.Leave();
        ResetShared();
    }
    // The statics a run of the game carries from scene to scene.
    static void ResetShared() { qvtest::ResetProcessStatics(); }

    void Frames(int n) { qvtest::Frames(n); }
    // Frames for so many seconds of game time, the fake clock moving along.
    void Seconds(double s) {
        int n = int(s / kDt + 0.5);
        qv::DateTime from = qv::Clock::Now();
        for (int i = 1; i <= n; ++i) {
            // Set, not advanced, so whole seconds of frames are whole seconds of clock.
            qv::Clock::SetFake(qv::DateTime::FromTicks(from.ticks + std::llround(i * kDt * qv::DateTime::kTicksPerSecond)));
            qv::Engine::Frame(kDt);
        }
    }
    static long long WholeSeconds(const TimeSpan& t) { return std::llround(t.TotalSeconds()); }
    GameContext& Context() { return *GameContext::Instance(); }
    UserProfiles& Profile() { return Context().userProfiles; }

    // Built at the end of the first frame, woken there; started on the second.
    void BuildMenu() {
        qv::SceneManager::LoadScene(qv::scenes::kChooseLevelSceneIndex);
        Frames(1);
    }
    GameUIController& LoadMenu() {
        BuildMenu();
        Frames(1);
        return *GameUIController::Instance;
    }

    void LeaveMenu() {
        qv::SceneManager::LoadScene(kElsewhereScene);
        Frames(2);
    }
    // A finger down and up on the active widget of that name.
    bool Press(const std::string& name) { return qvtest::Press(name); }
    void Back() {
        qv::Input::FeedBack();
        Frames(1);
    }

    static bool Shown(const qv::Ref<qv::GameObject>& g) { return g && g->activeInHierarchy(); }
};

}  // namespace menutest

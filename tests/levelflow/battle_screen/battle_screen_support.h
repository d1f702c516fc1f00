#pragma once
// Shared set-up of the battle-screen tests: a private preference store, scripted host and
// services, the null audio backend, a fake clock, every scene and template registered, and
// a fresh world for each case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/records/crypto_prefs.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "menu/menu_neighbours.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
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
#include "quests/day_task_manager.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"

namespace screentest {

constexpr double kDt = 1.0 / 60;


struct BattleUiTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    std::string dir;
    qv::ScriptedAdService* ads = nullptr;
    qv::ScriptedHost* host = nullptr;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("battle_screen"));
        dir = sandbox.dir;
        ads = sandbox.ads;
        host = sandbox.host;
        CryptoPrefs::ResetConfiguration();
        qv::Random::InitState(11);
        qv::scenes::RegisterAll();
        DayTaskManager::ResetForTesting();
        qv::PlayerPrefs::SetString(GameContext::LAST_CHECK_TIME, std::to_string(qv::Clock::Now().ticks));
        // Past the first tutorial chapters unless a case says otherwise; the first tutorial
        // battle introduced the slime.
        qv::PlayerPrefs::SetInt("Tutorial", 100);
        GameContext::SetMobTipsShowed(0);
    }
    void TearDown() override {
        sandbox.Leave();
        DayTaskManager::ResetForTesting();
    }

    void Frames(int n) { qvtest::Frames(n); }
    // Frames until pred holds (at most limit); the number of frames run.
    template <class P> int FramesUntil(P pred, int limit = 2000) {
        int n = 0;
        while (!pred() && n < limit) {
            qv::Engine::Frame(kDt);
            ++n;
        }
        return n;
    }
    GameContext& Context() { return *GameContext::Instance(); }
    UserProfiles& Profile() { return Context().userProfiles; }
};

}  // namespace screentest

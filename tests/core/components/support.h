/*
 * Gives the tests a fixture with a sandboxed world around each case and helpers that drive it.
 * SetUp enters the sandbox, installs the quest double and registers scene templates; TearDown
 * undoes the first two in reverse. In between, Frames moves the engine on in fixed steps, Back
 * feeds a back key press, and Restart replays the end of a process while the data folder stays.
 */
#pragma once
// Shared set-up of the core tests: a private preference store, scripted host and services,
// the null audio backend, a fake clock, and a fresh world for every case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/flow/game_state_viewer.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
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
#include "scenes/templates/confirm_exit_window_template.h"
#include "scenes/templates/game_context_template.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/service_doubles.h"

namespace componenttest {

// At 60 frames a second, Frames(90) is 1.5 s of game time.
constexpr double kDt = 1.0 / 60;


struct CoreTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    qvtest::QuestsDouble quests;
    std::string dir;
    qv::ScriptedAttributionService* attribution = nullptr;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("core_components"));
        quests.Install();
        dir = sandbox.dir;
        attribution = sandbox.attribution;
        qv::Application::quitRequested = false;
        qv::scenes::RegisterGameContextTemplate();
        qv::scenes::RegisterConfirmExitWindowTemplates();
        ResetHooks();
    }
    void TearDown() override {
        quests.Uninstall();
        sandbox.Leave();
        ResetHooks();
    }
    // The hooks on the key classes are static and outlive a case, so they are cleared before and
    // after it; a hook left set could call into a finished test's locals.
    void ResetHooks() {
        EscapeKeyCtr::pauseButtonShowing = nullptr;
        ExcitGameCtr::textLookup = nullptr;
        quests.hasTutorialThisLevel = nullptr;
        quests.dailyActivityPoints = nullptr;
        quests.milestoneRewardState = nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) qv::Engine::Frame(kDt);
    }
    void Back() {
        qv::Input::FeedBack();
        Frames(1);
    }
    // A new process on the same data folder.
    void Restart() {
        // The engine goes down while the store is still open, so an object that saves as it is
        // destroyed can still write.
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::PlayerPrefs::Close();
        ASSERT_TRUE(qv::PlayerPrefs::Open(dir));
    }
};

}  // namespace componenttest

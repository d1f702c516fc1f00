/*
 * Gives each core test its own temporary data folder and replaces the process-wide services,
 * clock, audio and input with scripted or silent ones. SetUp first shuts down any engine left
 * over, then opens the preferences and installs the doubles, and registers the scene templates
 * last. Tests then advance the world by hand through Frames, Back and Restart. Since nearly all of
 * this state is static, TearDown has to undo it, or it would leak into the next test.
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

#include "core/escape_key_ctr.h"
#include "core/excit_game_ctr.h"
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

namespace core7 {

// One frame at 60 per second, so Frames(60) is about one second of game time.
constexpr double kDt = 1.0 / 60;

// Returns a new, uniquely named folder, or an empty string if none could be made.
inline std::string MakeTempDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("qv_core7_") + tag + "_XXXXXX")).string();
    // mkdtemp writes the final name over the six X's, so the pattern has to be a writable string.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

struct CoreTest : ::testing::Test {
    // The test framework builds a new fixture object for each test, so each gets a folder of its
    // own.
    std::string dir = MakeTempDir("t");
    // Not owned: the service registry holds the object, and the pointer is good only until
    // TearDown replaces the service.
    qv::ScriptedAttributionService* attribution = nullptr;

    void SetUp() override {
        qv::Log::SetStderrEnabled(false);
        qv::Log::ClearCaptured();
        qv::Engine::Shutdown();
        qv::DataDir::SetOverride(dir);
        ASSERT_TRUE(qv::PlayerPrefs::Open(dir));
        qv::Host::Set(std::make_unique<qv::ScriptedHost>());
        auto a = std::make_unique<qv::ScriptedAttributionService>();
        // Taken before the move, after which the local pointer is empty.
        attribution = a.get();
        qv::AttributionService::Set(std::move(a));
        qv::GameAnalytics::Set(std::make_unique<qv::ScriptedGameAnalytics>());
        qv::PushService::Set(std::make_unique<qv::ScriptedPushService>());
        qv::AdService::Set(std::make_unique<qv::ScriptedAdService>());
        // Time starts at the same moment in each test, so results that depend on the date do not
        // change with the day of the run.
        qv::Clock::SetFake(qv::DateTime::FromParts(2026, 6, 10, 10, 0, 0));
        qv::Audio::UseNull();
        qv::AudioClip::SetAssetRoot(dir);  // no sound files: every clip plays silently
        qv::NullAudio::Clear();
        qv::Input::Install();
        qv::Input::Reset();
        // A static flag; a test that asked to quit would otherwise leave it set for the next.
        qv::Application::quitRequested = false;
        qv::scenes::RegisterGameContextTemplate();
        qv::scenes::RegisterConfirmExitWindowTemplates();
        ResetHooks();
    }
    // The engine goes first, while the services and preferences its objects may use still exist.
    // The folder is removed only after the preferences in it are closed.
    void TearDown() override {
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::Host::Set(nullptr);
        qv::AttributionService::Set(nullptr);
        qv::GameAnalytics::Set(nullptr);
        qv::PushService::Set(nullptr);
        qv::AdService::Set(nullptr);
        qv::Clock::UseReal();
        ResetHooks();
        qv::PlayerPrefs::Close();
        std::error_code ec;
        // The overload with an error code does not throw, so a failed removal does not fail the
        // test.
        std::filesystem::remove_all(dir, ec);
    }
    // The hooks are static, and one that captured a test's locals would outlive them. They are
    // therefore cleared both before and after each test.
    static void ResetHooks() {
        EscapeKeyCtr::battleClearing = nullptr;
        EscapeKeyCtr::pauseButtonShowing = nullptr;
        EscapeKeyCtr::tutorialOnScreen = nullptr;
        ExcitGameCtr::dailyActivityPoints = nullptr;
        ExcitGameCtr::milestoneRewardState = nullptr;
        ExcitGameCtr::textLookup = nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) qv::Engine::Frame(kDt);
    }
    void Back() {
        // The press is only queued here; the frame that follows lets the game react to it.
        qv::Input::FeedBack();
        Frames(1);
    }
    // A new process on the same data folder.
    void Restart() {
        // Only the world, the host messages and the open preferences are dropped. The folder, the
        // scripted services, the fake clock and the hooks stay, so a test sees what was really
        // stored and can still inspect the same attribution object.
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::PlayerPrefs::Close();
        ASSERT_TRUE(qv::PlayerPrefs::Open(dir));
    }
};

}  // namespace core7

/*
 * Each case gets an isolated game whose outcome does not depend on the machine, the date or
 * earlier cases. SetUp clears away what ran before, puts scripted services, a fixed time and a
 * fixed random seed in place and registers the scenes, and TearDown takes it down again and
 * deletes the directory. Time moves only when a case calls Frames or FramesUntil, in steps of a
 * sixtieth of a second.
 */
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

#include "core/crypto_prefs.h"
#include "core/escape_key_ctr.h"
#include "core/game_context.h"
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

namespace battle11 {

constexpr double kDt = 1.0 / 60;

inline std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_battle11_XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the string's own
    // writable buffer. It returns null on failure, which becomes an empty string here.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

struct Battle11Test : ::testing::Test {
    // googletest builds a new fixture object for each case, so each one gets a directory of its
    // own.
    std::string dir = MakeTempDir();
    // ads and host do not own their objects. They are valid from SetUp until TearDown replaces the
    // services with null.
    qv::ScriptedAdService* ads = nullptr;
    qv::ScriptedHost* host = nullptr;

    void SetUp() override {
        qv::Log::SetStderrEnabled(false);
        qv::Log::ClearCaptured();
        qv::Engine::Shutdown();
        qv::DataDir::SetOverride(dir);
        // If this fails, SetUp ends here and the pointers below stay null, but googletest still
        // runs TearDown.
        ASSERT_TRUE(qv::PlayerPrefs::Open(dir));
        CryptoPrefs::ResetConfiguration();
        auto h = std::make_unique<qv::ScriptedHost>();
        // Taken before the move, which leaves h empty.
        host = h.get();
        qv::Host::Set(std::move(h));
        qv::AttributionService::Set(std::make_unique<qv::ScriptedAttributionService>());
        qv::GameAnalytics::Set(std::make_unique<qv::ScriptedGameAnalytics>());
        qv::PushService::Set(std::make_unique<qv::ScriptedPushService>());
        auto a = std::make_unique<qv::ScriptedAdService>();
        ads = a.get();
        qv::AdService::Set(std::move(a));
        qv::Clock::SetFake(qv::DateTime::FromParts(2026, 6, 10, 10, 0, 0));
        qv::Random::InitState(11);
        qv::Audio::UseNull();
        qv::AudioClip::SetAssetRoot(dir);  // no sound files: every clip plays silently
        qv::NullAudio::Clear();
        qv::Input::Install();
        qv::Input::Reset();
        qv::EventSystem::Reset();
        qv::scenes::RegisterAll();
        DayTaskManager::ResetForTesting();
        // Has to follow both the opening of the store and the fake clock, so that the last check
        // is stamped with the faked time.
        qv::PlayerPrefs::SetString(GameContext::LAST_CHECK_TIME, std::to_string(qv::Clock::Now().ticks));
        // Past the first tutorial chapters unless a case says otherwise.
        qv::PlayerPrefs::SetInt("Tutorial", 100);
    }
    void TearDown() override {
        // The engine goes first, while services and preferences are still there for objects that
        // use them as they are destroyed.
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::Host::Set(nullptr);
        qv::AttributionService::Set(nullptr);
        qv::GameAnalytics::Set(nullptr);
        qv::PushService::Set(nullptr);
        qv::AdService::Set(nullptr);
        qv::Clock::UseReal();
        // These hooks are static and would otherwise outlast the case that set them.
        MenuNeighbours::showGameEnd = nullptr;
        EscapeKeyCtr::tutorialOnScreen = nullptr;
        DayTaskManager::ResetForTesting();
        // The store is closed before its directory is deleted.
        qv::PlayerPrefs::Close();
        qv::DataDir::SetOverride("");
        std::error_code ec;
        // With an error code passed in, a failed delete is ignored instead of throwing.
        std::filesystem::remove_all(dir, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) qv::Engine::Frame(kDt);
    }
    // Frames until pred holds (at most limit); the number of frames run.
    template <class P> int FramesUntil(P pred, int limit = 2000) {
        // The condition is tested before each frame, so 0 means it already held. A result equal to
        // limit can mean that time ran out, so callers should test the condition again. The
        // default of 2000 frames is about 33 s of game time.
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

}  // namespace battle11

#pragma once
// A game with its context and advert manager started on the scripted advert double, the
// service initialised and a rewarded advert loaded. Frames move the fake clock with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/context/game_context.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "scenes/scenes.h"
#include "store/ads/ad_mgr.h"
#include "store/ads/android_ad_mob_mgr.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace adstest {

using qv::AdEvent;
using qv::AdEventKind;

struct AdsTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    qv::ScriptedAdService* ads = nullptr;
    double dt = qvtest::kDt;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("ads"));
        ads = sandbox.ads;
        qv::scenes::RegisterAll();
        Reset();
        qv::PlayerPrefs::SetInt("Tutorial", 100);
        qv::PlayerPrefs::SetInt("Tutorial1", 1);
        Start();
    }
    void TearDown() override {
        sandbox.Leave();
        Reset();
    }
    static void Reset() { qvtest::ResetProcessStatics(); }
    // The context made and its manager started, the service up and a rewarded advert loaded.
    void Start() {
        ASSERT_TRUE(GameContext::Instance());
        Frames(1);
        ads->Fire(AdEvent(AdEventKind::SdkInitialized, IAdMgr::RewardedUnitId()));
        Frames(1);
        ads->rewardedLoaded = true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            qv::Clock::Advance(dt);
            qv::Engine::Frame(float(dt));
        }
    }
    void Seconds(double s) { Frames(int(s / dt + 0.5)); }
    GameContext& Context() { return *GameContext::Instance(); }
    UserProfiles& Profile() { return Context().userProfiles; }
    AndroidAdMobMgr& Mgr() { return *static_cast<AndroidAdMobMgr*>(Context().admgr); }

    // The service's answers, delivered in the next frame.
    void Reward() { ads->Fire(AdEvent(AdEventKind::RewardedReward, IAdMgr::RewardedUnitId())); }
    void Close() { ads->Fire(AdEvent(AdEventKind::RewardedClosed, IAdMgr::RewardedUnitId())); }
    void PlayFailed() { ads->Fire(AdEvent(AdEventKind::RewardedPlayFailed, IAdMgr::RewardedUnitId(), 3)); }

    // What a process killed now would find: the store's files copied and opened as a new game.
    void KillAndReopen() {
        const std::string dir = sandbox.dir, copy = dir + "/after_kill";
        std::filesystem::create_directories(copy);
        for (const char* f : {"prefs.db", "prefs.db-wal"})
            if (std::filesystem::exists(dir + "/" + f)) std::filesystem::copy_file(dir + "/" + f, copy + "/" + f);
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::PlayerPrefs::Close();
        qv::DataDir::SetOverride(copy);
        ASSERT_TRUE(qv::PlayerPrefs::Open(copy));
        Reset();
    }
    // A new process on the same folder.
    void Restart() {
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        qv::PlayerPrefs::Close();
        ASSERT_TRUE(qv::PlayerPrefs::Open(sandbox.dir));
        Reset();
        Start();
    }
};

}  // namespace adstest

#pragma once
// Shared set-up of the scene-flow tests: a private preference store, scripted host and
// services, null audio, every scene of the game registered, a record of the scenes loaded,
// and placeholders for the menu and the battle while those scenes are not built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/context/game_context.h"
#include "core/texts/language_id_record.h"
#include "core/flow/loading_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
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
#include "scenes/scenes.h"

#include "tests/support/game_sandbox.h"

namespace flowtest {

constexpr double kDt = 1.0 / 60;


struct Loaded {
    int buildIndex;
    int frame;
};
inline std::vector<Loaded>& LoadedScenes() {
    static std::vector<Loaded> v;
    return v;
}

struct SceneFlowTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    std::string dir;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("flow"));
        dir = sandbox.dir;
        qv::Random::InitState(7);
        LanguageIDRecord::Reset();
        GameContext::playerHasPlayedGame = false;
        GameContext::enterGame = false;
        GameContext::gaming = false;
        qv::scenes::RegisterAll();
        // The menu and the battle are other scenes' work; stand-ins keep the road observable.
        if (!qv::SceneManager::HasScene(2))
            qv::SceneManager::Register(2, "chooseLevelnewscene", [](qv::Scene&) { qv::GameObject::Create("Menu"); });
        if (!qv::SceneManager::HasScene(3))
            qv::SceneManager::Register(3, "qv3_battleScene", [](qv::Scene&) { qv::GameObject::Create("Battle"); });
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            qv::SceneManager::AddSceneLoaded(
                [](qv::Scene& s, qv::LoadSceneMode) { LoadedScenes().push_back({s.buildIndex, qv::Time::frameCount}); });
        }
        LoadedScenes().clear();
    }
    void TearDown() override {
        sandbox.Leave();
        LanguageIDRecord::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) qv::Engine::Frame(kDt);
    }
    // Runs frames until scene index has been loaded (true) or max frames passed.
    static bool RunUntilLoaded(int index, int max = 1200) {
        for (int i = 0; i < max; ++i) {
            for (auto& l : LoadedScenes())
                if (l.buildIndex == index) return true;
            qv::Engine::Frame(kDt);
        }
        return false;
    }
    static std::vector<int> Visited() {
        std::vector<int> r;
        for (auto& l : LoadedScenes()) r.push_back(l.buildIndex);
        return r;
    }
    static int FramesBetween(int from, int to) {
        int a = -1, b = -1;
        for (auto& l : LoadedScenes()) {
            if (l.buildIndex == from && a < 0) a = l.frame;
            if (l.buildIndex == to && a >= 0) b = l.frame;
        }
        return a >= 0 && b >= 0 ? b - a : -1;
    }
    static void Tap() {
        qv::Input::FeedDown(0, {360, 640});
        qv::Input::FeedUp(0, {360, 640});
        Frames(2);
    }
    // A tap a second through the opening story until the first battle is in: the taps speed
    // each part up, go on to the second part and, once it has ended, let the battle in.
    static bool TapThroughTheOpeningStory(int maxTaps = 40) {
        for (int i = 0; i < maxTaps; ++i) {
            Tap();
            if (RunUntilLoaded(3, 58)) return true;
        }
        return false;
    }
    // A player whose profile a first start already stored.
    static void ReturningPlayer(int tutorial1) {
        GameContext::Instance();
        qv::Engine::Shutdown();
        qv::PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
        qv::PlayerPrefs::SetInt(GameContext::kTutorial1Key, tutorial1);
    }
};

}  // namespace flowtest

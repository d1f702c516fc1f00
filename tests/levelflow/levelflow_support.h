#pragma once
// Shared set-up of the level-flow tests: a private store, scripted host and services, the
// null audio, a fake clock, every scene registered, and scripted touches on the real widgets.
// Until the battle scene exists, scene 3 is a stand-in holding the interface canvas and the
// two end panels, which the tests open as the battle driver would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "core/flow/game_state_viewer.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/context/game_context_levels.h"
#include "core/texts/language_id_record.h"
#include "core/levels/lv_item.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_btn_ctr.h"
#include "levelflow/select_skill_panel.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/game_info.h"
#include "menu/game_ui_controller.h"
#include "menu/menu_neighbours.h"
#include "store/player_purchase.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "quests/day_task_manager.h"
#include "scenes/levelflow/end_panels_builder.h"
#include "scenes/menu/choose_level_scene.h"
#include "scenes/scenes.h"

namespace flowtest {

constexpr double kDt = 1.0 / 60;
constexpr int kBattleScene = 3;
constexpr const char* kBattleSceneName = "qv3_battleScene";


// The stand-in battle scene: a camera, the interface canvas and the end panels.
inline void BuildBattleStandIn(qv::Scene&) {
    qv::GameObject* camera = qv::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    qv::GameObject* canvas = qv::GameObject::CreateWith<qv::RectTransform>("Canvas");
    canvas->AddComponent<qv::Canvas>();
    canvas->AddComponent<qv::CanvasScaler>();
    canvas->AddComponent<qv::GraphicRaycaster>();
    qv::scenes::AddEndPanels(canvas->transform());
}

struct FlowTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    std::string dir;
    qv::ScriptedGameAnalytics* analytics = nullptr;
    qv::ScriptedAdService* ads = nullptr;
    bool standInBattle = false;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("levelflow"));
        dir = sandbox.dir;
        analytics = sandbox.analytics;
        ads = sandbox.ads;
        qv::scenes::RegisterAll();
        if (!qv::SceneManager::HasScene(kBattleScene)) {
            standInBattle = true;
            qv::SceneManager::Register(kBattleScene, kBattleSceneName, BuildBattleStandIn);
        }
        // The tutorial is over and the first tutorial battle done: the usual road.
        qv::PlayerPrefs::SetInt("Tutorial", 100);
        qv::PlayerPrefs::SetInt("Tutorial1", 1);
        qv::PlayerPrefs::SetInt("WatchedPlot", 1);
        GameContext::SetMobTipsShowed(0);  // met in the first tutorial battle
        ResetShared();
    }
    void TearDown() override {
        sandbox.Leave();
        ResetShared();
    }
    static void ResetShared() { qvtest::ResetProcessStatics(); }

    void Frames(int n) { qvtest::Frames(n); }
    void Seconds(double s) {
        int n = int(s / kDt + 0.5);
        for (int i = 0; i < n; ++i) {
            qv::Clock::Advance(kDt);
            qv::Engine::Frame(kDt);
        }
    }
    // Frames until the active scene is the named one (at most limit seconds).
    bool RunUntilScene(const std::string& name, double limit = 20) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (qv::SceneManager::GetActiveScene() && qv::SceneManager::GetActiveScene()->name == name) return true;
            qv::Clock::Advance(kDt);
            qv::Engine::Frame(kDt);
        }
        return qv::SceneManager::GetActiveScene() && qv::SceneManager::GetActiveScene()->name == name;
    }
    // A new process on the same data folder.
    void Restart() {
        qv::Engine::Shutdown();
        qv::HostMessages::Clear();
        LanguageIDRecord::Reset();
        qv::PlayerPrefs::Close();
        ASSERT_TRUE(qv::PlayerPrefs::Open(dir));
        ResetShared();
    }
    GameContext& Context() { return *GameContext::Instance(); }
    UserProfiles& Profile() { return Context().userProfiles; }

    GameUIController& LoadMenu() {
        qv::SceneManager::LoadScene(qv::scenes::kChooseLevelSceneIndex);
        Frames(2);
        return *GameUIController::Instance;
    }
    // The menu with the map of chapter (from 1) open.
    GameUIController& OpenMap(int chapter = 1) {
        GameUIController& c = LoadMenu();
        std::string suffix = chapter == 1 ? "" : std::to_string(chapter);
        EXPECT_TRUE(Press("ChapterEnterMapBtn" + suffix));
        Frames(3);
        return c;
    }
    bool Press(const std::string& name) { return qvtest::Press(name); }
    static LevelBtnCtr* Button(int place) {
        for (LevelBtnCtr* b : qv::FindObjectsOfType<LevelBtnCtr>(true))
            if (b->gameObject()->name == "LevelBtn" + std::to_string(place)) return b;
        return nullptr;
    }
    static SelectSkillPanel* Panel() { return qv::FindObjectOfType<SelectSkillPanel>(true); }
    static WinLosePaneCallBack* EndPanel(int id) {
        for (WinLosePaneCallBack* p : qv::FindObjectsOfType<WinLosePaneCallBack>(true))
            if (p->PanelID == id) return p;
        return nullptr;
    }
    static bool Shown(const qv::Ref<qv::GameObject>& g) { return g && g->activeInHierarchy(); }
    static bool Shown(const qv::GameObject* g) { return g && g->activeInHierarchy(); }
    int Sounds(const std::string& clip) const { return qv::NullAudio::Count("Sound/" + clip); }

    std::string ShotPath(const std::string& file) { return qvtest::ShotPath(dir, file); }
};

}  // namespace flowtest

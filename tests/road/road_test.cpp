// The road of one level through the real scenes, driven by touches on their widgets: start-up,
// the menu, the chapter map, the before-fight panel, the battle played by aimed touches, the
// win panel and back to the map; then a new process on the same data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <string>

#include "battle/board/grid_manager.h"
#include "core/flow/game_state_viewer.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "core/texts/language_id_record.h"
#include "core/flow/loading_controller.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_btn_ctr.h"
#include "levelflow/level_flow_neighbours.h"
#include "levelflow/star_level_ctr.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/game_info.h"
#include "menu/game_ui_controller.h"
#include "menu/menu_neighbours.h"
#include "store/player_purchase.h"
#include "store/purchase_ledger.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host_names.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null/null_audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/day_task_manager.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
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

    // The player's part of each turn, by touches: a finger down on the lowest monster in
    // sight (straight up when the last aim was refused), the frame that aims, then release.
    // True once the battle is won.
    bool PlayUntilWon(double limitSeconds = 300) {
        bool lastRefused = false;
        for (int f = 0; f < int(limitSeconds / qvtest::kDt); ++f) {
            TestGameManager* gm = TestGameManager::instance.get();
            if (!gm) return false;
            if (gm->isWin) return true;
            if (gm->isLose) return false;
            if (!CanAim(gm)) {
                Step();
                continue;
            }
            Vector2 at = Target(!lastRefused);
            Input::FeedDown(0, at);
            Step();
            AimLine* line = gm->aimLine.get();
            lastRefused = !(line && line->IsDirLegal());
            if (!lastRefused) ++volleys;
            if (volleys == 1 && !lastRefused && !aimCaptured) {
                aimCaptured = true;
                Capture("road_battle_aim.png");
            }
            Input::FeedUp(0, at);
            Step(2);
            if (volleys == 1 && !lastRefused && !flightCaptured) {
                flightCaptured = true;
                Step(20);
                Capture("road_battle.png");
            }
        }
        return false;
    }
    static bool CanAim(TestGameManager* gm) {
        BulletsManager* shots = BulletsManager::instance.get();
        return gm->isInteractable && !gm->IsUserInteractFinished && !gm->IsEnemyTurnRunning() && !gm->isWin &&
               !gm->isLose && !(shots && shots->isShooting);
    }
    static Vector2 Target(bool atMonster) {
        HeroController* hero = HeroController::instance.get();
        Vector3 from = hero ? hero->transform()->position() : Vector3::zero();
        Vector3 aim(from.x, from.y + 5, 0);
        if (GridManager* grid = GridManager::instance.get(); grid && atMonster) {
            const BaseUnit* best = nullptr;
            for (const auto& u : grid->enemyList) {
                if (!u || u->isDead || u->IsInGrass()) continue;
                if (!best || u->transform()->position().y < best->transform()->position().y - 0.01f) best = u.get();
            }
            if (best) aim = best->transform()->position();
        }
        Vector3 s = Camera::main() ? Camera::main()->WorldToScreenPoint(aim) : Vector3::zero();
        return {s.x, s.y};
    }
    int volleys = 0;
    bool aimCaptured = false;
    bool flightCaptured = false;
};

// The clips of the road that have a file, each once.
std::set<std::string> HeardWithFiles() {
    std::set<std::string> out;
    for (const PlayRecord& r : NullAudio::Played())
        if (r.hasFile) out.insert(r.clip);
    return out;
}

TEST_F(RoadTest, Level1FromStartUpToTheSavedReward) {
    ReturningPlayer();
    SceneRenderer::ClearPlaceholders();
    NullAudio::Clear();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    Capture("road_menu.png");
    const int staminaBefore = Profile().stamina;
    const int goldBefore = Profile().gold;
    ASSERT_EQ(Profile().encodedLevelResult[1], '0');

    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    Capture("road_map.png");
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(30);
    Capture("road_before_fight.png");
    const int cost = GameContext::Instance()->GetSelectedLevelData()->stamina;
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv4_EnterGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    EXPECT_EQ(Profile().stamina, staminaBefore - cost);
    EXPECT_EQ(Profile().curGameLevelIndex, 1);

    // The intro opens the input by itself; the battle is played by touches alone.
    ASSERT_TRUE(PlayUntilWon()) << "after " << volleys << " volleys";
    EXPECT_GE(volleys, 1);
    // Stored at the win: the stars of level 1 and level 2 opened.
    const char stars = Profile().encodedLevelResult[1];
    EXPECT_NE(stars, '0');
    EXPECT_NE(stars, '9');
    EXPECT_EQ(Profile().encodedLevelResult[2], '0');
    EXPECT_EQ(Profile().curLevelIndex, 2);

    WinLosePaneCallBack* win = nullptr;
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kWinPanel) win = p;
    ASSERT_TRUE(win);
    for (int i = 0; i < 900 && !Shown(win->gameObject()); ++i) Step();
    ASSERT_TRUE(Shown(win->gameObject()));
    Step(7 * 60);  // the stars, the reward roll-up and the buttons
    Capture("road_win_panel.png");
    const int goldWon = Profile().gold - goldBefore;
    EXPECT_GT(goldWon, 0);

    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    Capture("road_map_after.png");
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_TRUE(Shown(menu.chapter.ChooseLevelMap.get()));
    ASSERT_TRUE(Button(1) && Button(2));
    StarLevelCtr* starsShown = Button(1)->GetComponentInChildren<StarLevelCtr>(true);
    ASSERT_TRUE(starsShown);
    EXPECT_EQ(starsShown->LeftImage->sprite.name, "map_star");
    EXPECT_TRUE(Shown(Button(2)->PlayingNormal.get()));
    // Every picture of the road had its art, and the menu music, the battle's hits and
    // deaths and the win were heard from their files.
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());
    const std::set<std::string> heard = HeardWithFiles();
    for (const char* clip : {"Music/menu", "Music/bgm_battle_1", "Sound/click", "Sound/fight", "Battle/fleshHit",
                             "Battle/mob_die", "Battle/win", "Sound/battle_start"})
        EXPECT_TRUE(heard.count(clip)) << clip;
    for (const PlayRecord& r : NullAudio::Played()) EXPECT_TRUE(r.hasFile) << r.clip << " has no file";
    const int staminaAfter = Profile().stamina;
    const int goldAfter = Profile().gold;

    // A new process on the same folder reads the same stars, gold and stamina.
    Restart();
    EXPECT_EQ(Profile().encodedLevelResult[1], stars);
    EXPECT_EQ(Profile().encodedLevelResult[2], '0');
    EXPECT_EQ(Profile().curLevelIndex, 2);
    EXPECT_EQ(Profile().gold, goldAfter);
    EXPECT_EQ(Profile().gold, goldBefore + goldWon);
    EXPECT_EQ(Profile().stamina, staminaAfter);
    EXPECT_EQ(Profile().stamina, staminaBefore - cost);
}

// The store from the menu's tab, bought in the sandbox store as the desktop game does it:
// the diamonds and their first-purchase bonus credited once and kept after a restart; the
// same result delivered again pays nothing; a cancelled purchase takes and gives nothing;
// one completed while the game was away is granted at the next start.
TEST_F(RoadTest, ADiamondPackBoughtInTheStorePaysOnceAndIsKept) {
    using Outcome = DesktopHostOptions::Purchase;
    auto sandboxStore = [](Outcome o) {
        DesktopHostOptions opt;
        opt.purchase = o;
        Host::Set(std::make_unique<DesktopHost>(opt));
    };
    ReturningPlayer();
    sandboxStore(Outcome::Buy);
    SceneRenderer::ClearPlaceholders();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    const int diamonds = Profile().diamond;

    ASSERT_TRUE(Press("StoreBtn"));
    Step(40);
    Capture("road_store_gold.png");
    ASSERT_TRUE(Press("StoreTabPacks"));
    Step(40);
    Capture("road_store_packs.png");
    ASSERT_TRUE(Press("StoreTabDiamond"));
    Step(40);
    Capture("road_store_diamonds.png");
    ASSERT_TRUE(Press("BuyDiamond1"));
    Step(10);
    Capture("road_store_bought.png");
    const int paid = 100 + 15;  // the first pack's diamonds and its first-purchase bonus
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    ASSERT_TRUE(Press("PurchaseSuccessClose"));
    Step(30);
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_EQ(menu.topPanel.diamond.DiamondNum->text, std::to_string(diamonds + paid));

    // The same result again: nothing more.
    StoreProfile& store = GameContext::Instance()->storeProfiles;
    ASSERT_EQ(PurchaseLedger::GrantedCount(store), 1);
    const std::string order = store.grantedOrders;
    HostSendMessage(host::kContextObject, host::kOnBuyComplete,
                    R"({"productId":"quorvel.1.99.diamond1","receipt":"","signature":"","orderId":")" + order + "\"}");
    Step(5);
    EXPECT_EQ(Profile().diamond, diamonds + paid);

    // Cancelled in the store: nothing taken, nothing given, the screen free again.
    sandboxStore(Outcome::Cancel);
    ASSERT_TRUE(Press("BuyDiamond2"));
    Step(10);
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    EXPECT_TRUE(Press("BuyDiamond2", 10));  // pressable: no mask left over it
    EXPECT_EQ(Profile().diamond, diamonds + paid);

    // Completed while the game was away.
    sandboxStore(Outcome::Pending);
    ASSERT_TRUE(Press("BuyDiamond2"));
    Step(10);
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());

    Restart();
    EXPECT_EQ(Profile().diamond, diamonds + paid);
    EXPECT_EQ(GameContext::Instance()->storeProfiles.isDiamond1Sold, 1);
    sandboxStore(Outcome::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(30);
    EXPECT_EQ(Profile().diamond, diamonds + paid + 280 + 40);
    EXPECT_EQ(PurchaseLedger::GrantedCount(GameContext::Instance()->storeProfiles), 2);
}

}  // namespace


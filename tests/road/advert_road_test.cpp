// The adverts on the player's road, through the real scenes and the desktop stand-in (a 3 s
// advert that pays only when it runs to its end), driven by touches: the first tutorial battle
// from a fresh folder shows no interstitial; a player past level 7 who wins level after level
// sees interstitials at the pacing rule's moments, and the win panel's gold advert pays once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/road/touch_player.h"
#include "levelflow/ad_buttons/win_interface_ad_btn_ctr.h"
#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "core/flow/loading_controller.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/services/desktop_advert_service.h"
#include "platform/ui/camera.h"
#include "scenes/scenes.h"
#include "store/ads/ad_button.h"
#include "store/ads/ad_mgr.h"
#include "store/ads/android_ad_mob_mgr.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;
using qvtest::kDt;
using qvtest::Press;

struct AdvertRoad : ::testing::Test {
    qvtest::GameSandbox sandbox;
    DesktopAdService* adverts = nullptr;
    int shownInterstitials = 0;  // seen on screen by the road

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("advert_road"));
        auto desktop = std::make_unique<DesktopAdService>(3.0);
        adverts = desktop.get();
        AdService::Set(std::move(desktop));
        scenes::RegisterAll();
        qvtest::ResetProcessStatics();
    }
    void TearDown() override {
        Time::timeScale = 1;
        sandbox.Leave();
        qvtest::ResetProcessStatics();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            const bool before = adverts->showingFormat() == DesktopAdService::Format::Interstitial;
            Clock::Advance(kDt);
            Engine::Frame(kDt);
            if (!before && adverts->showingFormat() == DesktopAdService::Format::Interstitial) ++shownInterstitials;
        }
    }
    static std::string Active() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name : std::string();
    }
    bool RunUntilScene(const std::string& name, double limit = 20) {
        for (int i = 0; i < int(limit / kDt) && Active() != name; ++i) Step();
        return Active() == name;
    }
    bool PressNow(const std::string& name) {
        std::optional<Vector2> at = EventSystem::FindPressable(name);
        if (!at) return false;
        Input::FeedDown(0, *at);
        Input::FeedUp(0, *at);
        Step(3);
        return true;
    }
    static UserProfiles& Profile() { return GameContext::Instance()->userProfiles; }
    static WinLosePaneCallBack* WinPanel() {
        for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
            if (p->PanelID == WinLosePaneCallBack::kWinPanel) return p;
        return nullptr;
    }
    static bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }

    // The player's turns by touches: a finger on the lowest monster in sight (straight up when
    // the last aim was refused), released. True once the battle is won.
    bool PlayUntilWon(double limitSeconds = 300) {
        bool lastRefused = false;
        for (int f = 0; f < int(limitSeconds / kDt); ++f) {
            TestGameManager* gm = TestGameManager::instance.get();
            if (!gm) return false;
            if (gm->isWin) return true;
            if (gm->isLose) return false;
            BulletsManager* shots = BulletsManager::instance.get();
            if (!gm->isInteractable || gm->IsUserInteractFinished || gm->IsEnemyTurnRunning() ||
                (shots && shots->isShooting)) {
                Step();
                continue;
            }
            Vector2 at = Target(!lastRefused);
            Input::FeedDown(0, at);
            Step();
            AimLine* line = gm->aimLine.get();
            lastRefused = !(line && line->IsDirLegal());
            Input::FeedUp(0, at);
            Step(2);
        }
        return false;
    }
    static Vector2 Target(bool atMonster) { return roadtest::Target(atMonster); }
    // The win panel on screen and its buttons out.
    bool UntilWinPanelButtons() {
        WinLosePaneCallBack* win = WinPanel();
        for (int i = 0; i < 900 && !(win && Shown(win->gameObject())); ++i) {
            Step();
            win = WinPanel();
        }
        if (!win || !Shown(win->gameObject())) return false;
        Step(7 * 60);
        return true;
    }
    // Until the advert on screen has ended.
    void UntilAdvertEnds() {
        for (int i = 0; i < 10 * 60 && adverts->AdvertShowing(); ++i) Step();
    }
};

TEST_F(AdvertRoad, TheFirstTutorialBattleShowsNoInterstitial) {
    SceneManager::LoadScene(0);
    // The logo and loading bar, then the opening story: taps a second apart go through its
    // two parts and let the battle in.
    Step(400);
    const Vector2 centre = Input::FromTopLeft(360, 640);
    for (int i = 0; i < 40 && !(SceneManager::GetActiveScene() && SceneManager::GetActiveScene()->name == "qv3_battleScene"); ++i) {
        Input::FeedDown(0, centre);
        Step();
        Input::FeedUp(0, centre);
        Step(59);
    }
    ASSERT_TRUE(RunUntilScene("qv3_battleScene")) << Active();
    EXPECT_EQ(Profile().curGameLevelIndex, 0) << "the tutorial battle";
    ASSERT_TRUE(PlayUntilWon());
    ASSERT_TRUE(UntilWinPanelButtons());
    EXPECT_EQ(shownInterstitials, 0);
    EXPECT_EQ(AndroidAdMobMgr::InterstitialPlayCount(), 0);
    ASSERT_TRUE(WinPanel()->goldRwdBtn);
    EXPECT_FALSE(Shown(WinPanel()->goldRwdBtn->gameObject())) << "no advert button in the first battle";
    EXPECT_FALSE(EventSystem::FindPressable("GoldAdBtn"));
}

TEST_F(AdvertRoad, WinsPastLevelSevenFollowThePacingAndTheGoldAdvertPaysOnce) {
    // A player back with the first seven levels won, and stamina saved up for a long session.
    SceneManager::LoadScene(0);
    Step(2);
    UserProfiles& p = Profile();
    p.curLevelIndex = 7;
    for (int i = 0; i < 7; ++i) p.encodedLevelResult[size_t(i)] = '7';
    p.encodedLevelResult[7] = '0';
    p.stamina = 400;
    GameContext::Instance()->SaveAll();
    PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
    PlayerPrefs::SetInt(GameContext::kTutorial1Key, 1);
    PlayerPrefs::SetInt("Tutorial", 100);
    GameContext::SetMobTipsShowed(0);  // the slime, met in the first battle
    Engine::Shutdown();
    HostMessages::Clear();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
    qvtest::ResetProcessStatics();

    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    constexpr int kWins = 30;
    std::vector<double> winMoments;  // when each win panel asked for an interstitial
    int expected = 0;
    double lastShown = -1e9;
    bool goldWatched = false;
    int goldBefore = 0, goldAfter = 0;
    for (int round = 0; round < kWins; ++round) {
        // The day's start-up windows, offered at the first return: the sign-in calendar, then VIP.
        for (const char* close : {"SignCloseBtn", "SubCloseBtn", "LightningClose"})
            if (PressNow(close)) Step(30);
        ASSERT_TRUE(PressNow("ChapterEnterMapBtn") || true);
        Step(60);
        ASSERT_TRUE(PressNow("LevelBtn1")) << "round " << round;
        Step(30);
        ASSERT_TRUE(PressNow("FightBtn")) << "round " << round;
        ASSERT_TRUE(RunUntilScene("qv3_battleScene")) << "round " << round;
        ASSERT_TRUE(PlayUntilWon()) << "round " << round;
        const int before = shownInterstitials;
        ASSERT_TRUE(UntilWinPanelButtons()) << "round " << round;
        // The rule: from level 7, the first at once, then not within 3 minutes of the last.
        const double now = double(Clock::Now().ticks) / DateTime::kTicksPerSecond;
        winMoments.push_back(now);
        if (now - lastShown >= 180) {
            ++expected;
            lastShown = now;
        }
        EXPECT_EQ(shownInterstitials, expected) << "round " << round;
        if (shownInterstitials > before) UntilAdvertEnds();

        GameObject* gold = WinPanel()->goldRwdBtn ? WinPanel()->goldRwdBtn->gameObject() : nullptr;
        if (!goldWatched && gold && Shown(gold)) {
            goldWatched = true;
            goldBefore = Profile().gold;
            ASSERT_TRUE(PressNow("GoldAdBtn"));
            EXPECT_EQ(adverts->showingFormat(), DesktopAdService::Format::Rewarded);
            PressNow("GoldAdBtn");  // a second tap under the advert adds nothing
            UntilAdvertEnds();
            Step(60);
            goldAfter = Profile().gold;
            EXPECT_EQ(goldAfter, goldBefore + AdMgr::GetADGoldAmount()) << "paid once";
            // Paid, it stays in sight greyed, and takes no tap.
            EXPECT_FALSE(EventSystem::FindPressable("GoldAdBtn"));
        }
        ASSERT_TRUE(PressNow("ConfirmBtn")) << "round " << round;
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene")) << "round " << round;
        Step(60);
    }
    std::printf("advert road: %d wins, %d interstitials, gold advert %d -> %d\n", kWins, expected, goldBefore, goldAfter);
    EXPECT_TRUE(goldWatched);
    EXPECT_GE(expected, 2);
    EXPECT_LT(expected, kWins) << "the pacing held some back";
    EXPECT_EQ(AndroidAdMobMgr::InterstitialPlayCount(), expected);

    // A new process on the same folder keeps the advert gold and the count.
    const int gold = Profile().gold;
    Engine::Shutdown();
    HostMessages::Clear();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
    qvtest::ResetProcessStatics();
    EXPECT_EQ(Profile().gold, gold);
    EXPECT_EQ(AndroidAdMobMgr::InterstitialPlayCount(), expected);
}

}  // namespace

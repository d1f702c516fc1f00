// Roads past the end of a battle, through the real scenes and by a player's presses alone:
// the win with its stars landing, the replay that pays again, the way back to the map; the
// loss with the revive offer taken and declined; pause and resume.
#include <functional>

#include "levelflow/battle_ui/new_enemy_tips_ctr.h"
#include "battle/level_result.h"
#include "bench/battle_play.h"
#include "core/contracts/i_ad_mgr.h"
#include "store/ads/ad_mgr.h"
#include "levelflow/ad_buttons/win_interface_ad_btn_ctr.h"
#include "platform/ui/text.h"
#include "platform/engine/random.h"
#include "core/time/time_scale_holds.h"
#include "levelflow/battle_ui/faqiu_context.h"
#include "levelflow/pause/battle_pause_button.h"
#include "levelflow/pause/battle_pause_panel.h"
#include "levelflow/revive/resurrect_game_obj_ctr.h"
#include "tests/road/road_support.h"

namespace {
using namespace qv;
using qvtest::Press;

struct AfterBattleRoad : qvroad::RoadTest {
    // Plays until the battle ends: each turn a finger on the lowest monster and release; a
    // volley the rule picks is called back with the cancel button as soon as it shows.
    Outcome Play(const std::function<bool(int volley)>& callBack, double limitSeconds = 400) {
        return PlayBattle(limitSeconds, nullptr, [&] {
            if (!callBack(volleys)) return;
            for (int i = 0; i < 60 && !Press(FaqiuContext::kCancelButtonName, 1); ++i) Step();
        });
    }
    // Every road starts from the same seed, as the game does on `--seed 1`.
    void SetUp() override {
        qvroad::RoadTest::SetUp();
        Random::InitState(1);
    }
    // A player who has won every level below `level` (three stars each).
    void PlayerAt(int level) {
        ReturningPlayer();
        UserProfiles& p = Profile();
        p.curLevelIndex = level;
        for (int i = 0; i < level; ++i) p.encodedLevelResult[size_t(i)] = '7';
        p.encodedLevelResult[size_t(level)] = '0';
        GameContext::Instance()->SaveAll();
    }
    // Into a level of the first chapter from the menu.
    void EnterLevel(int level) {
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
        CloseTheStartUpWindow();
        ASSERT_TRUE(Press("ChapterEnterMapBtn"));
        Step(60);
        ASSERT_TRUE(Press("LevelBtn" + std::to_string(level)));
        Step(30);
        ASSERT_TRUE(Press("FightBtn"));
        ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    }
    // Into level 1 from the menu, as a returning player would.
    void EnterLevel1() {
        ReturningPlayer();
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
        CloseTheStartUpWindow();
        ASSERT_TRUE(Press("ChapterEnterMapBtn"));
        Step(60);
        ASSERT_TRUE(Press("LevelBtn1"));
        Step(30);
        ASSERT_TRUE(Press("FightBtn"));
        ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    }
};

// The panel of the given kind in the scene.
WinLosePaneCallBack* Panel(int id) {
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == id) return p;
    return nullptr;
}
int StarsShown(WinLosePaneCallBack* p) {
    int n = 0;
    for (Transform* s : p->objStars->children()) n += s->gameObject()->activeSelf();
    return n;
}
const auto kCallEveryVolleyBack = [](int) { return true; };
const auto kPlayWell = [](int) { return false; };

// A player at level 4 who calls every volley back lets most monsters through: a one-star
// win, whose panel offers the replay.
TEST_F(AfterBattleRoad, AOneStarWinLandsItsStarThenReplayPaysAgainAndTheNextWinLeavesToTheMap) {
    PlayerAt(4);
    EnterLevel(4);
    const int cost = GameContext::Instance()->GetSelectedLevelData()->stamina;
    const int staminaInBattle = Profile().stamina;
    ASSERT_EQ(Play(kCallEveryVolleyBack), Outcome::Won);
    WinLosePaneCallBack* win = Panel(WinLosePaneCallBack::kWinPanel);
    ASSERT_TRUE(win);
    for (int i = 0; i < 600 && !Shown(win->gameObject()); ++i) Step();
    ASSERT_TRUE(Shown(win->gameObject()));
    EXPECT_EQ(win->star, 1);
    // The star lands with the skeleton's chime, 1.1 s after the panel, then the buttons.
    EXPECT_EQ(StarsShown(win), 0);
    EXPECT_FALSE(Shown(win->replayBtn));
    Step(int(1.7 * 60));
    EXPECT_EQ(StarsShown(win), 1);
    Step(60);
    Capture("after_win_one_star.png");
    ASSERT_TRUE(Shown(win->replayBtn));
    EXPECT_FALSE(Shown(win->goldRwdBtn->gameObject()));

    ASSERT_TRUE(Press("ReplayBtn"));
    const TestGameManager* first = TestGameManager::instance.get();
    // A second tap is only heard as a click: one way out of the panel.
    ASSERT_TRUE(Press("ReplayBtn"));
    // The top bar rolls for 0.8 s, then the stamina is paid and the icon flies.
    Step(int(0.8 * 60) + 2);
    EXPECT_EQ(Profile().stamina, staminaInBattle - cost);
    for (int i = 0; i < 180 && TestGameManager::instance.get() == first; ++i) Step();
    ASSERT_EQ(Active(), "qv3_battleScene");
    ASSERT_TRUE(TestGameManager::instance && !TestGameManager::instance->isWin) << "a new battle";
    const int staminaSecond = Profile().stamina;
    ASSERT_EQ(Play(kPlayWell), Outcome::Won);
    win = Panel(WinLosePaneCallBack::kWinPanel);
    for (int i = 0; i < 600 && !Shown(win->gameObject()); ++i) Step();
    Step(4 * 60);
    EXPECT_GE(win->star, 2);
    EXPECT_EQ(StarsShown(win), win->star);
    EXPECT_FALSE(Shown(win->replayBtn));
    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    EXPECT_EQ(Profile().stamina, staminaSecond);
    EXPECT_EQ(Profile().stamina, staminaInBattle - cost);
    EXPECT_EQ(Profile().curLevelIndex, 5);
}

// A stop right after the replay was paid (before the battle loads) keeps it paid.
TEST_F(AfterBattleRoad, TheStaminaAReplayTakesIsSavedAtOnce) {
    PlayerAt(4);
    EnterLevel(4);
    const int cost = GameContext::Instance()->GetSelectedLevelData()->stamina;
    const int staminaInBattle = Profile().stamina;
    ASSERT_EQ(Play(kCallEveryVolleyBack), Outcome::Won);
    WinLosePaneCallBack* win = Panel(WinLosePaneCallBack::kWinPanel);
    for (int i = 0; i < 900 && !Shown(win->replayBtn); ++i) Step();
    ASSERT_TRUE(Press("ReplayBtn"));
    Step(int(0.8 * 60) + 2);
    ASSERT_EQ(Profile().stamina, staminaInBattle - cost);
    Restart();
    EXPECT_EQ(Profile().stamina, staminaInBattle - cost);
}

// The replay through the panel pays again: stamina, and the fight's daily task.
TEST_F(AfterBattleRoad, AReplayWithTooLittleStaminaOpensTheBuyStaminaWindowAndTakesNothing) {
    PlayerAt(4);
    EnterLevel(4);
    ASSERT_EQ(Play(kCallEveryVolleyBack), Outcome::Won);
    WinLosePaneCallBack* win = Panel(WinLosePaneCallBack::kWinPanel);
    for (int i = 0; i < 900 && !Shown(win->replayBtn); ++i) Step();
    ASSERT_TRUE(Shown(win->replayBtn));
    Profile().stamina = 1;  // spent elsewhere meanwhile
    ASSERT_TRUE(Press("ReplayBtn"));
    Step(60);
    EXPECT_EQ(Profile().stamina, 1);
    EXPECT_TRUE(Shown(win->buyHpPanel));
    EXPECT_EQ(Active(), "qv3_battleScene");
    ASSERT_TRUE(Press("CloseBuyHp"));
    EXPECT_FALSE(Shown(win->buyHpPanel));
    // Both ways out still work.
    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
}

// A player at level 16 who calls every volley back falls; the revive for diamonds brings the
// hero back on the same board, and played well from there the level is won.
TEST_F(AfterBattleRoad, ALossRevivedForDiamondsGoesOnOnTheSameBoardToAWin) {
    PlayerAt(16);
    Profile().diamond = 25;
    GameContext::Instance()->SaveAll();
    EnterLevel(16);
    ASSERT_EQ(Play(kCallEveryVolleyBack), Outcome::Lost);
    TestGameManager* gm = TestGameManager::instance.get();
    Step(int(3.2 * 60));
    ASSERT_TRUE(GameObject::Find("Resurrection(Clone)"));
    const int round = gm->currentRound;
    const size_t monsters = GridManager::instance->enemyList.size();
    EXPECT_FALSE(Shown(Panel(WinLosePaneCallBack::kLosePanel)->gameObject()));
    Capture("after_revive_offer.png");
    ASSERT_TRUE(Press("ResurrectBtn"));
    EXPECT_EQ(Profile().diamond, 15);
    EXPECT_FALSE(GameObject::Find("Resurrection(Clone)"));
    EXPECT_EQ(HeroController::instance->hp, ResurrectGameObjCtr::kHeal);
    EXPECT_FALSE(gm->isLose);
    EXPECT_EQ(gm->currentRound, round);
    EXPECT_EQ(GridManager::instance->enemyList.size(), monsters);
    // From here the battle goes on: played well, it is won.
    EXPECT_EQ(Play(kPlayWell), Outcome::Won);
    EXPECT_NE(Profile().encodedLevelResult[16], '0');
    EXPECT_EQ(Profile().curLevelIndex, 17);
    // Paid in the step of the revive.
    Restart();
    EXPECT_EQ(Profile().diamond, 15);
}

// Declined by its close button, or left to count down: the lose panel, and the way back.
TEST_F(AfterBattleRoad, ADeclinedReviveShowsTheLosePanelWhichLeavesToTheMap) {
    for (bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "closed" : "counted down");
        PlayerAt(16);
        Profile().diamond = 25;
        GameContext::Instance()->SaveAll();
        EnterLevel(16);
        ASSERT_EQ(Play(kCallEveryVolleyBack), Outcome::Lost);
        WinLosePaneCallBack* lose = Panel(WinLosePaneCallBack::kLosePanel);
        Step(int(3.2 * 60));
        ASSERT_TRUE(GameObject::Find("Resurrection(Clone)"));
        if (byClose) ASSERT_TRUE(Press("CloseBtn"));
        else Step(5 * 60 + 5);
        EXPECT_FALSE(GameObject::Find("Resurrection(Clone)"));
        EXPECT_TRUE(Shown(lose->gameObject()));
        EXPECT_EQ(Profile().diamond, 25);
        Step(30);
        ASSERT_TRUE(Press("ConfirmBtn"));
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        EXPECT_EQ(Profile().encodedLevelResult[16], '0');
        TearDown();
        SetUp();
    }
}

// The first volley of level 1, paused while its shots fly and resumed 2 s later, plays the
// battle out exactly as the same touches without the pause.
TEST_F(AfterBattleRoad, PauseMidVolleyAndResumeLeavesTheBattleAsAnUnpausedRun) {
    auto run = [this](bool pause) {
        EnterLevel1();
        bool paused = false;
        Outcome o = Play([&](int volley) {
            if (volley != 1 || !pause || paused) return false;
            paused = true;
            Step(20);  // the shots are on their way
            BulletsManager* shots = BulletsManager::instance.get();
            EXPECT_TRUE(shots && shots->isShooting);
            const std::string before = qvbench::BoardHash(TestGameManager::instance.get());
            EXPECT_TRUE(Press("PauseBtn"));
            EXPECT_EQ(Time::timeScale, 0.f);
            EXPECT_TRUE(BattlePauseButton::instance->battlePausePanel->Paused());
            Step(120);
            EXPECT_EQ(qvbench::BoardHash(TestGameManager::instance.get()), before) << "nothing moves while paused";
            Capture("after_pause.png");
            EXPECT_TRUE(Press("ResumeBtn"));
            EXPECT_EQ(Time::timeScale, 1.f);
            return false;
        });
        EXPECT_EQ(o, Outcome::Won);
        EXPECT_EQ(pause, paused);
        std::string hash = qvbench::BoardHash(TestGameManager::instance.get());
        int v = volleys;
        volleys = 0;
        TearDown();
        SetUp();
        return std::make_pair(hash, v);
    };
    auto plain = run(false);
    auto paused = run(true);
    EXPECT_EQ(paused, plain);
}

// A tap on "II" fires nothing: the button takes the touch.
TEST_F(AfterBattleRoad, ATapOnThePauseButtonFiresNothingAndTheBackKeyTogglesThePause) {
    EnterLevel1();
    TestGameManager* gm = TestGameManager::instance.get();
    for (int i = 0; i < 600 && !CanAim(gm); ++i) Step();
    ASSERT_TRUE(CanAim(gm));
    BulletsManager* shots = BulletsManager::instance.get();
    const int fired = shots->shotsFired;
    BattlePausePanel* panel = BattlePauseButton::instance->battlePausePanel.get();
    ASSERT_TRUE(Press("PauseBtn"));
    Step(30);
    EXPECT_TRUE(panel->Paused());
    ASSERT_TRUE(Press("ResumeBtn"));
    Step(60);
    EXPECT_EQ(shots->shotsFired, fired);
    EXPECT_FALSE(shots->isShooting);
    EXPECT_TRUE(CanAim(gm));

    // The back key opens the pause and closes it again, as often as it is pressed.
    for (int i = 0; i < 2; ++i) {
        Input::FeedBack();
        Step(2);
        EXPECT_TRUE(panel->Paused());
        EXPECT_EQ(Time::timeScale, 0.f);
        Input::FeedBack();
        Step(2);
        EXPECT_FALSE(panel->Paused());
        EXPECT_EQ(Time::timeScale, 1.f);
    }
    EXPECT_EQ(shots->shotsFired, fired);

    // Exit behind its confirmation: No keeps the battle, Yes leaves it, counted neither way.
    ASSERT_TRUE(Press("PauseBtn"));
    ASSERT_TRUE(Press("ExitBtn"));
    ASSERT_TRUE(Press("NoBtn"));
    EXPECT_TRUE(panel->Paused());
    ASSERT_TRUE(Press("ExitBtn"));
    ASSERT_TRUE(Press("YesBtn"));
    EXPECT_EQ(Time::timeScale, 1.f);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    EXPECT_EQ(Profile().encodedLevelResult[1], '0');
}

// The gold advert of the win panel pays its gold once, whatever the advert service repeats,
// and the gold is kept by a new process.
TEST_F(AfterBattleRoad, TheWinPanelsGoldAdvertPaysOnceAndTheGoldIsKept) {
    PlayerAt(5);
    EnterLevel(5);
    ASSERT_EQ(Play(kPlayWell), Outcome::Won);
    sandbox.ads->rewardedLoaded = true;  // an advert is ready by the time the panel offers it
    WinLosePaneCallBack* win = Panel(WinLosePaneCallBack::kWinPanel);
    for (int i = 0; i < 900 && !Shown(win->confirmBtn); ++i) Step();
    ASSERT_GE(win->star, 2);
    ASSERT_TRUE(Shown(win->goldRwdBtn->gameObject()));
    IAdMgr* admgr = GameContext::Instance()->admgr;
    ASSERT_TRUE(admgr);
    const int amount = admgr->GetADGoldAmount();
    ASSERT_GT(amount, 0);
    EXPECT_EQ(win->goldRwdBtn->awardNum->text, "+" + std::to_string(amount));

    // Not loaded yet: tip 4, and the button stays usable.
    sandbox.ads->rewardedLoaded = false;
    ASSERT_TRUE(Press("GoldAdBtn"));
    EXPECT_EQ(sandbox.ads->Count("ShowRewarded"), 0);
    EXPECT_FALSE(win->goldRwdBtn->Used());

    sandbox.ads->rewardedLoaded = true;
    const int gold = Profile().gold;
    ASSERT_TRUE(Press("GoldAdBtn"));
    EXPECT_EQ(sandbox.ads->Count("ShowRewarded"), 1);
    const std::string unit = IAdMgr::RewardedUnitId();
    sandbox.ads->Fire({AdEventKind::RewardedReward, unit});
    sandbox.ads->Fire({AdEventKind::RewardedReward, unit});
    sandbox.ads->Fire({AdEventKind::RewardedClosed, unit});
    Step(3);
    EXPECT_EQ(Profile().gold, gold + amount);
    // Used: a further tap plays nothing.
    Press("GoldAdBtn");
    EXPECT_EQ(sandbox.ads->Count("ShowRewarded"), 1);
    Step(60);  // the coins fly, the bar rolls
    EXPECT_EQ(win->top_CoinText->text, std::to_string(gold + amount));
    Restart();
    EXPECT_EQ(Profile().gold, gold + amount);
}

// The revive advert taken near the end of the countdown: the countdown ends with the window,
// so it loses nothing while the advert plays; the reward revives, a close without it loses.
TEST_F(AfterBattleRoad, TheReviveAdvertOutlivesTheCountdownAndPaysOrLosesOnce) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        PlayerAt(16);
        EnterLevel(16);
        ASSERT_EQ(Play(kCallEveryVolleyBack), Outcome::Lost);
        sandbox.ads->rewardedLoaded = true;
        WinLosePaneCallBack* lose = Panel(WinLosePaneCallBack::kLosePanel);
        Step(int(3.2 * 60) + 4 * 60);  // 4 s of the 5 s countdown gone
        ASSERT_TRUE(GameObject::Find("Resurrection(Clone)"));
        ASSERT_TRUE(Press("ReviveAdBtn"));
        EXPECT_EQ(sandbox.ads->Count("ShowRewarded"), 1);
        EXPECT_FALSE(GameObject::Find("Resurrection(Clone)"));
        Step(3 * 60);  // the advert plays past the countdown's end
        EXPECT_FALSE(Shown(lose->gameObject()));
        const std::string unit = IAdMgr::RewardedUnitId();
        if (rewarded) sandbox.ads->Fire({AdEventKind::RewardedReward, unit});
        sandbox.ads->Fire({AdEventKind::RewardedClosed, unit});
        Step(2);
        TestGameManager* gm = TestGameManager::instance.get();
        EXPECT_EQ(gm->isLose, !rewarded);
        EXPECT_EQ(HeroController::instance->hp, rewarded ? AdMgr::kReviveHp : 0);
        Step(95 + 190);  // the lose road: 1.5 s, then the end banner's 3 s
        EXPECT_EQ(Shown(lose->gameObject()), !rewarded);
        TearDown();
        SetUp();
    }
}

// Time stops while any window holds it and runs again only when the last lets go.
TEST(TimeScaleHoldsTest, TwoHoldersEachKeepTheTimeStoppedUntilBothLetGo) {
    int pause = 0, notice = 0;
    TimeScaleHolds::Hold(&pause, "pause");
    TimeScaleHolds::Hold(&notice, "notice");
    TimeScaleHolds::Hold(&pause, "pause");  // a second hold of the same window is the same hold
    EXPECT_EQ(TimeScaleHolds::Count(), 2);
    TimeScaleHolds::Release(&pause);
    EXPECT_EQ(Time::timeScale, 0.f) << "the notice still holds it";
    TimeScaleHolds::Release(&pause);
    EXPECT_EQ(Time::timeScale, 0.f);
    TimeScaleHolds::Release(&notice);
    EXPECT_EQ(Time::timeScale, 1.f);
    TimeScaleHolds::Hold(&notice);
    TimeScaleHolds::ReleaseAll();
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(TimeScaleHolds::Count(), 0);
}

}  // namespace

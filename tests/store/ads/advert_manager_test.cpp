// The advert manager on the scripted advert double: each placement pays once, to the
// placement that played it, saved with it; adverts that are refused, fail, are left early or
// never answer pay nothing and leave the game usable; the interstitial pacing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/contracts/quest_services.h"
#include "core/services/fire_base_remote_config.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/host/settings.h"
#include "quests/day_task_manager.h"
#include "tests/store/ads/ads_support.h"

namespace {
using namespace adstest;
using qv::PlayerPrefs;

// The outcome of one play, as its done notice reports it.
struct Notice {
    int calls = 0;
    // Empty until the notice comes, so comparing it with true or false also fails when no notice
    // was given at all.
    std::optional<bool> rewarded;
    IAdMgr::Done Take() {
        // Holds a pointer to this Notice, which must therefore stay in place until its advert has
        // ended.
        return [this](bool r) {
            ++calls;
            rewarded = r;
        };
    }
};

// ---- one placement, one payment ----

struct PayCase {
    const char* name;
    std::function<void(AdsTest&, IAdMgr::Done)> play;
    // Reads through the fixture on each call, so after KillAndReopen the same function reports the
    // balance of the newly loaded profile.
    std::function<long long(AdsTest&)> balance;
    long long gain;
};

struct EachPlacement : AdsTest, ::testing::WithParamInterface<PayCase> {};

TEST_P(EachPlacement, PaysOnceAndTheSaveHoldsItAtOnce) {
    const PayCase& c = GetParam();
    Profile().curLevelIndex = 10;
    Profile().curGameLevelIndex = 30;  // chapter 1
    // Puts the starting balances on disk first. A gain found after the kill can then only have
    // come from a save made since.
    Context().SaveAll();
    Frames(1);
    const long long before = c.balance(*this);
    Notice n;
    c.play(*this, n.Take());
    EXPECT_EQ(ads->Count("ShowRewarded"), 1);
    EXPECT_EQ(n.calls, 0) << "nothing is known before the service answers";
    // The service answers twice over: two rewards and a close.
    Reward();
    // A second reward for the same show: the gain and the single notice below prove that it is
    // dropped.
    Reward();
    Frames(1);  // the reward's frame ends: its writes are on disk
    EXPECT_EQ(c.balance(*this), before + c.gain);
    EXPECT_EQ(n.calls, 1);
    EXPECT_EQ(n.rewarded, true);
    Close();
    // Leaves time for the close and the duplicate reward to do damage before the balance, the
    // notice count and finishAdCount are checked again.
    Seconds(3);
    EXPECT_EQ(c.balance(*this), before + c.gain) << "paid once";
    EXPECT_EQ(n.calls, 1);
    EXPECT_EQ(Profile().finishAdCount, 1);
    EXPECT_FALSE(Mgr().followed());

    // The same moment seen by a process killed right after the reward: already paid.
    KillAndReopen();
    EXPECT_EQ(c.balance(*this), before + c.gain);
}

// The tiles' and windows' own rewards, parked as they park them.
void ParkDaily(AdsTest& t, IAdMgr::Done done) {
    // The action is parked after the play call. That is still in time, because the reward is
    // delivered in a later frame.
    t.Context().admgr->PlayDailyGoldAd(std::move(done));
    UIActions::WatchedDailyCoinAD = [] {
        GameContext* gc = GameContext::Instance();
        gc->userProfiles.gold += 200;
        gc->SaveAll();
    };
}
void ParkSign(AdsTest& t, IAdMgr::Done done) {
    // The stored id comes back as the action's argument and is added as diamonds, which is why the
    // SignIn row expects a gain of 7.
    PlayerPrefs::SetInt(AdMgr::CURRENT_DOUBLE_RWD_ID, 7);
    t.Context().admgr->PlaySignInAd(std::move(done));
    // Unlike the daily gold action, this one does not save. The diamonds survive the kill only if
    // they are saved after it has run.
    UIActions::WatchedSignedDoubleAD = [](int id) { GameContext::Instance()->userProfiles.diamond += id; };
}
void ParkStone(AdsTest& t, IAdMgr::Done done) {
    // Here the callback is set before the play. It adds stones only for id 1, so a yellow stone
    // advert reporting another id would leave hpStone unchanged and fail the row.
    AdMgr::WatchADGetStoneEndCallBack = [](int id, int count) {
        if (id == 1) GameContext::Instance()->userProfiles.hpStone += count;
    };
    t.Context().admgr->PlaySoneAd(RewardType::YellowStone, std::move(done));
}

// Each gain has its own source: Gold follows the chapter, so level 30 gives 150 where level 1
// gives 100; DailyGold and SignIn get what their parked actions add; Stone gets the first of the
// fixed amounts.
INSTANTIATE_TEST_SUITE_P(
    Placements, EachPlacement,
    ::testing::Values(
        // Chapter 1's advert gold.
        PayCase{"Gold", [](AdsTest& t, IAdMgr::Done d) { t.Context().admgr->PlayGainGoldAd(std::move(d)); },
                [](AdsTest& t) -> long long { return t.Profile().gold; }, 150},
        PayCase{"Stamina", [](AdsTest& t, IAdMgr::Done d) { t.Context().admgr->PlayGainStaminaAd(std::move(d)); },
                [](AdsTest& t) -> long long { return t.Profile().stamina; }, 3},
        PayCase{"DailyGold", ParkDaily, [](AdsTest& t) -> long long { return t.Profile().gold; }, 200},
        PayCase{"SignIn", ParkSign, [](AdsTest& t) -> long long { return t.Profile().diamond; }, 7},
        // The first stone reward of an installation is 8 for the second slot... of the table: 10.
        PayCase{"Stone", ParkStone, [](AdsTest& t) -> long long { return t.Profile().hpStone; }, 10}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- answers that pay nothing ----

struct Outcome {
    const char* name;
    // False makes the play call itself refuse, so the notice is due at once and no answer is
    // needed.
    bool loaded;
    std::function<void(AdsTest&)> answer;  // what the service does after the show
    double secondsToNotice;                // when the done notice comes (real time)
};

struct EachOutcome : AdsTest, ::testing::WithParamInterface<Outcome> {};

TEST_P(EachOutcome, PaysNothingAndTheNextAdvertStillPlays) {
    const Outcome& c = GetParam();
    Profile().curLevelIndex = 10;
    const int gold = Profile().gold;
    // Clears the daily tasks so that the advert task starts at 0, whatever ran before.
    DayTaskManager::ResetForTesting();
    auto advertTask = [] { return DayTaskManager::dayTaskBean.taskBeanList[AndroidAdMobMgr::kAdWatchTask].progress; };
    ads->rewardedLoaded = c.loaded;
    Notice n;
    Context().admgr->PlayGainGoldAd(n.Take());
    if (c.answer) c.answer(*this);
    // Brackets the deadline. A row with a real wait is checked 0.1 s before it, when no notice may
    // have come, and the 0.3 s that follow end 0.2 s past it. Rows due almost at once skip the
    // early check.
    if (c.secondsToNotice > 0.2) {
        Seconds(c.secondsToNotice - 0.1);
        EXPECT_EQ(n.calls, 0) << "too early";
    }
    Seconds(0.3);
    EXPECT_EQ(n.calls, 1);
    EXPECT_EQ(n.rewarded, false);
    // A reward that comes now is too late to pay anything.
    Reward();
    Seconds(1);
    EXPECT_EQ(Profile().gold, gold);
    EXPECT_EQ(Profile().finishAdCount, 0);
    EXPECT_EQ(advertTask(), 0) << "the daily advert task counts adverts that paid, not requests";

    // The game goes on: the next advert plays and pays.
    ads->rewardedLoaded = true;
    // Rows that did show an advert may leave the double still showing it; clearing the flag lets
    // the next play start fresh.
    ads->showing = false;
    Notice next;
    Context().admgr->PlayGainStaminaAd(next.Take());
    const int stamina = Profile().stamina;
    Reward();
    Close();
    Frames(2);
    EXPECT_EQ(next.rewarded, true);
    EXPECT_EQ(Profile().stamina, stamina + 3);
    // Exactly 1: the failed play added nothing and the paid one added one.
    EXPECT_EQ(advertTask(), 1);
}

// LeftEarly adds one frame to kLateRewardSeconds because the close is delivered in the next frame
// and the wait starts there. NeverAnswers clears the showing flag and sends no event, so only the
// kAbsentSeconds limit can end it.
INSTANTIATE_TEST_SUITE_P(
    Answers, EachOutcome,
    ::testing::Values(Outcome{"NotLoaded", false, nullptr, 0},
                      Outcome{"PlayFailed", true, [](AdsTest& t) { t.PlayFailed(); }, 1.0 / 60},
                      // Closed without reward: a moment's wait for a late reward first.
                      Outcome{"LeftEarly", true, [](AdsTest& t) { t.Close(); },
                              1.0 / 60 + AndroidAdMobMgr::kLateRewardSeconds},
                      // Nothing on screen and nothing said.
                      Outcome{"NeverAnswers", true, [](AdsTest& t) { t.ads->showing = false; },
                              AndroidAdMobMgr::kAbsentSeconds}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(AdsTest, ARewardJustAfterTheCloseStillPays) {
    Profile().curLevelIndex = 10;
    const int gold = Profile().gold;
    Notice n;
    Context().admgr->PlayGainGoldAd(n.Take());
    Close();
    // Must stay shorter than kLateRewardSeconds; if that constant fell to a second or less, the
    // advert would be given up before this reward.
    Seconds(1);
    Reward();
    Frames(1);
    EXPECT_EQ(n.rewarded, true);
    EXPECT_EQ(Profile().gold, gold + 100);
}

TEST_F(AdsTest, ALateRewardPaysItsOwnPlacementNeverTheOneRefusedAfterIt) {
    Profile().curLevelIndex = 10;
    const int gold = Profile().gold, stamina = Profile().stamina;
    Context().admgr->PlayGainGoldAd();
    bool goldButtonHidden = false;
    // Parked for the gold advert. The refused stamina play must not clear or replace it, as the
    // late reward still has to run it.
    UIActions::CloseADButton = [&] { goldButtonHidden = true; };
    Close();
    // The close has arrived but the late-reward wait is still running, so gold remains the
    // placement being followed.
    Frames(2);
    // Asked for while nothing is loaded: refused, and what it parks can never run.
    ads->rewardedLoaded = false;
    Notice refused;
    Context().admgr->PlayGainStaminaAd(refused.Take());
    bool parkedRan = false;
    // Set after the refusal, as a caller that does not look at the result would do. The gold
    // reward must not run it.
    UIActions::WatchedGetStaminaAD = [&] { parkedRan = true; };
    EXPECT_EQ(refused.rewarded, false);
    EXPECT_EQ(Mgr().currentRewardType, RewardType::Gold) << "a refused play changes nothing";
    Reward();
    Frames(1);
    EXPECT_EQ(Profile().gold, gold + 100);
    EXPECT_EQ(Profile().stamina, stamina);
    EXPECT_TRUE(goldButtonHidden);
    EXPECT_FALSE(parkedRan);
}

TEST_F(AdsTest, OneAdvertAtATime) {
    Profile().curLevelIndex = 10;
    Context().admgr->PlayGainGoldAd();
    Notice second;
    Context().admgr->PlayGainStaminaAd(second.Take());
    // The refusal is reported inside the call itself, with no frame run, and the gold advert stays
    // the one followed.
    EXPECT_EQ(second.rewarded, false);
    EXPECT_EQ(ads->Count("ShowRewarded"), 1);
    EXPECT_EQ(Mgr().followed(), RewardType::Gold);
}

TEST_F(AdsTest, TheCloseWaitIsTimeNotFrames) {
    for (double rate : {30.0, 60.0, 120.0}) {
        // Changes both the clock step and the frame length, while Seconds converts to frames: 0.2
        // s is 6 frames at 30 fps and 24 at 120. A wait counted in frames could not pass at all
        // three rates.
        dt = 1.0 / rate;
        Notice n;
        Context().admgr->PlayGainStaminaAd(n.Take());
        Close();
        // The 0.1 s margin on each side of the limit also covers the frame the close needs to
        // arrive, at most 1/30 s.
        Seconds(AndroidAdMobMgr::kLateRewardSeconds - 0.1);
        EXPECT_EQ(n.calls, 0) << rate << " fps";
        Seconds(0.2);
        EXPECT_EQ(n.calls, 1) << rate << " fps";
        ads->showing = false;
    }
}

TEST_F(AdsTest, TheTwentiethPaidAdvertIsReportedOnce) {
    // Goes one past twenty, so a report sent for every count from 20 upwards would appear twice
    // and fail.
    for (int i = 0; i < 21; ++i) {
        Context().admgr->PlayGainStaminaAd();
        Reward();
        Close();
        Frames(2);
    }
    EXPECT_EQ(Profile().finishAdCount, 21);
    int reported = 0;
    for (const auto& c : sandbox.host->Calls())
        if (c.method == "LogEvent" && !c.args.empty() && qv::HostArgText(c.args[0]) == "reward_video_user_20") ++reported;
    EXPECT_EQ(reported, 1);
}

TEST_F(AdsTest, TheFirstRewardedAdvertIsReportedAsTheFirst) {
    for (int i = 0; i < 2; ++i) {
        Context().admgr->PlayGainStaminaAd();
        Reward();
        Close();
        Frames(2);
    }
    int shown = 0, first = 0;
    for (const auto& e : sandbox.attribution->events) {
        // Each comparison adds 0 or 1. The tokens are read from the settings, so the test keeps
        // working when a token there is changed.
        shown += e.token == qv::Settings::GetString("attribution.rewarded_shown");
        first += e.token == qv::Settings::GetString("attribution.first_rewarded");
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(first, 1);
}

TEST_F(AdsTest, ImpressionsWithinATenthOfASecondAreReportedOnce) {
    AdEvent e(AdEventKind::Impression, IAdMgr::RewardedUnitId());
    e.impressionJson = "{}";
    ads->Fire(e);
    Frames(1);
    ads->Fire(e);  // 1/60 s later
    Frames(1);
    EXPECT_EQ(sandbox.attribution->adRevenue.size(), 1u);
    // Moves past the tenth of a second, so the third event counts as new: three fired, two
    // reported.
    Seconds(0.2);
    ads->Fire(e);
    Frames(1);
    EXPECT_EQ(sandbox.attribution->adRevenue.size(), 2u);
}

// ---- readiness: switches and rules ----

TEST_F(AdsTest, AnOffSwitchTurnsItsPlacementOff) {
    Profile().curLevelIndex = 10;
    IAdMgr& a = *Context().admgr;
    struct Row {
        const char* key;
        std::function<bool()> ready;
    } rows[] = {{"skill_ad_enable", [&] { return a.IsSkillAdReady(); }},
                {"stamina_ad_enable", [&] { return a.IsStaminaAdReady(); }},
                {"double_gold_ad_enable", [&] { return a.IsGoldAdReady(); }},
                {"revive_ad_enable", [&] { return a.IsReviveAdReady(); }},
                {"stone_ad_enable", [&] { return a.IsStoneAdReady(); }},
                {"sign_in_ad_enable", [&] { return a.IsSignInAdReady(); }},
                {"potion_ad_enable", [&] { return a.IsPotionAdReady(); }}};
    FireBaseRemoteConfig& remote = *Context().remoteConfig;
    // Each switch is turned back on after its check. In the last loop all of them are on, so the
    // unloaded advert is the only reason left for not being ready.
    for (const Row& r : rows) {
        EXPECT_TRUE(r.ready()) << r.key;
        // The parameter text is the key, a colon and the value, for example "stone_ad_enable:0".
        remote.FetchParams(std::string(r.key) + ":0");
        EXPECT_FALSE(r.ready()) << r.key;
        remote.FetchParams(std::string(r.key) + ":1");
    }
    ads->rewardedLoaded = false;
    for (const Row& r : rows) EXPECT_FALSE(r.ready()) << r.key << " with nothing loaded";
}

TEST_F(AdsTest, GoldAndDailyGoldWaitForTheFirstLevels) {
    IAdMgr& a = *Context().admgr;
    // Level 3 is the last refused and level 4 the first allowed, for both placements.
    Profile().curLevelIndex = 3;
    EXPECT_FALSE(a.IsGoldAdReady());
    EXPECT_FALSE(a.IsDailyGoldAdReady());
    Profile().curLevelIndex = 4;
    EXPECT_TRUE(a.IsGoldAdReady());
    EXPECT_TRUE(a.IsDailyGoldAdReady());
}

TEST_F(AdsTest, AStoneAdvertAskedForStartsItsMinuteEvenWhenRefused) {
    IAdMgr& a = *Context().admgr;
    EXPECT_TRUE(a.IsStoneAdReady()) << "the stored default is long ago";
    ads->rewardedLoaded = false;
    a.PlaySoneAd(RewardType::GreenStone);
    // Loaded again, so the refusal below is due to the started minute and not to a missing advert.
    ads->rewardedLoaded = true;
    EXPECT_FALSE(a.IsStoneAdReady());
    // No frame has run since the request, so nearly the full 60 s must remain.
    EXPECT_NEAR(a.GetStoneTimeSpan().TotalSeconds(), 60, 0.1);
    EXPECT_EQ(AdMgr::AdStoneAccumulator(), 1);
    Seconds(61);
    EXPECT_TRUE(a.IsStoneAdReady());
    // A stored moment that cannot be read does not stop the stone window.
    AdMgr::AdStoneTimeStamp("10/06/2026 10:00");
    EXPECT_TRUE(a.IsStoneAdReady());
}

TEST_F(AdsTest, StoneAmountsFixedFirstThenDrawn) {
    // The order matters: each call moves the stored count on, and the first four calls read the
    // fixed amounts 10, 8, 9, 10.
    for (int expected : {10, 8, 9, 10}) EXPECT_EQ(AdMgr::getStoneNum(), expected);
    for (int i = 0; i < 200; ++i) {
        int n = AdMgr::getStoneNum();
        EXPECT_GE(n, 6);
        EXPECT_LE(n, 10);
    }
    // 4 fixed plus 200 drawn: every call counts, whichever way its amount was found.
    EXPECT_EQ(AdMgr::StoneAdWatchedTimes(), 204);
}

TEST_F(AdsTest, WeightedPickStaysInsideItsTable) {
    const float even[5] = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
    const float shortSum[3] = {0.3f, 0.3f, 0.3f};  // sums to 0.9
    struct Row {
        const float* odds;
        int count;
        float draw;
        // The upper bound of a slot belongs to it: 0.2 still gives index 0 and 0.21 gives 1. A
        // draw above the sum, such as 0.95 against 0.9, falls to the last index, and an empty
        // table gives 0.
        int index;
    } rows[] = {{even, 5, 0.0f, 0},     {even, 5, 0.2f, 0}, {even, 5, 0.21f, 1}, {even, 5, 1.0f, 4},
                {shortSum, 3, 0.95f, 2}, {shortSum, 3, 1.0f, 2}, {even, 0, 0.5f, 0}};
    for (const Row& r : rows) EXPECT_EQ(AdMgr::TryGroupOdds(r.odds, r.count, r.draw), r.index) << r.draw;
    for (int i = 0; i < 500; ++i) {
        // The result is not fixed here, so only the range is checked, with odds that leave a gap
        // below 1.
        int k = AdMgr::TryGroupOdds(shortSum, 3, 99);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 3);
    }
}

TEST_F(AdsTest, AdvertGoldFollowsTheChapterAndStopsAtTheTablesEnd) {
    // Level 25 still pays 100 and level 26 pays 150, so the step lies between them. Level 900 pays
    // the same 650 as level 300, so the amount stops growing instead of reading past the table.
    // The first row alone names std::pair, which fixes the type of the whole list.
    for (auto [level, gold] : {std::pair{1, 100}, {25, 100}, {26, 150}, {300, 650}, {900, 650}}) {
        Profile().curGameLevelIndex = level;
        EXPECT_EQ(AdMgr::GetADGoldAmount(), gold) << level;
    }
}

// ---- interstitials ----

struct InterstitialTest : AdsTest {
    void SetUp() override {
        // Must come first: the base set-up is what assigns the ads pointer used on the next line.
        AdsTest::SetUp();
        ads->interstitialReady = true;
    }
    IAdMgr& A() { return *Context().admgr; }
    // The win panel's way: test, then play; the player sees it to its end.
    bool WinPanelOpens() {
        // Returns before playing, so a refused try adds nothing to the play count.
        if (!A().IsInterstitialAdAvailable()) return false;
        A().PlayInterstitialAd();
        // The dismissal is delivered by the frame below, before the caller moves the clock or
        // reads the count.
        ads->Fire(AdEvent(AdEventKind::InterstitialDismissed, IAdMgr::InterstitialUnitId()));
        Frames(1);
        return true;
    }
};

TEST_F(InterstitialTest, FromLevelSevenEveryThreeMinutes) {
    Profile().curLevelIndex = 6;
    EXPECT_FALSE(WinPanelOpens()) << "level 6";
    Profile().curLevelIndex = 7;
    EXPECT_TRUE(WinPanelOpens());
    Seconds(100);
    EXPECT_FALSE(WinPanelOpens()) << "100 s after the last";
    // 100 + 79 = 179 s, just short of the three minutes, and 2 more make 181. The refused tries in
    // between must not restart the wait, or the last one would fail.
    Seconds(79);
    EXPECT_FALSE(WinPanelOpens()) << "179 s after the last";
    Seconds(2);
    EXPECT_TRUE(WinPanelOpens()) << "181 s after the last";
    EXPECT_EQ(AndroidAdMobMgr::InterstitialPlayCount(), 2);
}

TEST_F(InterstitialTest, TheCoolDownSurvivesARestart) {
    Profile().curLevelIndex = 9;
    // Restart loads the profile from disk again. Without this save level 9 would be lost, and the
    // refusal below could come from the level instead of the cool-down.
    Context().SaveAll();
    ASSERT_TRUE(WinPanelOpens());
    Restart();
    ads->interstitialReady = true;
    EXPECT_FALSE(WinPanelOpens()) << "a restart does not reopen it";
    Seconds(181);
    EXPECT_TRUE(WinPanelOpens());
    // One play before the restart and one after it, so the count is stored as well.
    EXPECT_EQ(AndroidAdMobMgr::InterstitialPlayCount(), 2);
}

TEST_F(InterstitialTest, APurchaseThatRemovedAdvertsEndsThemWhateverItsCount) {
    Profile().curLevelIndex = 20;
    for (int count : {1, 2, 5}) {
        Profile().removeAd = count;
        EXPECT_FALSE(A().IsInterstitialAdAvailable()) << count;
    }
    // Back at 0 the advert is available, which proves that the level and readiness were fine and
    // removeAd alone refused above.
    Profile().removeAd = 0;
    EXPECT_TRUE(A().IsInterstitialAdAvailable());
}

TEST_F(InterstitialTest, NoneInTheTutorial) {
    struct Tutorial : QuestServices {
        bool IsPrimeTutorial() override { return true; }
    } tutorial;
    Profile().curLevelIndex = 20;
    QuestServices* game = QuestServices::Register(&tutorial);
    EXPECT_FALSE(A().IsInterstitialAdAvailable());
    // Puts the game's services back before the local object goes away; the check below then shows
    // that the tutorial was the only obstacle.
    QuestServices::Register(game);
    EXPECT_TRUE(A().IsInterstitialAdAvailable());
}

TEST_F(InterstitialTest, TheClosedCountAndItsEventsAreKept) {
    Profile().curLevelIndex = 20;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WinPanelOpens());
        // Gets past the cool-down so that the next round can open.
        Seconds(181);
    }
    EXPECT_EQ(AndroidAdMobMgr::InterstitialPlayCount(), 3);
    int closed = 0, first = 0;
    for (const auto& e : sandbox.attribution->events) {
        closed += e.token == qv::Settings::GetString("attribution.interstitial_closed");
        first += e.token == qv::Settings::GetString("attribution.first_interstitial");
    }
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(first, 1);
    // At least three, since requests made apart from the dismissals are counted too.
    EXPECT_GE(ads->Count("RequestInterstitial"), 3) << "each dismissed one is replaced";
}

TEST_F(InterstitialTest, TheStrategySettingIsCheckedAndSelectsNothing) {
    Profile().curLevelIndex = 7;
    FireBaseRemoteConfig& remote = *Context().remoteConfig;
    remote.FetchParams("interstitial_config:0");
    // Emptied just before the call, so the message found below was logged by this lookup.
    qv::Log::ClearCaptured();
    // A configured 0 turns into index -1, which is outside the table, so the entry at index 1 is
    // used in its place.
    EXPECT_EQ(InterstitialStrategy::CurrentStrategy(), InterstitialStrategy::strategies()[1]);
    EXPECT_TRUE(qv::Log::Contains("interstitial strategy index illegal: -1"));
    EXPECT_TRUE(A().IsInterstitialAdAvailable()) << "the level-7 rule still holds";
}

}  // namespace

/*
 * Runs the game context on a fake clock to test stamina and the day change: the daily refill,
 * recovery of one point per five minutes, payment for a level, and the date tests on stored
 * moments. A typical case sets the clock, starts the context, changes the profile and saves it,
 * then restarts at a later moment. A restart drops what is in memory, so what comes back was in
 * the preference store. Recovery needs two calls of UpdateStaminaRecover: one starts or resumes
 * it, a later one credits points and returns the countdown text.
 */
#include <string>

#include "core/contracts/menu_services.h"
#include "core/time/display_inifinite_remain_time.h"
#include "core/context/game_context.h"
#include "core/time/game_time.h"
#include "core/levels/lv_item.h"
#include "core/records/player_prefs_extend.h"
#include "core/time/recover_time_in_game.h"
#include "platform/engine/game_object.h"
#include "platform/host/settings.h"
#include "platform/ui/text.h"
#include "store/ads/ad_mgr.h"
#include "support.h"

using namespace qv;

namespace {
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromParts(y, mo, d, h, mi, s); }

struct StaminaTest : componenttest::CoreTest {
    GameContext* gc = nullptr;

    // Starts the context (its start runs the day change) at the given moment.
    GameContext* StartAt(DateTime now) {
        // The clock is set before Instance, because the context's start compares the present with
        // the stored day mark.
        Clock::SetFake(now);
        gc = GameContext::Instance();
        EXPECT_NE(gc, nullptr);
        Frames(1);
        return gc;
    }
    // The old context is gone after Restart; StartAt replaces gc, so pointers taken from the
    // earlier context must not be used.
    GameContext* RestartAt(DateTime now) {
        Restart();
        return StartAt(now);
    }
    static UserProfiles Stored() { return PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE); }
    static std::string Ssr() { return PlayerPrefs::GetString(GameContext::STAMINA_RECOVER_POINT); }
    // Spends the daily allowances so a refill shows.
    static void SpendAllowances() {
        PlayerPrefs::SetInt(GameContext::AD_COIN_WATCH_TIMES, 1);
        PlayerPrefs::SetInt(GameContext::AD_GEMS_WATCH_TIMES, 2);
        PlayerPrefs::SetInt(GameContext::MAX_BUY_STAMINA_TIMES, 0);
        PlayerPrefs::SetInt(GameContext::ADS_STAMINA_TIMES, 0);
        PlayerPrefs::SetInt(AdMgr::AD_STONE_ACCUMULATOR, 4);
    }
    // Compares against the refilled values, which differ from those SpendAllowances writes. The
    // default of -1 for the stone accumulator keeps a missing entry from passing as the expected
    // 0.
    static bool Refilled() {
        return PlayerPrefs::GetInt(GameContext::AD_COIN_WATCH_TIMES) == 10 &&
               PlayerPrefs::GetInt(GameContext::AD_GEMS_WATCH_TIMES) == 10 &&
               PlayerPrefs::GetInt(GameContext::MAX_BUY_STAMINA_TIMES) == 3 &&
               PlayerPrefs::GetInt(GameContext::ADS_STAMINA_TIMES) == 5 &&
               PlayerPrefs::GetInt(AdMgr::AD_STONE_ACCUMULATOR, -1) == 0;
    }
};
}  // namespace

TEST_F(StaminaTest, FirstStartRefillsEverythingAndSavesIt) {
    StartAt(At(2026, 6, 10, 10, 0));
    EXPECT_EQ(gc->userProfiles.stamina, 20) << "a new profile's 10 is raised to the cap";
    EXPECT_TRUE(Refilled());
    EXPECT_EQ(gc->userProfiles.lastCheckDay, At(2026, 6, 10).DayOfYear());
    EXPECT_EQ(PlayerPrefs::GetString(GameContext::LAST_CHECK_TIME), std::to_string(Clock::Now().ticks));
    EXPECT_EQ(Stored().stamina, 20) << "the refill is saved with the day mark";

    // Once a day: a second check the same day changes nothing.
    SpendAllowances();
    gc->userProfiles.stamina = 3;
    gc->CheckDayChange();
    EXPECT_EQ(gc->userProfiles.stamina, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::AD_COIN_WATCH_TIMES), 1);
}

TEST_F(StaminaTest, ANewCalendarDayResetsTheCountersOnce) {
    struct Case {
        DateTime first, second;
        bool resets;
        const char* what;
    } cases[] = {
        {At(2026, 6, 10, 0, 30), At(2026, 6, 10, 23, 30), false, "23 hours later on the same day"},
        {At(2026, 6, 10, 23, 58), At(2026, 6, 11, 0, 1), true, "one minute after midnight"},
        {At(2026, 12, 31, 23, 50), At(2027, 1, 1, 0, 5), true, "31 December to 1 January"},
        {At(2026, 6, 10, 9, 0), At(2027, 6, 10, 9, 0), true, "the same date a year later"},
        {At(2026, 6, 10, 9, 0), At(2026, 6, 9, 9, 0), false, "the clock set back a day"},
    };
    for (const Case& c : cases) {
        // Each case needs an empty store: the previous one's day mark would otherwise decide
        // whether this start refills.
        Engine::Shutdown();
        PlayerPrefs::DeleteAll();
        StartAt(c.first);
        gc->userProfiles.stamina = 4;
        // Saved as 4 so that the restart loads it: 20 afterwards means the day change ran, 4 that
        // it did not.
        gc->SaveAll();
        SpendAllowances();
        RestartAt(c.second);
        EXPECT_EQ(Refilled(), c.resets) << c.what;
        EXPECT_EQ(gc->userProfiles.stamina, c.resets ? 20 : 4) << c.what;
        EXPECT_EQ(Stored().stamina, c.resets ? 20 : 4) << c.what;
    }
}

TEST_F(StaminaTest, DayChangeKeepsAHigherStaminaAndUsesTheSubscriberCap) {
    StartAt(At(2026, 6, 10, 10, 0));
    gc->userProfiles.stamina = 25;
    gc->SaveAll();
    RestartAt(At(2026, 6, 11, 10, 0));
    EXPECT_EQ(gc->userProfiles.stamina, 25);

    gc->userProfiles.isSubscribed = 1;
    gc->userProfiles.stamina = 5;
    gc->SaveAll();
    RestartAt(At(2026, 6, 12, 10, 0));
    EXPECT_EQ(gc->userProfiles.stamina, 30) << "the subscriber's cap applies from the first day change";
    EXPECT_EQ(gc->MAX_STAMINA, 30);

    // A day mark that is not a tick count is logged and the day change runs.
    gc->userProfiles.stamina = 1;
    gc->SaveAll();
    PlayerPrefs::SetString(GameContext::LAST_CHECK_TIME, "12/06/2026");
    Log::ClearCaptured();
    // The last start was on this same day, so with a readable mark stamina would stay 1; 30 shows
    // that the damaged one led to a refill.
    RestartAt(At(2026, 6, 12, 11, 0));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "lastCheckTime"));
    EXPECT_EQ(gc->userProfiles.stamina, 30);
}

TEST_F(StaminaTest, RecoveryGivesOnePointPerFiveMinutesUpToTheCap) {
    // Seventeen minutes are three whole periods with 2 minutes over: 12 becomes 15 and 3 minutes
    // remain. From 19, twelve minutes are worth two points, which the cap of 20 cuts to one but
    // the subscriber's cap of 30 lets through as 21.
    struct Case {
        bool subscribed;
        int stamina;
        double minutes;
        int expected;
        const char* text;
        bool recovering;
    } cases[] = {
        {false, 12, 17, 15, "03:00", true},
        {false, 12, 4.99, 12, "00:00", true},  // 0.6 s left: the seconds part is 00
        {false, 19, 12, 20, "", false},
        {false, 2, 600, 20, "", false},
        {true, 19, 12, 21, "03:00", true},
        {true, 25, 40, 30, "", false},
        {false, 25, 40, 25, "", false},  // above the cap recovery stays stopped
    };
    StartAt(At(2026, 6, 10, 10, 0));
    for (const Case& c : cases) {
        // Clears the recovery left by the case before, so the next call starts at the present
        // moment.
        gc->StopStaminaRecover();
        gc->userProfiles.isSubscribed = c.subscribed ? 1 : 0;
        gc->userProfiles.stamina = c.stamina;
        DateTime start = Clock::Now();
        gc->UpdateStaminaRecover();
        if (c.stamina < (c.subscribed ? 30 : 20)) {
            EXPECT_EQ(Ssr(), start.ToString());
        }
        Clock::Advance(c.minutes * 60);
        std::string text = gc->UpdateStaminaRecover();
        EXPECT_EQ(gc->userProfiles.stamina, c.expected) << c.stamina << " after " << c.minutes;
        EXPECT_EQ(text, c.text) << c.stamina << " after " << c.minutes;
        EXPECT_EQ(gc->isRecovering, c.recovering);
        if (!c.recovering) {
            EXPECT_EQ(Ssr(), "undefined");
        }
        if (c.expected != c.stamina) {
            EXPECT_EQ(Stored().stamina, c.expected) << "what was regained is saved";
        }
    }

    // The point moves on by whole periods only.
    gc->StopStaminaRecover();
    gc->userProfiles.isSubscribed = 0;
    gc->userProfiles.stamina = 12;
    DateTime start = Clock::Now();
    gc->UpdateStaminaRecover();
    Clock::Advance(17 * 60);
    gc->UpdateStaminaRecover();
    // After 17 minutes the point moves 15, so the 2 minutes over still count. Another 61 s make
    // 3:01 into the period, which leaves 01:59.
    EXPECT_EQ(Ssr(), start.AddMinutes(15).ToString());
    Clock::Advance(60 + 1);
    EXPECT_EQ(gc->UpdateStaminaRecover(), "01:59");
}

TEST_F(StaminaTest, ARestartCreditsThePointsMissedAndNeverTakesBackWhatWasShown) {
    StartAt(At(2026, 6, 10, 10, 0));
    gc->userProfiles.isSubscribed = 1;
    gc->userProfiles.stamina = 2;
    gc->SaveAll();
    gc->UpdateStaminaRecover();

    // Two hours away: 24 points, credited at the first check after the start.
    RestartAt(At(2026, 6, 10, 12, 0));
    EXPECT_EQ(gc->userProfiles.stamina, 2);
    EXPECT_EQ(gc->UpdateStaminaRecover(), "");  // the start resumes the stored point
    // 120 minutes are exactly 24 periods, so 2 + 24 = 26 and a full five minutes remain.
    EXPECT_EQ(gc->UpdateStaminaRecover(), "05:00");
    EXPECT_EQ(gc->userProfiles.stamina, 26);

    // Killed right after being shown 26, and again right after reaching the cap.
    RestartAt(At(2026, 6, 10, 12, 0, 30));
    EXPECT_EQ(gc->userProfiles.stamina, 26);
    gc->UpdateStaminaRecover();
    // The point is still 12:00, so with the 30 s already gone this is 20.5 minutes: four points,
    // 26 to 30.
    Clock::Advance(20 * 60);
    gc->UpdateStaminaRecover();
    EXPECT_EQ(gc->userProfiles.stamina, 30);
    RestartAt(Clock::Now());
    EXPECT_EQ(gc->userProfiles.stamina, 30);
    EXPECT_EQ(Ssr(), "undefined");

    // A recovery point that does not read back is logged and counts as long ago.
    gc->userProfiles.stamina = 3;
    PlayerPrefs::SetString(GameContext::STAMINA_RECOVER_POINT, "10/06/2026 12:00");
    Log::ClearCaptured();
    gc->UpdateStaminaRecover();
    gc->UpdateStaminaRecover();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ssr"));
    EXPECT_EQ(gc->userProfiles.stamina, 30);
}

TEST_F(StaminaTest, PayingStaminaBelowTheCostIsRefused) {
    StartAt(At(2026, 6, 10, 10, 0));
    gc->userProfiles.curGameLevelIndex = 5;
    LvItem* row = gc->GetSelectedLevelData();
    ASSERT_NE(row, nullptr);
    int cost = row->stamina;
    ASSERT_GT(cost, 0);
    const std::string token = Settings::GetString("attribution.stamina_spent");

    // One point short is refused whatever is passed in: the cost comes from the selected level's
    // row, not from the argument. A refusal takes nothing and reports no event.
    gc->userProfiles.stamina = cost - 1;
    EXPECT_FALSE(gc->DeDuctStamina(999));
    EXPECT_EQ(gc->userProfiles.stamina, cost - 1);
    EXPECT_EQ(attribution->Count(token), 0);

    gc->userProfiles.stamina = cost;
    EXPECT_TRUE(gc->DeDuctStamina(0));
    EXPECT_EQ(gc->userProfiles.stamina, 0);
    EXPECT_EQ(attribution->Count(token), 1);
    EXPECT_TRUE(gc->CheckStamina(0));
    EXPECT_FALSE(gc->CheckStamina(1));

    gc->userProfiles.curGameLevelIndex = 100000;
    gc->userProfiles.stamina = 50;
    EXPECT_FALSE(gc->DeDuctStamina(0));
    EXPECT_EQ(gc->userProfiles.stamina, 50);
}

TEST_F(StaminaTest, DateTestsOnStoredMoments) {
    StartAt(At(2027, 1, 1, 0, 10));
    Log::ClearCaptured();
    // Days are counted by calendar date, not by 24 hours: only 70 minutes have passed here.
    // Likewise noon on 1 January 2026 is 364 days and about 12 hours ago, yet 365 dates back.
    EXPECT_TRUE(gc->CheckDateDue("2026-12-31 23:00:00", 1)) << "a new year is a new day";
    EXPECT_FALSE(gc->CheckDateDue("2027-01-01 00:00:00", 1));
    EXPECT_TRUE(gc->CheckDateDue("2027-01-01 00:00:00", 0));
    EXPECT_TRUE(gc->CheckDateDue("2026-01-01 12:00:00", 365));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_TRUE(gc->CheckDateDue("yesterday", 1));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "yesterday"));

    // Hours are counted as elapsed time: from 23:10 on 30 December to 00:10 on 1 January is
    // exactly 25, and the exact limit already counts as due.
    EXPECT_TRUE(gc->CheckTimeDue("2026-12-30 23:10:00", 25));
    EXPECT_FALSE(gc->CheckTimeDue("2026-12-30 23:10:00", 26));
    EXPECT_FALSE(gc->CheckTimeDue("2027-01-01 01:00:00", 0)) << "a moment ahead is not due";

    // The wait ends at 12:00 today, 11:50 from now. The next one ended ten minutes ago and gives
    // zero rather than a negative time; the last shows hours running past 24 instead of turning
    // into days.
    EXPECT_EQ(gc->GetTimeLeftString("2026-12-31 12:00:00", 24), "11:50:00");
    EXPECT_EQ(gc->GetTimeLeftString("2026-12-31 00:00:00", 24), "00:00:00");
    EXPECT_EQ(gc->GetTimeLeftString("2027-01-01 00:10:00", 30), "30:00:00");

    DateTime now = Clock::Now();
    // A value none of the calls below is expected to produce, so an untouched span can be told
    // from one set to zero.
    TimeSpan span = TimeSpan::FromSeconds(-1);
    EXPECT_FALSE(GameTime::IsPassedHours(now, "", 24, span));
    EXPECT_EQ(span.ticks, TimeSpan::FromSeconds(-1).ticks) << "an empty text leaves the span alone";
    // 24 hours after 01:10 yesterday is 01:10 today, one hour ahead: span returns the time left,
    // and is 0 once the limit is reached.
    EXPECT_FALSE(GameTime::IsPassedHours(now, "2026-12-31 01:10:00", 24, span));
    EXPECT_EQ(span.TotalHours(), 1);
    EXPECT_TRUE(GameTime::IsPassedHours(now, "2026-12-31 00:10:00", 24, span));
    EXPECT_EQ(span.ticks, 0);
    EXPECT_TRUE(GameTime::IsPassedHours(now, std::string("2026-12-31 00:10:00"), 24));
    EXPECT_FALSE(GameTime::IsPassedMinutes(now, "2027-01-01 00:06:00", 5, span));
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_TRUE(GameTime::IsPassedMinutes(now, "2027-01-01 00:05:00", 5, span));
    // Unreadable text counts as passed, while IsPassedHours above answers no to an empty text.
    EXPECT_TRUE(GameTime::IsPassedMinutes(now, "garbage", 5, span));

    EXPECT_EQ(DisplayInifiniteRemainTime::Format(TimeSpan::FromSeconds(5 * 3600 + 3 * 60 + 9)), "05:03:09");
}

TEST_F(StaminaTest, CountdownTextsOnThePanels) {
    StartAt(At(2026, 6, 10, 10, 0));
    gc->userProfiles.stamina = 7;

    GameObject* full = GameObject::Create("powerFull");
    full->SetActive(false);
    GameObject* countdown = GameObject::Create("countdown");
    Text* text = countdown->AddComponent<Text>();
    auto* r = countdown->AddComponent<RecoverTimeInGame>();
    r->powerFullFlag = full;
    r->HpWinPanel = GameObject::Create("win")->AddComponent<Text>();
    r->HpLosePanle = GameObject::Create("lose")->AddComponent<Text>();

    GameObject* unlimited = GameObject::Create("unlimited");
    Text* unlimitedText = unlimited->AddComponent<Text>();
    unlimitedText->text = "stale";
    unlimited->AddComponent<DisplayInifiniteRemainTime>();
    // The menu counts the unlimited time; here it says an hour, a minute and a second.
    struct MenuWithUnlimitedTime : MenuServices {
        TimeSpan remainentInfiniteStaminaTime() override { return TimeSpan::FromSeconds(3600 + 61); }
    } menu;
    // The menu is a local object, so the earlier registration is kept and put back at the end;
    // otherwise a dead pointer would stay registered.
    MenuServices* previousMenu = MenuServices::Register(&menu);

    Frames(2);  // the first step starts the recovery, the next one after 0.3 s shows it
    EXPECT_EQ(r->HpWinPanel->text, "7");
    EXPECT_EQ(r->HpLosePanle->text, "7");
    // Blank although the menu reports a time: isInfinitePower is not set yet, and the stale text
    // is cleared.
    EXPECT_EQ(unlimitedText->text, "");
    // 20 frames are a third of a second, just past the 0.3 s step.
    Frames(20);
    EXPECT_EQ(text->text, "05:00");
    EXPECT_TRUE(countdown->activeSelf());

    gc->userProfiles.isInfinitePower = 1;
    full->SetActive(true);
    Frames(1);
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(unlimitedText->text, "01:01:01");
    MenuServices::Register(previousMenu);
}

// The seven-day sign-in through the menu, day after day on a fake clock with a restart each
// day: each day's tile paid once, the advert double paid once when its advert pays and kept
// when it fails, all kept across restarts; a clock set back pays nothing twice.
#include <string>
#include <vector>

#include "core/contracts/i_ad_mgr.h"
#include "core/services/fire_base_remote_config.h"
#include "platform/engine/clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/services/advert_service.h"
#include "platform/services/scripted_advert_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/image.h"
#include "platform/engine/transform.h"
#include "core/contracts/menu_services.h"
#include "menu/startup/pop_window_manager.h"
#include "core/contracts/pop_window_hook.h"
#include "quests/sign_in/sign_in_window_ctr.h"
#include "quests/sign_in/sign_manager.h"
#include "tests/support/service_doubles.h"
#include "tests/levelflow/levelflow_support.h"

using namespace qv;
using flowtest::FlowTest;

namespace {

// Checks two sign-in features, the week window and the longer calendar, by comparing what the
// player holds before and after each claim. The expected goods are built from the reward tables in
// the game code, so the tests check which tile is paid and how often, not the amounts themselves.
// LaunchOn supplies a new day by restarting under a fake date, and adverts are played by firing
// their events by hand. CalendarTest derives from SignInTest to reuse these helpers, and state
// crosses launches through the profile and the prefs.
struct Goods {
    int gold = 0, diamonds = 0, lucky = 0, damage = 0, magic = 0;
    // Every field is compared, so goods paid by mistake fail a check just as missing ones do.
    bool operator==(const Goods&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Goods.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Goods& g, std::ostream* os) {
    *os << "{gold " << g.gold << ", diamonds " << g.diamonds << ", potions " << g.lucky << "/" << g.damage << "/"
        << g.magic << "}";
}

struct SignInTest : FlowTest {
    // The values are matched to Goods by position, so their order must follow the order of its
    // fields. Gold and diamonds live in the profile, the potions in the prefs.
    Goods Held() {
        return {Profile().gold, Profile().diamond, PlayerPrefs::GetInt("LuckyPotionAmount", 0),
                PlayerPrefs::GetInt("DamagePotionAmount", 0), PlayerPrefs::GetInt("MagicPotionAmount", 0)};
    }
    // Works on a copy, so the caller's baseline is unchanged. With times set to 2 it gives a tile
    // and its double.
    static Goods Plus(Goods g, int tile, int times = 1) {
        SignInWindowCtr::Reward r = SignInWindowCtr::RewardOf(tile);
        g.gold += r.gold * times;
        g.diamonds += r.diamonds * times;
        g.lucky += r.luckyPotions * times;
        g.damage += r.damagePotions * times;
        g.magic += r.magicPotions * times;
        return g;
    }
    // A new launch on the given day of June 2026 at ten o'clock, the menu up and adverts loaded.
    void LaunchOn(int day, int month = 6, int year = 2026) {
        // The order matters: the date is set after the restart and before the menu loads, so the
        // menu is built on the new day.
        Restart();
        Clock::SetFake(DateTime::FromParts(year, month, day, 10, 0, 0));
        LoadMenu();
        sandbox.ads->Fire(AdEvent(AdEventKind::SdkInitialized, IAdMgr::RewardedUnitId()));
        Frames(2);
        // Every launch makes an advert ready; a test that wants none must clear this afterwards.
        sandbox.ads->rewardedLoaded = true;
    }
    // Looked up on each call because a launch rebuilds the menu; a pointer taken earlier must not
    // be used after it.
    static SignInWindowCtr* Window() { return FindObjectOfType<SignInWindowCtr>(true); }
    // A missing button counts as not interactable.
    static bool Interactable(const Ref<qv::Button>& b) { return b && b->interactable; }
    // ASSERT_TRUE needs a function returning void and leaves this helper, not the test, so a
    // failed press shows up again in the caller's next checks.
    void Open() {
        ASSERT_TRUE(Press("SignInEntry"));
        Frames(2);
    }
    // The reward event comes before the close, and the frames after them let the payout reach the
    // profile before it is read.
    void AdvertPays() {
        sandbox.ads->Fire(AdEvent(AdEventKind::RewardedReward, IAdMgr::RewardedUnitId()));
        sandbox.ads->Fire(AdEvent(AdEventKind::RewardedClosed, IAdMgr::RewardedUnitId()));
        Frames(3);
    }
    // No reward or close event follows, so whatever unlocks the double again has to react to the
    // failure itself.
    void AdvertFails() {
        sandbox.ads->Fire(AdEvent(AdEventKind::RewardedPlayFailed, IAdMgr::RewardedUnitId(), 3));
        Frames(3);
    }
};

TEST_F(SignInTest, EightDaysPayEachTileOnceADayAndTheAdvertDoubleOnlyWhenItPays) {
    enum class Double { none, pays, fails };
    // Tiles follow the number of sign-ins, not the date: the 13th is skipped, yet the 14th still
    // takes tile 3. After tile 6 on the 17th the row wraps to tile 0.
    struct Day {
        int date;
        int tile;
        Double advert;
    } days[] = {
        {10, 0, Double::pays}, {11, 1, Double::none}, {12, 2, Double::fails}, {14, 3, Double::pays},  // a day skipped
        {15, 4, Double::none}, {16, 5, Double::none}, {17, 6, Double::pays},  {18, 0, Double::none},  // a new week
    };
    Goods expected;
    for (const Day& d : days) {
        SCOPED_TRACE("June " + std::to_string(d.date));
        LaunchOn(d.date);
        // Taken afresh after each launch, so a fault on one day does not spread to the next; the
        // second launch below checks that the goods were kept.
        expected = Held();
        Open();
        SignInWindowCtr* w = Window();
        ASSERT_TRUE(w);
        ASSERT_TRUE(Shown(w->windowObjs));
        EXPECT_EQ(w->Tile(), d.tile);
        EXPECT_EQ(w->signInButtonCtrs[size_t(d.tile)]->m_SignInState, SignInButtonCtr::SignInBtnState::SignIn);
        ASSERT_TRUE(Press("SignInBtn"));
        expected = Plus(expected, d.tile);
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(w->signInButtonCtrs[size_t(d.tile)]->m_SignInState, SignInButtonCtr::SignInBtnState::Signed);
        // A second press the same day pays nothing.
        EXPECT_FALSE(Interactable(w->signInBtn));
        // Calls the handler directly, since the disabled button takes no press; the guard against
        // paying twice must sit in the handler too.
        w->OnSignIn();
        EXPECT_EQ(Held(), expected);

        if (d.advert != Double::none) {
            ASSERT_TRUE(Press("DoubleRwdBtn"));
            EXPECT_TRUE(w->AdvertPlaying());
            EXPECT_FALSE(Interactable(w->doubleRwdBtn)) << "inactive while the advert plays";
            if (d.advert == Double::pays) {
                AdvertPays();
                // The advert adds the same tile once more, so signing and doubling together make
                // two.
                expected = Plus(expected, d.tile);
                EXPECT_FALSE(Interactable(w->doubleRwdBtn)) << "used up";
                // A second reward of the same advert pays nothing more.
                AdvertPays();
            } else {
                AdvertFails();
                EXPECT_TRUE(Interactable(w->doubleRwdBtn)) << "a failed advert leaves the double for today";
            }
            EXPECT_EQ(Held(), expected);
        }
        if (d.date == 17) {
            EXPECT_FALSE(Shown(w->signInEntry)) << "both used today: the entrance goes";
        }
        if (d.date == 16) {
            EXPECT_TRUE(SceneRenderer::CapturePng(ShotPath("sign_in_week.png")));
        }
        // The same day after a restart: nothing open that was used, everything kept.
        LaunchOn(d.date);
        EXPECT_EQ(Held(), expected);
        if (d.advert == Double::pays) {
            EXPECT_FALSE(Shown(Window()->signInEntry)) << "both used today: no entrance at any menu load";
            // With the entrance gone the window cannot be opened by a press, so the checks below
            // do not apply.
            continue;
        }
        Open();
        EXPECT_FALSE(Interactable(Window()->signInBtn));
        // Days without an advert, and the 12th with its failed one, still offer the double after
        // the restart.
        EXPECT_TRUE(Interactable(Window()->doubleRwdBtn));
    }
}

TEST_F(SignInTest, AClockSetBackOpensNoSecondSignInAndTheNewYearIsANewDay) {
    LaunchOn(31, 12, 2026);
    Open();
    ASSERT_TRUE(Press("SignInBtn"));
    Goods after = Held();
    // Set back a day and a month: nothing opens again.
    for (int back : {30, 1}) {
        LaunchOn(back, back == 1 ? 12 : 12, 2026);
        Open();
        EXPECT_FALSE(Interactable(Window()->signInBtn)) << back;
        Window()->OnSignIn();
        EXPECT_EQ(Held(), after);
    }
    // The first of January is a later calendar day, though an earlier day of the year.
    LaunchOn(1, 1, 2027);
    Open();
    EXPECT_TRUE(Interactable(Window()->signInBtn));
    ASSERT_TRUE(Press("SignInBtn"));
    // The 31st took tile 0 and the refused attempts moved nothing, so the new year pays tile 1 and
    // the year after it tile 2.
    EXPECT_EQ(Held(), Plus(after, 1));
    // The same day of the year a year on is a later day too.
    LaunchOn(1, 1, 2028);
    Open();
    EXPECT_TRUE(Interactable(Window()->signInBtn));
    ASSERT_TRUE(Press("SignInBtn"));
    EXPECT_EQ(Held(), Plus(Plus(after, 1), 2));
}

TEST_F(SignInTest, TheDoubleBeforeSigningPaysTodaysTileAgainAndTheTileStaysTakeable) {
    LaunchOn(10);
    Goods start = Held();
    Open();
    ASSERT_TRUE(Press("DoubleRwdBtn"));
    AdvertPays();
    // One tile paid although nothing has been signed yet.
    EXPECT_EQ(Held(), Plus(start, 0));
    Open();
    ASSERT_TRUE(Interactable(Window()->signInBtn));
    ASSERT_TRUE(Press("SignInBtn"));
    // Tile 0 twice: the double paid it without moving on to the next tile.
    EXPECT_EQ(Held(), Plus(start, 0, 2));
}

TEST_F(SignInTest, AReopenedWindowComesBackAtFullSizeAlsoWhileStillClosing) {
    LaunchOn(10);
    struct Case {
        double closingFor;  // seconds between the close and the reopening
        const char* why;
    } cases[] = {{1.0, "closed to nothing"}, {0.1, "halfway through its closing"}};
    for (const Case& c : cases) {
        Open();
        SignInWindowCtr* w = Window();
        ASSERT_TRUE(Press("SignInClose"));
        // A full second lets the closing finish, while a tenth of a second reopens the window with
        // its closing still running.
        Seconds(c.closingFor);
        Open();
        // The opening needs time to end before the scale is read.
        Seconds(1);
        EXPECT_TRUE(Shown(w->windowObjs)) << c.why;
        EXPECT_FLOAT_EQ(w->windowObjs->transform()->localScale.x, 1.f) << c.why;
    }
    // Shows that closing really hides the window, without which the checks above would pass on a
    // window that never closed.
    ASSERT_TRUE(Press("SignInClose"));
    Seconds(1);
    EXPECT_FALSE(Shown(Window()->windowObjs));
}

TEST_F(SignInTest, APotionTileRisesWithItsPictureAndCountThenGoes) {
    PlayerPrefs::SetInt(SignInWindowCtr::CurrentDayID, 5);  // the magic potions' tile
    LaunchOn(10);
    Open();
    ASSERT_TRUE(Press("SignInBtn"));
    std::vector<GetPropTips*> labels;
    for (GetPropTips* t : FindObjectsOfType<GetPropTips>())
        if (t->gameObject()->activeInHierarchy()) labels.push_back(t);
    // Exactly one label, as this tile gives a single kind of goods.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->mText->text, "X2");
    EXPECT_EQ(labels[0]->mImage->sprite.name, "ui_potion_magic");
    EXPECT_TRUE(labels[0]->mImage->transform()->IsChildOf(labels[0]->transform())) << "its own picture, not the template's";
    Seconds(4);
    // Holds whether a finished label is switched off or destroyed.
    for (GetPropTips* t : FindObjectsOfType<GetPropTips>()) EXPECT_FALSE(t->gameObject()->activeInHierarchy());
}

TEST_F(SignInTest, ALateDoubleAfterMidnightPaysOnceAndLeavesTheNewDaysDouble) {
    LaunchOn(10);
    Open();
    ASSERT_TRUE(Press("SignInBtn"));
    // Taken after signing, so the comparison below contains the double alone.
    Goods afterSigning = Held();
    ASSERT_TRUE(Press("DoubleRwdBtn"));
    // The reward comes after midnight, with the menu rebuilt meanwhile.
    Clock::SetFake(DateTime::FromParts(2026, 6, 11, 0, 5, 0));
    // The window that asked for the advert is gone after this, so the pending request and its tile
    // have to outlive it.
    LoadMenu();
    Frames(2);
    AdvertPays();
    AdvertPays();
    // The second reward finds no request waiting and pays nothing.
    EXPECT_EQ(Held(), Plus(afterSigning, 0)) << "the tile asked for, once";
    Open();
    // Had the late reward been booked on the 11th, that day's double would now be spent.
    EXPECT_TRUE(Interactable(Window()->doubleRwdBtn)) << "the 11th has its own double";
    EXPECT_TRUE(Interactable(Window()->signInBtn));
}

TEST_F(SignInTest, AnAdvertNotReadyShowsTheTipAndUsesNothing) {
    LaunchOn(10);
    // Must follow LaunchOn, which makes an advert ready.
    sandbox.ads->rewardedLoaded = false;
    Open();
    ASSERT_TRUE(Press("DoubleRwdBtn"));
    EXPECT_FALSE(Window()->AdvertPlaying());
    EXPECT_TRUE(Interactable(Window()->doubleRwdBtn));
    // The day's use is not recorded for an advert that never started.
    EXPECT_EQ(PlayerPrefs::GetInt(SignInWindowCtr::DoubleTodayKey, 0), 0);
}

}  // namespace

namespace {

// Adds the calendar and the start-up chain to the week's helpers, so both features are measured by
// the same Goods.
struct CalendarTest : SignInTest {
    static SignManager* Calendar() { return FindObjectOfType<SignManager>(true); }
    static PopWindowManager* Chain() { return FindObjectOfType<PopWindowManager>(true); }
    // Three passed levels and a frontier of 4 take the player past the level condition for the
    // chain's offer.
    void PastTheFirstLevels() {
        for (int l = 1; l <= 3; ++l) Profile().encodedLevelResult[size_t(l)] = '7';
        Profile().curLevelIndex = 4;
        Context().SaveAll();
    }
};

TEST_F(CalendarTest, TheChainOffersTheCalendarOnceADayAndEachDayPaysOnce) {
    PastTheFirstLevels();
    // Carried through all three days, unlike in the week's test, so goods lost in any restart also
    // fail the next comparison.
    Goods expected = Held();
    for (int date = 10; date <= 12; ++date) {
        SCOPED_TRACE("June " + std::to_string(date));
        LaunchOn(date);
        // Nothing is pressed; the wait gives the chain time to open the calendar.
        Seconds(1.6);
        ASSERT_TRUE(Calendar());
        ASSERT_TRUE(Calendar()->Open()) << "the chain opens the calendar by itself";
        if (date == 12) {
            EXPECT_TRUE(SceneRenderer::CapturePng(ShotPath("sign_in_calendar.png")));
        }
        int tile = SignManager::signDay;
        EXPECT_EQ(tile, date - 10);
        SignControl::SignItemValue v = SignControl::RewardOf(tile);
        // The 11th claims by advert instead of by the plain button, so its tile is paid twice in
        // one go.
        const bool doubled = date == 11;
        if (doubled) {
            ASSERT_TRUE(Press("SignAdsGetBtn"));
            EXPECT_TRUE(Calendar()->AdvertPlaying());
            AdvertPays();
        } else {
            ASSERT_TRUE(Press("SignGetBtn"));
        }
        int times = doubled ? 2 : 1;
        // Unlimited stamina has no field in Goods and is covered by a test of its own.
        expected.gold += v.coins * times;
        expected.diamonds += v.gems * times;
        expected.lucky += v.luckMed * times;
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(SignManager::signDay, tile + 1);
        // A second claim the same day, or a second reward of the same advert, pays nothing.
        Calendar()->getReward();
        // On the days claimed plainly no advert was asked for, so this reward has no request
        // behind it and must pay nothing.
        AdvertPays();
        EXPECT_EQ(Held(), expected);
        Calendar()->click_closeSign(true);
        // Back from a battle the same day: the chain asks no more.
        LaunchOn(date);
        Seconds(1.6);
        EXPECT_FALSE(Calendar()->Open());
        EXPECT_EQ(Held(), expected);
    }
}

TEST_F(CalendarTest, TheChainOpensNothingBelowLevelThreeOrOverATutorialStep) {
    LaunchOn(10);
    Seconds(1.6);
    EXPECT_FALSE(Calendar()->Open()) << "highest unlocked level 1";
    PastTheFirstLevels();
    qvtest::QuestsDouble quests;
    // Installed before the launch, so the chain already meets it on its first question.
    quests.hasTutorialThisLevel = [] { return true; };
    quests.Install();
    LaunchOn(10);
    Seconds(1.6);
    EXPECT_FALSE(Calendar()->Open()) << "a tutorial step's mask is up";
    // Puts the real service back; otherwise the next launch would be held up by the same tutorial
    // answer.
    quests.Uninstall();
    LaunchOn(10);
    Seconds(1.6);
    // All three launches are on the 10th: an offer held back must not use up the day's one offer.
    EXPECT_TRUE(Calendar()->Open()) << "asked only now";
}

TEST_F(CalendarTest, StaminaHoursAreGrantedOnceEvenDoubledAndTheMenuReadsTheirEnd) {
    // Tile 3 holds an hour of unlimited stamina.
    PlayerPrefs::SetInt("mSignDay", 3);
    LaunchOn(10);
    Calendar()->click_openSign();
    ASSERT_TRUE(Press("SignAdsGetBtn"));
    AdvertPays();
    EXPECT_EQ(Profile().isInfinitePower, 1);
    // An unreadable stored date gives an empty optional and stops the test before it is used.
    std::optional<DateTime> due = DateTime::Parse(Profile().dueDatetime);
    ASSERT_TRUE(due);
    // The tick difference in seconds is about 3600, with 5 to spare for time passing in the test.
    // A doubled grant would give 7200.
    EXPECT_NEAR(double(due->ticks - Clock::Now().ticks) / double(DateTime::kTicksPerSecond), 3600, 5);
    Restart();
    LoadMenu();
    Seconds(1.5);
    EXPECT_EQ(Profile().isInfinitePower, 1) << "kept across a restart";
    EXPECT_GT(MenuServices::Get().remainentInfiniteStaminaTime().ticks, 0) << "the menu counts down the stored end";
}

TEST_F(CalendarTest, TheThirtiethTileEndsTheCalendar) {
    // Tiles count from zero, so 29 days taken leave the thirtieth tile as the next.
    PlayerPrefs::SetInt("mSignDay", 29);
    LaunchOn(10);
    Calendar()->click_openSign();
    ASSERT_TRUE(Press("SignGetBtn"));
    EXPECT_EQ(SignManager::signDay, 30);
    LaunchOn(11);
    EXPECT_FALSE(Shown(Calendar()->b_sign));
    Calendar()->click_openSign();
    EXPECT_FALSE(Calendar()->Open()) << "no 31st tile";
    // Claimed directly with the count at 30: there is no tile at that index, and the count must
    // stay where it is.
    Calendar()->getReward();
    EXPECT_EQ(SignManager::signDay, 30);
}

TEST_F(CalendarTest, TheNextBigRewardAndItsViewFollowTheDaysTaken) {
    struct Case {
        int taken;
        int milestone;
        int view;  // 1, 2 or 3
    } cases[] = {{0, 14, 1}, {13, 14, 1}, {14, 19, 2}, {18, 19, 2}, {19, 24, 2}, {23, 24, 2}, {24, 30, 3}, {29, 30, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("taken " + std::to_string(c.taken));
        PlayerPrefs::SetInt("mSignDay", c.taken);
        // Every pass uses the same date, so the stored sign date is cleared to keep today's tile
        // open.
        PlayerPrefs::SetString("signDayDate", "0");
        LaunchOn(10);
        Calendar()->click_openSign();
        EXPECT_EQ(SignManager::NextMilestone(c.taken), c.milestone);
        EXPECT_EQ(Calendar()->t_signTips->text, "Sign in until day " + std::to_string(c.milestone) + " for a big reward!");
        EXPECT_EQ(Shown(Calendar()->view_get_1), c.view == 1);
        EXPECT_EQ(Shown(Calendar()->view_get_2), c.view == 2);
        EXPECT_EQ(Shown(Calendar()->view_get_3), c.view == 3);
        EXPECT_TRUE(Shown(Calendar()->i_point)) << "today's tile open";
        // The list counts from zero and the labels from one: with 13 taken, the next tile reads
        // "Day 14".
        EXPECT_EQ(Calendar()->signList[size_t(c.taken)]->t_dayName->text, "Day " + std::to_string(c.taken + 1));
    }
}

TEST_F(CalendarTest, ALateAdvertRewardPaysTheTileAskedForOnceAndCountsForItsOwnDay) {
    LaunchOn(10);
    Calendar()->click_openSign();
    Goods before = Held();
    ASSERT_TRUE(Press("SignAdsGetBtn"));
    EXPECT_FALSE(Calendar()->b_get->interactable) << "no plain claim while the advert plays";
    EXPECT_FALSE(Calendar()->b_adsGet->interactable);
    // Bypasses the disabled buttons; a claim now would let the advert pay the same tile a second
    // time.
    Calendar()->getReward();
    EXPECT_EQ(SignManager::signDay, 0) << "a claim behind the advert's back pays nothing";
    // The reward comes after midnight, with the menu rebuilt meanwhile.
    Clock::SetFake(DateTime::FromParts(2026, 6, 11, 0, 5, 0));
    LoadMenu();
    Frames(2);
    AdvertPays();
    SignControl::SignItemValue v = SignControl::RewardOf(0);
    Goods paid = before;
    // The advert pays tile 0 double, in coins; the other goods must stay as they were.
    paid.gold += 2 * v.coins;
    EXPECT_EQ(Held(), paid);
    EXPECT_EQ(SignManager::signDay, 1);
    AdvertPays();
    EXPECT_EQ(Held(), paid) << "once";
    // The 11th is a day of its own: its tile is still open.
    EXPECT_EQ(SignManager::isTodaySign, 0);
    Calendar()->click_openSign();
    ASSERT_TRUE(Press("SignGetBtn"));
    EXPECT_EQ(SignManager::signDay, 2);
    // The mark now belongs to the 11th; the late reward had left it at 0.
    EXPECT_EQ(PlayerPrefs::GetInt("isTodaySign", 0), 1);
}

TEST_F(CalendarTest, TheRemoteSwitchKeepsBothEntrancesAwayAndClosingRunsTheChainsHook) {
    LaunchOn(10);
    EXPECT_TRUE(Shown(Calendar()->b_sign));
    EXPECT_TRUE(Shown(Window()->signInEntry));
    int hooked = 0;
    // The lambda holds a reference to the local counter, so the hook must be cleared before this
    // test returns.
    PopWindowHook::ClosetAction = [&hooked](Component*) { ++hooked; };
    Calendar()->click_openSign();
    ASSERT_TRUE(Press("SignCloseBtn"));
    EXPECT_EQ(hooked, 1);
    PopWindowHook::ClosetAction = nullptr;

    Context().remoteConfig->FetchParams("sign_in_enable:0");
    // The menu is not reloaded here: the week's entrance has to notice the new value while it is
    // running.
    Seconds(1);
    EXPECT_FALSE(Shown(Window()->signInEntry)) << "the week's entrance follows the switch";
    // The calendar's entrance is checked after a fresh menu load, which also shows that the switch
    // is read when the menu is built.
    LoadMenu();
    Frames(2);
    EXPECT_FALSE(Shown(Calendar()->b_sign));
    EXPECT_FALSE(Shown(Window()->signInEntry));
    Calendar()->click_openSign();
    EXPECT_FALSE(Calendar()->Open()) << "nor opened by the start-up chain";
    Context().remoteConfig->FetchParams("sign_in_enable:1");
    Seconds(1);
    EXPECT_TRUE(Shown(Window()->signInEntry)) << "and comes back with it";
}

}  // namespace

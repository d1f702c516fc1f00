// The sign-in windows on the road, over eight fake-clock days with a skipped one, through the
// real scenes and the desktop advert stand-in (a 3 s advert that pays only when it runs to its
// end; closed early it pays nothing). A player past the first levels starts the game each day:
// the start-up chain offers the 30-day calendar by itself, the player claims it (plainly or
// doubled by an advert) and closes it, then closes by the back key whatever the chain opens
// next, and takes the 7-day tile from its entrance (with its advert double on some days). Each
// day's rewards are paid once, doubled only when the advert paid, and kept across a restart
// the same day, which offers nothing again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/desktop_advert_service.h"
#include "platform/ui/button.h"
#include "quests/sign_in/sign_in_window_ctr.h"
#include "quests/sign_in/sign_manager.h"
#include "tests/road/road_support.h"

namespace qvroad {
namespace {

struct Goods {
    int gold = 0, diamonds = 0, dmgStones = 0, hpStones = 0, effectStones = 0, lucky = 0, damage = 0, magic = 0;
    bool operator==(const Goods&) const = default;
};
void PrintTo(const Goods& g, std::ostream* os) {
    *os << "{gold " << g.gold << ", diamonds " << g.diamonds << ", stones " << g.dmgStones << "/" << g.hpStones << "/"
        << g.effectStones << ", potions " << g.lucky << "/" << g.damage << "/" << g.magic << "}";
}

Goods PlusCalendar(Goods g, int tile, int times) {
    SignControl::SignItemValue v = SignControl::RewardOf(tile);
    g.gold += v.coins * times;
    g.diamonds += v.gems * times;
    g.dmgStones += v.greenStone * times;
    g.hpStones += v.yellowStone * times;
    g.effectStones += v.purpleStone * times;
    g.lucky += v.luckMed * times;
    g.damage += v.powerMed * times;
    g.magic += v.magicMed * times;
    return g;
}
Goods PlusWeek(Goods g, int tile, int times) {
    SignInWindowCtr::Reward r = SignInWindowCtr::RewardOf(tile);
    g.gold += r.gold * times;
    g.diamonds += r.diamonds * times;
    g.lucky += r.luckyPotions * times;
    g.damage += r.damagePotions * times;
    g.magic += r.magicPotions * times;
    return g;
}

enum class Advert { none, pays, closedEarly };

struct SignInRoad : RoadTest {
    DesktopAdService* adverts = nullptr;

    void SetUp() override {
        RoadTest::SetUp();
        InstallAdverts();
    }
    void InstallAdverts() {
        auto desktop = std::make_unique<DesktopAdService>(3.0);
        adverts = desktop.get();
        AdService::Set(std::move(desktop));
    }
    static Goods Held() {
        const UserProfiles& p = Profile();
        return {p.gold,
                p.diamond,
                p.dmgStone,
                p.hpStone,
                p.effectStone,
                PlayerPrefs::GetInt("LuckyPotionAmount", 0),
                PlayerPrefs::GetInt("DamagePotionAmount", 0),
                PlayerPrefs::GetInt("MagicPotionAmount", 0)};
    }
    static SignManager* Calendar() { return SignManager::live.get(); }
    static SignInWindowCtr* Week() { return SignInWindowCtr::live.get(); }
    static bool Interactable(const Ref<qv::Button>& b) { return b && b->interactable && Shown(b->gameObject()); }

    // A new process on the given day of June 2026 at ten: the game started from its first
    // scene up to the menu, the start-up chain given its time.
    void StartOn(int date) {
        Restart();
        InstallAdverts();
        Clock::SetFake(DateTime::FromParts(2026, 6, date, 10, 0, 0));
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(2);
        menuStack = EscapeKeyCtr::Instance()->Count();
        Step(120);
    }
    // Whatever the chain opens after the calendar, closed by the back key as a player does.
    void CloseFurtherWindows() {
        for (int i = 0; i < 6; ++i) {
            Step(120);
            if (EscapeKeyCtr::Instance()->Count() <= menuStack) return;
            Input::FeedBack();
            Step(20);
        }
    }
    // The advert on screen: run to its end, or closed early by the player.
    void Watch(Advert a) {
        ASSERT_TRUE(adverts->AdvertShowing());
        if (a == Advert::closedEarly) {
            Step(60);
            adverts->Close();
        }
        for (int i = 0; i < 6 * 60 && adverts->AdvertShowing(); ++i) Step();
        // A closed advert's reward may still come a moment later: the buttons wait for it.
        Step(120);
    }
    int menuStack = 0;
};

TEST_F(SignInRoad, EightDaysOfStartUpWindowsPayEachDayOnceDoubledOnlyByAPaidAdvert) {
    ReturningPlayer();
    // Three levels won: the start-up windows are offered from now on.
    for (int l = 1; l <= 3; ++l) Profile().encodedLevelResult[size_t(l)] = '7';
    Profile().encodedLevelResult[4] = '0';
    Profile().curLevelIndex = 4;
    GameContext::Instance()->SaveAll();

    struct Day {
        int date;
        Advert calendar, week;
    } days[] = {
        {10, Advert::none, Advert::pays},        {11, Advert::pays, Advert::none},
        {12, Advert::closedEarly, Advert::closedEarly}, {14, Advert::none, Advert::none},  // the 13th skipped
        {15, Advert::pays, Advert::pays},        {16, Advert::none, Advert::none},
        {17, Advert::none, Advert::none},        {18, Advert::pays, Advert::none},  // the week starts again
    };
    int calendarTile = 0, weekTile = 0;
    for (const Day& d : days) {
        SCOPED_TRACE("June " + std::to_string(d.date));
        StartOn(d.date);

        // The calendar, offered by the chain with today's tile open.
        ASSERT_TRUE(Calendar());
        ASSERT_TRUE(Calendar()->Open()) << "the chain offers the day's calendar";
        EXPECT_EQ(SignManager::signDay, calendarTile);
        EXPECT_TRUE(Shown(Calendar()->signList[size_t(calendarTile)]->i_itemBackToday));
        if (d.date == 16) Capture("sign_in_calendar.png");
        Goods expected = Held();
        if (d.calendar != Advert::none) {
            ASSERT_TRUE(Press("SignAdsGetBtn"));
            EXPECT_FALSE(Calendar()->b_get->interactable) << "no plain claim while the advert plays";
            EXPECT_FALSE(Calendar()->b_adsGet->interactable);
            Watch(d.calendar);
        }
        if (d.calendar == Advert::pays) {
            expected = PlusCalendar(expected, calendarTile, 2);
        } else {
            EXPECT_TRUE(Interactable(Calendar()->b_get)) << "an advert that did not pay leaves the day open";
            ASSERT_TRUE(Press("SignGetBtn"));
            expected = PlusCalendar(expected, calendarTile, 1);
        }
        Step(60);
        EXPECT_EQ(Held(), expected);
        EXPECT_FALSE(Interactable(Calendar()->b_get));
        EXPECT_FALSE(Interactable(Calendar()->b_adsGet));
        ++calendarTile;
        ASSERT_TRUE(Press("SignCloseBtn"));
        EXPECT_FALSE(Calendar()->Open());
        CloseFurtherWindows();

        // The week, from its entrance on the chapter overview.
        ASSERT_TRUE(Press("SignInEntry"));
        ASSERT_TRUE(Week());
        ASSERT_TRUE(Shown(Week()->windowObjs));
        EXPECT_EQ(Week()->Tile(), weekTile);
        ASSERT_TRUE(Interactable(Week()->signInBtn));
        ASSERT_TRUE(Press("SignInBtn"));
        expected = PlusWeek(expected, weekTile, 1);
        EXPECT_FALSE(Interactable(Week()->signInBtn));
        if (d.week != Advert::none) {
            ASSERT_TRUE(Press("DoubleRwdBtn"));
            EXPECT_FALSE(Week()->doubleRwdBtn->interactable) << "inactive while the advert plays";
            Watch(d.week);
            if (d.week == Advert::pays) expected = PlusWeek(expected, weekTile, 1);
            Step(30);
            EXPECT_FALSE(Shown(Week()->windowObjs)) << "the advert took the window with it";
            if (d.week == Advert::pays) {
                EXPECT_FALSE(Shown(Week()->signInEntry)) << "both used today: the entrance goes";
            } else {
                ASSERT_TRUE(Press("SignInEntry"));
                EXPECT_TRUE(Interactable(Week()->doubleRwdBtn)) << "an advert that did not pay leaves the double";
            }
        }
        Step(60);
        EXPECT_EQ(Held(), expected);
        if (d.date == 16) Capture("sign_in_week.png");
        weekTile = (weekTile + 1) % SignInWindowCtr::kDays;
        if (Shown(Week()->windowObjs)) {
            ASSERT_TRUE(Press("SignInClose"));
        }
        Step(30);
        EXPECT_FALSE(Shown(Week()->windowObjs));

        // Back the same day: nothing offered, nothing open that was used, everything kept.
        StartOn(d.date);
        EXPECT_FALSE(Calendar()->Open()) << "the chain asks once a day";
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(SignManager::signDay, calendarTile);
        EXPECT_FALSE(Interactable(Calendar()->b_get));
        CloseFurtherWindows();
        if (d.week == Advert::pays) {
            EXPECT_FALSE(Shown(Week()->signInEntry)) << "both used today: the entrance stays away";
        } else {
            ASSERT_TRUE(Press("SignInEntry"));
            EXPECT_FALSE(Interactable(Week()->signInBtn));
            EXPECT_TRUE(Interactable(Week()->doubleRwdBtn));
            ASSERT_TRUE(Press("SignInClose"));
            Step(30);
        }
        EXPECT_EQ(Held(), expected);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("mSignDay", 0), 8);
    EXPECT_EQ(PlayerPrefs::GetInt(SignInWindowCtr::CurrentDayID, 0), 1) << "a new week's first tile";
}

}  // namespace
}  // namespace qvroad

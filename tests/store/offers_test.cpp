// The rotating offer's turns over fake-clock days, its stored end of turn (an older save's form
// kept, an unreadable one restarting the turn) and its countdown text.
#include <gtest/gtest.h>

#include <vector>

#include "core/time/game_time.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "store/offers/package_in_turn_mgr.h"
#include "tests/store/store_support.h"

namespace storetest {
namespace {
using qv::DateTime;
using qv::PlayerPrefs;

struct OffersTest : StoreTest {
    packageInTurnMgr* mgr = nullptr;
    // A player past the tutorial, unless the case says otherwise.
    void Make(bool tutorialDone = true) {
        // Written before the component exists, because the frame at the end of Make already runs a
        // tick that must find it.
        if (tutorialDone) PlayerPrefs::SetInt("Tutorial", 100);
        qv::GameObject* root = qv::GameObject::Create("offers");
        mgr = root->AddComponent<packageInTurnMgr>();
        auto entrance = [&](const char* name, qv::Ref<qv::Text>& countdown) {
            qv::GameObject* g = qv::GameObject::Create(name, root->transform());
            countdown = qv::GameObject::Create("countdown", g->transform())->AddComponent<qv::Text>();
            g->SetActive(false);
            return qv::Ref<qv::GameObject>(g);
        };
        mgr->newBie = entrance("newBie", mgr->NewBieWindowCountDownText);
        mgr->Lightning = entrance("Lightning", mgr->lightningWindowCoutDownText);
        mgr->resources = entrance("resources", mgr->ValueableCountDownText);
        Frames(1);  // its start: the first tick at once
    }
    // The one entrance shown, as its index; -1 for none or more than one.
    int Shown() const {
        // The order must match the manager's kNewbie, kThunder and kValue, since cases compare the
        // returned index with those constants and with plain 0, 1 and 2.
        const qv::GameObject* e[] = {mgr->newBie.get(), mgr->Lightning.get(), mgr->resources.get()};
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (e[i]->activeSelf()) {
                if (shown >= 0) return -1;
                shown = i;
            }
        return shown;
    }
    std::string Countdown() const {
        const qv::Ref<qv::Text>* t[] = {&mgr->NewBieWindowCountDownText, &mgr->lightningWindowCoutDownText,
                                        &mgr->ValueableCountDownText};
        // With no single entrance shown the text is empty, so an expected countdown fails too
        // instead of being read from the wrong window.
        const int i = Shown();
        return i < 0 ? std::string() : (*t[i])->text;
    }
    // A day and a second later, then the tick that sees it.
    void NextDay() {
        // A turn lasts 86400 seconds; the extra second puts the clock past its end rather than on
        // it.
        qv::Clock::Advance(86401);
        mgr->UpdagePackageShowingCycle();
        mgr->UpdagePackageShowingCycle();
    }
};

TEST_F(OffersTest, NoEntranceShowsWhileTheTutorialLeadsThePlayer) {
    Make(false);
    ASSERT_TRUE(packageInTurnMgr::HeldByTutorial());
    EXPECT_EQ(Shown(), -1);
    mgr->OpenNewBiePackage();  // nothing to open over the tutorial
    PlayerPrefs::SetInt("Tutorial", 100);
    // The manager is not rebuilt: a tick after the pref changes has to be enough to release the
    // offers.
    mgr->UpdagePackageShowingCycle();
    EXPECT_EQ(Shown(), packageInTurnMgr::kNewbie);
}

struct TurnCase {
    const char* name;
    bool lightningOwned;
    bool newbieBought;
    std::vector<int> days;  // the offer shown on each day, from the first
};
struct TurnTest : OffersTest, ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TheOffersTakeTheirTurnsDayByDay) {
    const TurnCase& c = GetParam();
    // Both marks go in before Make, whose first tick already chooses an offer.
    Profile().leidianUnlock = c.lightningOwned ? 1 : 0;
    if (c.newbieBought) Records().isNovicePackSold = 1;
    Make();
    mgr->UpdagePackageShowingCycle();
    std::vector<int> seen = {Shown()};
    for (size_t d = 1; d < c.days.size(); ++d) {
        NextDay();
        seen.push_back(Shown());
        // A new turn starts with a full day, and the text runs one second behind the time left, so
        // 86400 seconds read as 23:59:59. This holds too when an offer follows itself, as 2 does
        // once lightning is owned.
        EXPECT_EQ(Countdown(), "23:59:59") << "day " << d;
    }
    EXPECT_EQ(seen, c.days);
}

INSTANTIATE_TEST_SUITE_P(
    Rotation, TurnTest,
    ::testing::Values(TurnCase{"NewPlayer", false, false, {0, 1, 2, 1, 2}},
                      TurnCase{"LightningOwned", true, false, {0, 2, 2, 2}},
                      TurnCase{"NewbieBought", false, true, {1, 2, 1}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(OffersTest, ANewPlayerSeesTheNewbiePackForAFullDayThenNeverAgain) {
    Make();
    EXPECT_EQ(Shown(), packageInTurnMgr::kNewbie);
    EXPECT_EQ(Countdown(), "23:59:59");
    EXPECT_FALSE(packageInTurnMgr::IsNewbiePackShowedOnce());
    NextDay();
    EXPECT_TRUE(packageInTurnMgr::IsNewbiePackShowedOnce());
    EXPECT_EQ(Shown(), packageInTurnMgr::kThunder);
    EXPECT_TRUE(packageInTurnMgr::ThunderPackDue());
    // Bought in the store meanwhile: the next tick moves on, with a fresh day.
    Buy(StoreConfig::kThunderProductId, "thunder-1");
    // False before any tick has run: the purchase alone settles it, and the ticks below then move
    // the entrance on.
    EXPECT_FALSE(packageInTurnMgr::ThunderPackDue());
    mgr->UpdagePackageShowingCycle();
    mgr->UpdagePackageShowingCycle();
    EXPECT_EQ(Shown(), packageInTurnMgr::kValue);
    EXPECT_EQ(Countdown(), "23:59:59");
}

TEST_F(OffersTest, AnUnreadableEndOfTurnRestartsTheTurn) {
    // The stored pack index is readable while the date is not, so the value offer stays and gets a
    // new day instead of the rotation starting over at the newbie pack.
    PlayerPrefs::SetString(packageInTurnMgr::kDueKey, "11.06.2026 10:00");
    PlayerPrefs::SetInt(packageInTurnMgr::kCurrentPackKey, packageInTurnMgr::kValue);
    Make();
    EXPECT_EQ(Shown(), packageInTurnMgr::kValue);
    EXPECT_EQ(Countdown(), "23:59:59");
    EXPECT_EQ(PlayerPrefs::GetString(packageInTurnMgr::kDueKey), qv::Clock::Now().AddDays(1).ToString());
}

TEST_F(OffersTest, AnOlderSavesEndOfTurnIsKept) {
    // From 10:00 to 22:00 is 43200 seconds, shown one second lower as 11:59:59; a restarted turn
    // would read 23:59:59.
    PlayerPrefs::SetString(packageInTurnMgr::kDueKey, "2026/06/10 22:00:00");  // the sandbox's clock is 10:00
    PlayerPrefs::SetInt(packageInTurnMgr::kCurrentPackKey, packageInTurnMgr::kValue);
    Make();
    EXPECT_EQ(Countdown(), "11:59:59");
}

TEST_F(OffersTest, AClockSetBackShowsTheWholeDaysLeft) {
    Make();
    // The turn ends a day after the old time, so going back two days leaves three: 259200 seconds,
    // less one, read as 2d 23:59:59. The turn is not restarted.
    qv::Clock::Advance(-2 * 86400);
    mgr->UpdagePackageShowingCycle();
    EXPECT_EQ(Shown(), packageInTurnMgr::kNewbie);
    EXPECT_EQ(Countdown(), "2d 23:59:59");
}

TEST(OfferCountdown, WholeDaysShowWhenMoreThanADayIsLeft) {
    // The text is worked out from one second less than is left, but not below zero: 3661 gives
    // 3660, or 01:01:00, while 86401 gives exactly one day and so needs the day part.
    struct {
        double seconds;
        const char* shown;
    } cases[] = {{86400, "23:59:59"}, {1, "00:00:00"}, {3661, "01:01:00"}, {0, "00:00:00"},
                 {86400 * 3 + 5 * 3600, "3d 04:59:59"}, {86401, "1d 00:00:00"}};
    for (const auto& c : cases) {
        char out[48];
        packageInTurnMgr::FormatLeft(TimeSpan::FromSeconds(c.seconds), "{0}d", out, sizeof out);
        EXPECT_STREQ(out, c.shown) << c.seconds;
    }
    char out[48];
    packageInTurnMgr::FormatLeft(TimeSpan::FromSeconds(86400 * 2 + 1), "{0}天", out, sizeof out);
    EXPECT_STREQ(out, "2天 00:00:00");
}

}  // namespace
}  // namespace storetest

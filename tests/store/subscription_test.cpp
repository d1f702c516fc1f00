// The VIP plans' grant and the daily bonus's calendar days, through the host's purchase
// results as the game gets them.
#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/prefs/player_prefs.h"
#include "store/subscription_mgr.h"
#include "store/vip_daily_bonus_panel_ctrl.h"
#include "tests/store/store_support.h"

namespace storetest {
namespace {

// One plan purchase: the stamina and isSubscribed flag set before it, and the stamina expected
// after. Below gains 10, from 25 to 35; AtTheCap already has 30 and gains nothing; Renewal stays
// at 25 because its flag was 1 beforehand.
struct JoinCase {
    const char* name;
    int stamina;
    int subscribed;
    int staminaAfter;
};

struct JoinTest : StoreTest, ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinTest, APlanGivesTheCapAndStaminaOnlyOnJoiningBelowThirty) {
    const JoinCase& c = GetParam();
    Profile().stamina = c.stamina;
    Profile().isSubscribed = c.subscribed;
    const int removeAd = Profile().removeAd;
    Buy(SubscriptionMgr::sub1month, "vip-1");
    EXPECT_EQ(Profile().stamina, c.staminaAfter);
    EXPECT_EQ(Profile().isSubscribed, 1);
    EXPECT_EQ(Profile().removeAd, removeAd + 1);
    EXPECT_EQ(GameContext::instance->MAX_STAMINA, GameContext::VIP_MAX_STAMINA);
    // The repeat carries the same order id. With isSubscribed at 1 by now, a second grant would
    // leave stamina alone as a renewal does, so removeAd, which rises on a renewal too, is the
    // value that would show it.
    Deliver(SubscriptionMgr::sub1month, "vip-1");  // delivered again: nothing more
    EXPECT_EQ(Profile().stamina, c.staminaAfter);
    EXPECT_EQ(Profile().removeAd, removeAd + 1);
}

INSTANTIATE_TEST_SUITE_P(Plans, JoinTest,
                         ::testing::Values(JoinCase{"Below", 25, 0, 35}, JoinCase{"AtTheCap", 30, 0, 30},
                                           JoinCase{"Renewal", 25, 1, 25}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(StoreTest, AnIdThatOnlyContainsVipIsNoPlanAndGrantsNothing) {
    EXPECT_FALSE(Store()->SendBuyRequest("quorvel.vip999.free"));
    // Delivered although the request was refused, so the handling of the answer is tested apart
    // from the check on the request.
    Deliver("quorvel.vip999.free", "fake-1");
    EXPECT_EQ(Profile().isSubscribed, 0);
}

TEST_F(StoreTest, ARenewalRunsFromTheEndStillToCome) {
    Buy(SubscriptionMgr::sub1week, "w-1");
    const std::string firstEnd = Records().subscriptionEnd;
    // A new order id, since a repeated one grants nothing. A week counted from this purchase would
    // end at about firstEnd; counted from firstEnd it ends 7 * 86400 seconds later.
    Buy(SubscriptionMgr::sub1week, "w-2");
    auto a = qv::DateTime::Parse(firstEnd), b = qv::DateTime::Parse(Records().subscriptionEnd);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->SecondsSince(*a), 7 * 86400.0, 1);
}

TEST_F(StoreTest, TheVipGoldFactor) {
    Profile().isSubscribed = 1;
    // A fifth more, with the fraction dropped: 33 * 1.2 is 39.6 and pays 39.
    for (auto [gold, paid] : {std::pair{100, 120}, {25, 30}, {33, 39}, {0, 0}})
        EXPECT_EQ(SubscriptionMgr::CalculateVIPGoldReward(gold), paid) << gold;
    Profile().isSubscribed = 0;
    EXPECT_EQ(SubscriptionMgr::CalculateVIPGoldReward(33), 33);
}

struct DayCase {
    const char* name;
    qv::DateTime collected, now;
    bool due;
};
struct BonusDayTest : StoreTest, ::testing::WithParamInterface<DayCase> {};

TEST_P(BonusDayTest, TheBonusIsDueOncePerCalendarDay) {
    const DayCase& c = GetParam();
    Profile().isSubscribed = 1;
    qv::Clock::SetFake(c.collected);
    // Today() follows the clock, so the key has to be written between the two SetFake calls to
    // hold the day of collection.
    qv::PlayerPrefs::SetInt(VIPDailyBonusPanelCtrl::kLastDayKey, VIPDailyBonusPanelCtrl::Today());
    qv::Clock::SetFake(c.now);
    EXPECT_EQ(VIPDailyBonusPanelCtrl::CheckBonusCondition(), c.due);
    Profile().isSubscribed = 0;
    EXPECT_FALSE(VIPDailyBonusPanelCtrl::CheckBonusCondition());
}

using qv::DateTime;
// Dates decide, not elapsed time: 15 hours within one day are not enough, one hour across New Year
// is, and the same day and month a year later counts as a new day.
INSTANTIATE_TEST_SUITE_P(
    Days, BonusDayTest,
    ::testing::Values(DayCase{"SameDay", DateTime::FromParts(2026, 3, 10, 8), DateTime::FromParts(2026, 3, 10, 23), false},
                      DayCase{"NewYear", DateTime::FromParts(2026, 12, 31, 23), DateTime::FromParts(2027, 1, 1, 0), true},
                      DayCase{"SameDateAYearLater", DateTime::FromParts(2026, 3, 10, 8),
                              DateTime::FromParts(2027, 3, 10, 8), true}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace storetest

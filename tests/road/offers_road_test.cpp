// The offers on the road. The piggy bank: a player whose bank holds 60 diamonds after four
// wins sees its icon on the menu, opens the panel (closed by its button and by the back key
// alike), breaks the bank through the sandbox billing, is paid once (the same result again
// pays nothing) and keeps the diamonds across a restart. The VIP window: a weekly plan bought
// in the sandbox, its stamina and cap, the daily bonus once a day, the host's expiry ending it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/piggy_bank_icon.h"
#include "store/piggy_panel.h"
#include "store/purchase_ledger.h"
#include "store/sub_scription_window_ctr.h"
#include "store/subscription_mgr.h"
#include "store/vip_daily_bonus_panel_ctrl.h"
#include "store/store_config.h"
#include "tests/road/road_support.h"

namespace qvroad {
namespace {

void SandboxStore(DesktopHostOptions::Purchase o) {
    DesktopHostOptions opt;
    opt.purchase = o;
    Host::Set(std::make_unique<DesktopHost>(opt));
}

GameObject* Icon() {
    PiggyBankIcon* i = FindObjectOfType<PiggyBankIcon>(true);
    return i ? i->gameObject() : nullptr;
}

TEST_F(RoadTest, APiggyBankOfSixtyIsBrokenByOnePurchaseAndPaysOnce) {
    ReturningPlayer();
    // Eight levels won, the bank started at the fifth and fed by the next three.
    UserProfiles& p = Profile();
    p.curLevelIndex = 8;
    for (int i = 0; i < 8; ++i) p.encodedLevelResult[size_t(i)] = '7';
    p.piggyBankGem = 60;
    GameContext::Instance()->SaveAll();
    Restart();
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneRenderer::ClearPlaceholders();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(100);  // the start-up chain offers its window after 1.5 s: a player closes it
    CloseTheStartUpWindow();
    Step(120);
    const int diamonds = Profile().diamond;
    ASSERT_EQ(Profile().piggyBankGem, 60);
    ASSERT_TRUE(Shown(Icon()));

    // Opened and closed by its button, then by the back key: the same either way.
    PiggyPanel* panel = PiggyPanel::Instance.get();
    ASSERT_NE(panel, nullptr);
    const int stack = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(Press("piggybankicon"));
    Step(10);
    ASSERT_TRUE(Shown(panel->gameObject()));
    EXPECT_EQ(panel->gemText->text, "60 diamonds");
    EXPECT_EQ(panel->percentText->text, "60%");
    EXPECT_TRUE(panel->buyButton->interactable);
    Capture("road_piggy_panel.png");
    ASSERT_TRUE(Press("PiggyClose"));
    Step(5);
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack);
    ASSERT_TRUE(Press("piggybankicon"));
    Step(5);
    Input::FeedBack();
    Step(5);
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack);

    // Broken open: every gem paid, the bank and its icon gone.
    ASSERT_TRUE(Press("piggybankicon"));
    Step(5);
    ASSERT_TRUE(Press("PiggyPayment"));
    Step(10);
    EXPECT_EQ(Profile().diamond, diamonds + 60);
    EXPECT_EQ(Profile().piggyBankGem, -1);
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_FALSE(Shown(Icon()));
    Capture("road_piggy_broken.png");

    // The same result again, and a late one for a bank that no longer exists: nothing.
    StoreProfile& store = GameContext::Instance()->storeProfiles;
    ASSERT_EQ(PurchaseLedger::GrantedCount(store), 1);
    HostSendMessage(host::kContextObject, host::kOnBuyComplete,
                    R"({"productId":"quorvel.1.99.goldpig","receipt":"","signature":"","orderId":")" +
                        store.grantedOrders + "\"}");
    Step(5);
    EXPECT_EQ(Profile().diamond, diamonds + 60);
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());

    Restart();
    EXPECT_EQ(Profile().diamond, diamonds + 60);
    EXPECT_EQ(Profile().piggyBankGem, -1);
}

TEST_F(RoadTest, AWeeklyVipPlanRaisesTheCapPaysTheBonusOnceADayAndEndsWithItsExpiry) {
    ReturningPlayer();
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneRenderer::ClearPlaceholders();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(100);  // the start-up chain offers its window after 1.5 s: a player closes it
    CloseTheStartUpWindow();
    Step(120);
    GameContext& gc = *GameContext::Instance();
    const int stamina = Profile().stamina, gold = Profile().gold, diamonds = Profile().diamond;
    ASSERT_LT(stamina, GameContext::VIP_MAX_STAMINA);
    SubScriptionWindowCtr* window = SubScriptionWindowCtr::instance.get();
    ASSERT_NE(window, nullptr);

    // Opened and closed by its button and by the back key: the same either way.
    const int stack = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(Press("VipBtn"));
    Step(5);
    ASSERT_TRUE(Shown(window->gameObject()));
    Capture("road_vip_plans.png");
    ASSERT_TRUE(Press("SubCloseBtn"));
    Step(5);
    EXPECT_FALSE(Shown(window->gameObject()));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack);
    ASSERT_TRUE(Press("VipBtn"));
    Step(5);
    Input::FeedBack();
    Step(5);
    EXPECT_FALSE(Shown(window->gameObject()));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack);

    // Bought: 10 stamina, the cap of 30, the subscriber view with the bonus due.
    ASSERT_TRUE(Press("VipBtn"));
    Step(5);
    ASSERT_TRUE(Press("WeekBtn"));
    Step(10);
    EXPECT_EQ(Profile().isSubscribed, 1);
    EXPECT_EQ(Profile().stamina, stamina + SubscriptionMgr::kJoinStamina);
    EXPECT_EQ(gc.MAX_STAMINA, GameContext::VIP_MAX_STAMINA);
    EXPECT_EQ(SubscriptionMgr::CalculateVIPGoldReward(33), 39);
    EXPECT_TRUE(Shown(window->VipGetGO.get()));
    EXPECT_FALSE(Shown(window->SubGo.get()));
    Step(30);
    // The purchase pop-up, when one came, is tapped away.
    Press("PurchaseSuccessClose");
    Step(20);
    Capture("road_vip_subscriber.png");

    // The bonus: paid once today, whatever the taps.
    ASSERT_TRUE(Press("GetVipBtn"));
    Step(5);
    EXPECT_EQ(Profile().gold, gold + VIPDailyBonusPanelCtrl::kGold);
    EXPECT_EQ(Profile().diamond, diamonds + VIPDailyBonusPanelCtrl::kDiamond);
    EXPECT_FALSE(Press("GetVipBtn"));
    window->bonus->HandOutBonus();
    EXPECT_EQ(Profile().gold, gold + VIPDailyBonusPanelCtrl::kGold);
    Capture("road_vip_collected.png");

    // The next day, after a restart: subscribed still, the bonus due again.
    Restart();
    Clock::Advance(86400);
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(100);  // the start-up chain offers its window after 1.5 s: a player closes it
    CloseTheStartUpWindow();
    Step(60);
    EXPECT_EQ(Profile().isSubscribed, 1);
    EXPECT_EQ(GameContext::Instance()->MAX_STAMINA, GameContext::VIP_MAX_STAMINA);
    ASSERT_TRUE(Press("VipBtn"));
    Step(5);
    ASSERT_TRUE(Press("GetVipBtn"));
    Step(5);
    EXPECT_EQ(Profile().gold, gold + 2 * VIPDailyBonusPanelCtrl::kGold);

    // The host says the plan expired: VIP off, the cap back to 20, the plans shown again.
    HostSendMessage(host::kContextObject, host::kOnSubscriptionEnded, "expired");
    Step(5);
    EXPECT_EQ(Profile().isSubscribed, 0);
    EXPECT_EQ(GameContext::Instance()->MAX_STAMINA, GameContext::DEFAULT_MAX_STAMINA);
    EXPECT_TRUE(Shown(SubScriptionWindowCtr::instance->SubGo.get()));
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());
    Restart();
    EXPECT_EQ(Profile().isSubscribed, 0);
    EXPECT_EQ(Profile().gold, gold + 2 * VIPDailyBonusPanelCtrl::kGold);
}

// A weekly plan does not last for life: a start after its end turns VIP off.
TEST_F(RoadTest, AWeeklyPlanEndsAtTheFirstStartAfterItsWeek) {
    ReturningPlayer();
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(100);  // the start-up chain offers its window after 1.5 s: a player closes it
    CloseTheStartUpWindow();
    Step(60);
    ASSERT_TRUE(Press("VipBtn"));
    ASSERT_TRUE(Press("WeekBtn"));
    Step(10);
    ASSERT_EQ(Profile().isSubscribed, 1);
    Restart();
    Clock::Advance(6 * 86400);
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(100);  // the start-up chain offers its window after 1.5 s: a player closes it
    CloseTheStartUpWindow();
    Step(30);
    EXPECT_EQ(Profile().isSubscribed, 1);
    Restart();
    Clock::Advance(2 * 86400);
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(100);  // the start-up chain offers its window after 1.5 s: a player closes it
    CloseTheStartUpWindow();
    Step(30);
    EXPECT_EQ(Profile().isSubscribed, 0);
    EXPECT_EQ(GameContext::Instance()->MAX_STAMINA, GameContext::DEFAULT_MAX_STAMINA);
}

}  // namespace
}  // namespace qvroad

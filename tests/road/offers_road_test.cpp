// The offers on the road. The piggy bank: a player whose bank holds 60 diamonds after four
// wins sees its icon on the menu, opens the panel (closed by its button and by the back key
// alike), breaks the bank through the sandbox billing, is paid once (the same result again
// pays nothing) and keeps the diamonds across a restart. The VIP window: a weekly plan bought
// in the sandbox, its stamina and cap, the daily bonus once a day, the host's expiry ending it.
// The rotating offer: its slot turning over three fake-clock days with each window opened and
// closed by its button and by the back key, the thunder pack bought once. The start-up chain:
// the windows it opens, in order, over days, for a player with and without VIP.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "menu/heroes/hero_roster.h"
#include "menu/startup/pop_window_manager.h"
#include "quests/sign_in/sign_manager.h"
#include "store/offers/offer_windows.h"
#include "store/offers/package_in_turn_mgr.h"
#include "store/piggy_bank_icon.h"
#include "store/purchase_popups.h"
#include "store/piggy_panel.h"
#include "store/purchase_ledger.h"
#include "store/purchase_list_control.h"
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

// The windows of the offer slot and the start-up chain, by what is on screen.
struct Windows {
    static std::string Open() {
        std::string open;
        auto add = [&](bool on, const char* name) {
            if (!on) return;
            if (!open.empty()) open += "+";
            open += name;
        };
        SignManager* sign = FindObjectOfType<SignManager>(true);
        add(sign && sign->Open(), "sign");
        SubScriptionWindowCtr* vip = SubScriptionWindowCtr::instance.get();
        add(vip && vip->gameObject()->activeInHierarchy(), "vip");
        packageInTurnMgr* offers = packageInTurnMgr::Instance.get();
        add(offers && offers->LightningOpen(), "thunder");
        PiggyPanel* piggy = PiggyPanel::Instance.get();
        add(piggy && piggy->gameObject()->activeInHierarchy(), "piggy");
        for (OfferPackWindow* w : FindObjectsOfType<OfferPackWindow>(true))
            add(w->IsOpen(), dynamic_cast<XinShouLiBaoPanelCtrl*>(w) ? "newbie" : "value");
        return open;
    }
    // The entrance the slot shows (on the chapter overview): its name, or "" for none or several.
    static std::string Entrance() {
        packageInTurnMgr* m = packageInTurnMgr::Instance.get();
        if (!m) return {};
        std::string shown;
        int n = 0;
        for (GameObject* e : {m->newBie.get(), m->Lightning.get(), m->resources.get()})
            if (e && e->activeSelf()) {
                shown = e->name;
                ++n;
            }
        return n == 1 ? shown : std::string();
    }
};

// A player who starts the menu: the start-up chain's wait, and the offer slot's first ticks.
void EnterMenu(RoadTest& t) {
    SandboxStore(DesktopHostOptions::Purchase::Buy);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RoadTest::RunUntilScene("chooseLevelnewscene"));
    RoadTest::Step(100);
}

// The same, and the window the start-up chain offers closed as a player would.
void EnterMenuPastTheChain(RoadTest& t) {
    EnterMenu(t);
    t.CloseTheStartUpWindow();
}

// Closed by its button and by the back key alike: the window goes, its back-key action too.
void OpenAndCloseBothWays(RoadTest& t, const std::string& entrance, const std::string& window,
                          const std::string& closeButton, const std::string& capture) {
    const int stack = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(Press(entrance)) << entrance;
    RoadTest::Step(30);  // its opening
    ASSERT_EQ(Windows::Open(), window);
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack + 1) << window;
    t.Capture(capture);
    // The menu behind it is dimmed and takes no touch: a tap on the settings gear opens nothing.
    ASSERT_TRUE(Press("Setting"));
    RoadTest::Step(30);
    EXPECT_EQ(Windows::Open(), window) << "a tap behind " << window;
    ASSERT_TRUE(Press(closeButton)) << closeButton;
    RoadTest::Step(30);
    EXPECT_EQ(Windows::Open(), "") << window << " by its button";
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack) << window << " by its button";
    ASSERT_TRUE(Press(entrance));
    RoadTest::Step(5);
    ASSERT_EQ(Windows::Open(), window);
    Input::FeedBack();
    RoadTest::Step(30);
    EXPECT_EQ(Windows::Open(), "") << window << " by the back key";
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), stack) << window << " by the back key";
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
    SceneRenderer::ClearPlaceholders();
    EnterMenuPastTheChain(*this);
    Step(120);
    const int diamonds = Profile().diamond;
    ASSERT_EQ(Profile().piggyBankGem, 60);
    ASSERT_TRUE(Shown(Icon()));

    // Opened and closed by its button, then by the back key: the same either way.
    PiggyPanel* panel = PiggyPanel::Instance.get();
    ASSERT_NE(panel, nullptr);
    OpenAndCloseBothWays(*this, "piggybankicon", "piggy", "PiggyClose", "road_piggy_panel.png");

    // Broken open: every gem paid, the bank and its icon gone.
    ASSERT_TRUE(Press("piggybankicon"));
    Step(10);
    ASSERT_TRUE(Shown(panel->gameObject()));
    EXPECT_EQ(panel->gemText->text, "60 diamonds");
    // The store's own price, which came after the menu was built.
    EXPECT_EQ(panel->priceText->text, PurchaseListControl::PriceOr(StoreConfig::kPiggyProductId, "none"));
    EXPECT_NE(panel->priceText->text, "$1.99");
    EXPECT_EQ(panel->percentText->text, "60%");
    EXPECT_TRUE(panel->buyButton->interactable);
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
    SceneRenderer::ClearPlaceholders();
    EnterMenuPastTheChain(*this);
    Step(120);
    GameContext& gc = *GameContext::Instance();
    const int stamina = Profile().stamina, gold = Profile().gold, diamonds = Profile().diamond;
    ASSERT_LT(stamina, GameContext::VIP_MAX_STAMINA);
    SubScriptionWindowCtr* window = SubScriptionWindowCtr::instance.get();
    ASSERT_NE(window, nullptr);

    // Opened and closed by its button and by the back key: the same either way.
    OpenAndCloseBothWays(*this, "VipBtn", "vip", "SubCloseBtn", "road_vip_plans.png");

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
    EnterMenuPastTheChain(*this);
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
    EnterMenuPastTheChain(*this);
    Step(60);
    ASSERT_TRUE(Press("VipBtn"));
    ASSERT_TRUE(Press("WeekBtn"));
    Step(10);
    ASSERT_EQ(Profile().isSubscribed, 1);
    Restart();
    Clock::Advance(6 * 86400);
    EnterMenuPastTheChain(*this);
    Step(30);
    EXPECT_EQ(Profile().isSubscribed, 1);
    Restart();
    Clock::Advance(2 * 86400);
    EnterMenuPastTheChain(*this);
    Step(30);
    EXPECT_EQ(Profile().isSubscribed, 0);
    EXPECT_EQ(GameContext::Instance()->MAX_STAMINA, GameContext::DEFAULT_MAX_STAMINA);
}

// A control's box on the screen (the lower-left and upper-right of its world corners).
std::pair<Vector3, Vector3> BoxOf(const char* name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_TRUE(g && g->activeInHierarchy()) << name << " is not on screen";
    auto* rt = g ? dynamic_cast<RectTransform*>(g->transform()) : nullptr;
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0], c[2]};
}

TEST_F(RoadTest, TheChapterOverviewsControlsLieSideBySideNeverOverEachOther) {
    ReturningPlayer();
    EnterMenu(*this);
    const char* const controls[] = {"TotalStars", "VipBtn",  "Setting",   "SignInEntry",
                                    "SignCalendarEntry", "TujianEntry", "newBie", "ChapterEnterMapBtn"};
    for (size_t i = 0; i < std::size(controls); ++i)
        for (size_t j = i + 1; j < std::size(controls); ++j) {
            auto [a0, a1] = BoxOf(controls[i]);
            auto [b0, b1] = BoxOf(controls[j]);
            const bool apart = a1.x <= b0.x || b1.x <= a0.x || a1.y <= b0.y || b1.y <= a0.y;
            EXPECT_TRUE(apart) << controls[i] << " lies over " << controls[j];
        }
}

TEST_F(RoadTest, TheOfferSlotTurnsOverThreeDaysWithEachWindowClosedBothWays) {
    ReturningPlayer();
    SceneRenderer::ClearPlaceholders();
    EnterMenu(*this);
    // Day one: the newbie pack, a full day on its clock.
    ASSERT_EQ(Windows::Entrance(), "newBie");
    EXPECT_EQ(packageInTurnMgr::Instance->NewBieWindowCountDownText->text.substr(0, 5), "23:59");
    Capture("road_offer_slot.png");
    OpenAndCloseBothWays(*this, "newBie", "newbie", "NewBieClose", "road_offer_newbie.png");

    // Day two: its turn over for good, the thunder pack.
    Clock::Advance(86400);
    Step(70);
    ASSERT_EQ(Windows::Entrance(), "Lightning");
    EXPECT_EQ(PlayerPrefs::GetInt(packageInTurnMgr::kNewbieShowedKey), 1);
    OpenAndCloseBothWays(*this, "Lightning", "thunder", "LightningClose", "road_offer_thunder.png");
    EXPECT_EQ(packageInTurnMgr::Instance->lightningWindowCoutDownText->text.substr(0, 2), "23");

    // Day three, after a restart: the extra-value pack.
    Restart();
    Clock::Advance(86400);
    EnterMenu(*this);
    ASSERT_EQ(Windows::Entrance(), "resources");
    OpenAndCloseBothWays(*this, "resources", "value", "ValueableClose", "road_offer_value.png");
    EXPECT_THAT(SceneRenderer::PlaceholdersDrawn(), ::testing::IsEmpty());
}

TEST_F(RoadTest, TheThunderPackIsBoughtOnceAndPaysWithItsPurchase) {
    ReturningPlayer();
    PlayerPrefs::SetInt(packageInTurnMgr::kNewbieShowedKey, 1);  // the newbie pack had its day
    EnterMenu(*this);
    ASSERT_EQ(Windows::Entrance(), "Lightning");
    const int gold = Profile().gold, diamonds = Profile().diamond;
    ASSERT_EQ(Profile().leidianUnlock, 0);
    // The hero page seen before: its lightning card locked.
    ASSERT_TRUE(Press("CharacterBtn"));
    Step(10);
    RoleCtr* card = RolesManager::Instance ? RolesManager::Instance->Role(LEI_DIAN) : nullptr;
    ASSERT_TRUE(card && card->blackShadow);
    ASSERT_TRUE(card->blackShadow->activeSelf());
    ASSERT_TRUE(Press("BattleBtn"));
    Step(10);
    ASSERT_TRUE(Press("Lightning"));
    Step(5);
    ASSERT_TRUE(Press("LightningBuy"));
    Step(70);  // the grant, then the slot's tick
    EXPECT_EQ(Profile().leidianUnlock, 1);
    EXPECT_EQ(Profile().gold, gold + 4000);
    EXPECT_EQ(Profile().diamond, diamonds + 50);
    EXPECT_EQ(Windows::Open(), "");
    EXPECT_EQ(Windows::Entrance(), "resources");
    EXPECT_FALSE(packageInTurnMgr::ThunderPackDue());
    EXPECT_FALSE(card->blackShadow->activeSelf()) << "the hero page shows the lightning hero owned";
    // The purchase pop-up, with the hero, over the chapter overview.
    PurchaseSuccessPanel* pop = FindObjectOfType<PurchaseSuccessPanel>(true);
    ASSERT_TRUE(pop && pop->hero);
    EXPECT_TRUE(Shown(pop->hero.get()));
    Capture("road_offer_thunder_bought.png");
    ASSERT_TRUE(Press("PurchaseSuccessClose"));
    Step(10);

    // The same purchase message again pays nothing.
    StoreProfile& store = GameContext::Instance()->storeProfiles;
    ASSERT_EQ(PurchaseLedger::GrantedCount(store), 1);
    HostSendMessage(host::kContextObject, host::kOnBuyComplete,
                    R"({"productId":"quorvel.4.99.thunderpack","receipt":"","signature":"","orderId":")" +
                        store.grantedOrders + "\"}");
    Step(5);
    EXPECT_EQ(Profile().gold, gold + 4000);
    EXPECT_EQ(Profile().diamond, diamonds + 50);
    Restart();
    EXPECT_EQ(Profile().gold, gold + 4000);
    EXPECT_EQ(Profile().leidianUnlock, 1);
}

TEST_F(RoadTest, TheNewbieWindowBuysThroughTheStoresPackTileAndTheSlotMovesOn) {
    ReturningPlayer();
    EnterMenu(*this);
    ASSERT_EQ(Windows::Entrance(), "newBie");
    const int gold = Profile().gold;
    ASSERT_TRUE(Press("newBie"));
    Step(5);
    ASSERT_TRUE(Press("NewBieBuyEN"));
    Step(70);  // the sandbox's answer, then the slot's tick
    EXPECT_EQ(GameContext::Instance()->storeProfiles.isNovicePackSold, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(packageInTurnMgr::kNewbiePurchasedKey), 1);
    EXPECT_EQ(Profile().gold, gold + StoreConfig::Get()->novicePack199.goldReward);
    EXPECT_EQ(Windows::Open(), "");
    EXPECT_TRUE(Shown(GameUIController::Instance->store.storePanel.get())) << "bought on the store's pack tab";
    Capture("road_offer_newbie_bought.png");
    EXPECT_EQ(Windows::Entrance(), "Lightning") << "the next offer, with a fresh day";
    EXPECT_EQ(packageInTurnMgr::Instance->lightningWindowCoutDownText->text.substr(0, 5), "23:59");
}

// In Chinese the pack windows take their Chinese layout, whose buy button buys alike.
TEST_F(RoadTest, InChineseTheExtraValueWindowShowsItsChineseLayoutAndBuys) {
    ReturningPlayer();
    PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, 1);  // chosen in the settings
    PlayerPrefs::SetInt(packageInTurnMgr::kNewbieShowedKey, 1);
    PlayerPrefs::SetInt(packageInTurnMgr::kCurrentPackKey, packageInTurnMgr::kValue);
    EnterMenu(*this);
    ASSERT_EQ(int(LanguageIDRecord::LanguageID), 1);
    ASSERT_EQ(Windows::Entrance(), "resources");
    ASSERT_TRUE(Press("resources"));
    Step(30);
    ChaojiMofaLiBaoPanelCtr* w = FindObjectOfType<ChaojiMofaLiBaoPanelCtr>(true);
    ASSERT_TRUE(w && w->cnPanel && w->enPanel);
    EXPECT_TRUE(Shown(w->cnPanel.get()));
    EXPECT_FALSE(Shown(w->enPanel.get()));
    const int gold = Profile().gold;
    ASSERT_TRUE(Press("ValueableBuyCN"));
    Step(10);
    EXPECT_EQ(Profile().gold, gold + StoreConfig::Promise(StoreConfig::Get()->ExtraValuePack).gold);
    EXPECT_EQ(Profile().isInfinitePower, 1);
}

struct ChainDay {
    bool bonusByHandFirst;  // a subscriber quick to take the day's bonus before the chain asks
    std::vector<std::string> windows;  // the windows the chain opens, one after the other
};
struct ChainCase {
    const char* name;
    bool subscriber;
    std::vector<ChainDay> days;
};

struct ChainRoadTest : RoadTest, ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainRoadTest, TheStartUpChainOpensTheDueWindowsInOrderOnceADay) {
    const ChainCase& c = GetParam();
    ReturningPlayer();
    UserProfiles& p = Profile();
    p.curLevelIndex = 6;
    for (int i = 0; i < 6; ++i) p.encodedLevelResult[size_t(i)] = '7';
    if (c.subscriber) {
        p.isSubscribed = 1;
        GameContext::Instance()->storeProfiles.subscriptionEnd = Clock::Now().AddDays(30).ToString();
    }
    GameContext::Instance()->SaveAll();
    for (size_t day = 0; day < c.days.size(); ++day) {
        Restart();
        if (day > 0) Clock::Advance(86400);
        SandboxStore(DesktopHostOptions::Purchase::Buy);
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(10);
        if (c.days[day].bonusByHandFirst) {
            ASSERT_TRUE(Press("VipBtn"));
            ASSERT_TRUE(Press("GetVipBtn"));
            ASSERT_TRUE(Press("SubCloseBtn"));
        }
        Step(90);
        // Closed by the button and the back key in turn, starting the other way each day.
        bool byKey = day % 2 == 1;
        for (const std::string& expected : c.days[day].windows) {
            ASSERT_EQ(Windows::Open(), expected) << "day " << day + 1;
            if (expected == "vip" && c.subscriber) {
                ASSERT_TRUE(Press("GetVipBtn"));  // the subscriber takes the day's bonus
                Step(5);
            }
            if (byKey) Input::FeedBack();
            else Press(expected == "sign" ? "SignCloseBtn" : expected == "vip" ? "SubCloseBtn" : "LightningClose");
            byKey = !byKey;
            Step(30);
        }
        EXPECT_EQ(Windows::Open(), "") << "day " << day + 1;
    }
    // Back from a battle the same day: nothing again.
    Restart();
    EnterMenu(*this);
    EXPECT_EQ(Windows::Open(), "") << "the same day";
    // A calendar opened by hand leads nowhere.
    ASSERT_TRUE(Press("SignCalendarEntry"));
    Step(5);
    ASSERT_EQ(Windows::Open(), "sign");
    Input::FeedBack();
    Step(30);
    EXPECT_EQ(Windows::Open(), "");
}

// Day one shows the newbie pack, day two the thunder pack, day three the extra-value pack.
INSTANTIATE_TEST_SUITE_P(
    Players, ChainRoadTest,
    ::testing::Values(ChainCase{"NoSubscriber", false,
                                {{false, {"sign", "vip"}}, {false, {"sign", "vip", "thunder"}}, {false, {"sign", "vip"}}}},
                      ChainCase{"Subscriber", true,
                                {{false, {"sign", "vip"}}, {true, {"sign", "thunder"}}, {false, {"sign", "vip"}}}}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qvroad

// The purchase road below the screens: requests, the host's results, the grants and what
// is kept of them, the sandbox store's answers, and diamond spending.
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "store/offers/package_in_turn_mgr.h"
#include "store/player_purchase.h"
#include "store/purchase_popups.h"
#include "store/piggy_panel.h"
#include "store_support.h"

namespace {
using namespace storetest;
using qv::Log;
using qv::LogLevel;

// The balances and marks a purchase may change.
struct Wallet {
    int gold, diamond, stamina, magicStone, bookPage, hpStone, dmgStone, effectStone, removeAd;
    std::string orders;
    static Wallet Now() {
        const UserProfiles& p = StoreTest::Profile();
        // The values are matched to the fields by position, and the first nine are all ints, so a
        // swapped pair would still compile. Keep this list in the order of the declaration.
        return {p.gold,     p.diamond,  p.stamina,     p.magicStone, p.bookPage,
                p.hpStone,  p.dmgStone, p.effectStone, p.removeAd,   StoreTest::Records().grantedOrders};
    }
    // Compares every field, the list of granted orders included, so a result that paid nothing but
    // was still written down as granted also counts as a change.
    bool operator==(const Wallet&) const = default;
};

TEST_F(StoreTest, TheShippedCatalogueBuildsTheThreeListsOfThePage) {
    StoreLists lists = Store()->GetStoreUIData();
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 4u);
    ASSERT_EQ(lists[1].size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // The four packs of a kind are taken to have consecutive GoodsId values in the order the
        // page lists them; an id put between them would break this count.
        EXPECT_EQ(lists[0][size_t(k)].pack.Goods(), GoodsId(int(GoodsId::GoldPack199) + k));
        EXPECT_EQ(lists[1][size_t(k)].pack.Goods(), GoodsId(int(GoodsId::diamondPack199) + k));
        EXPECT_TRUE(lists[1][size_t(k)].isDouble);
    }
    std::vector<GoodsId> packs;
    for (const auto& r : lists[2]) packs.push_back(r.pack.Goods());
    EXPECT_THAT(packs, ::testing::ElementsAre(GoodsId::NovicePack199, GoodsId::ExtraValuePack2999, GoodsId::skillPack199,
                                              GoodsId::Stamina699, GoodsId::GrowPack999, GoodsId::LuxuryPack1699));
    // The luxury pack waits for the newbie pack.
    EXPECT_FALSE(lists[2][0].isDisable);
    EXPECT_TRUE(lists[2][5].isDisable);
    EXPECT_EQ(lists[1][0].priceString, "$" + std::string("1.99"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "store catalogue"));
}

TEST_F(StoreTest, EachGoldAndDiamondPackPaysItsFirstPurchaseBonusOnce) {
    for (int k = 0; k < 8; ++k) {
        // Walks eight consecutive ids from diamondPack199, covering both the diamond and the gold
        // packs, with IsGoldPack choosing which reward and balance to look at.
        const GoodsId g = GoodsId(int(GoodsId::diamondPack199) + k);
        const Package& p = Pack(g);
        const bool gold = IsGoldPack(g);
        const int bonus = Store()->firstPurchaseReward.at(g);
        const int reward = gold ? p.goldReward : p.diamondReward;
        auto balance = [&] { return gold ? Profile().gold : Profile().diamond; };
        const int before = balance();
        // Order ids differ on every purchase, because a repeated one would be taken as the same
        // order and pay nothing.
        Buy(p.productID, "first-" + std::to_string(k));
        EXPECT_EQ(balance(), before + reward + bonus) << p.productID;
        EXPECT_FALSE(StoreUIListItem::CanDouble(p)) << p.productID;
        Buy(p.productID, "again-" + std::to_string(k));
        // Still measured from the balance before the first purchase: two rewards but a single
        // bonus. For diamondPack199, whose bonus is 15, that is twice the reward plus 15.
        EXPECT_EQ(balance(), before + 2 * reward + bonus) << p.productID;
    }
    const Wallet bought = Wallet::Now();
    // removeAd goes up by one with each purchase, and eight packs bought twice make 16.
    EXPECT_EQ(bought.removeAd, 16);
    Restart();
    // Nothing here asks for a save, so the grants must have been stored by the purchases
    // themselves.
    EXPECT_EQ(Wallet::Now(), bought);
    EXPECT_EQ(Records().isDiamond1Sold + Records().isDiamond4Sold + Records().isGold1Sold + Records().isGold4Sold, 4);
}

TEST_F(StoreTest, PacksCreditWhatTheirTilesPromise) {
    struct Case {
        GoodsId goods;
        // Each check gets the wallet as it was just before its own purchase. The cases share one
        // profile and run in order, so balances are compared as differences, not as totals.
        std::function<void(const Package&, const Wallet&)> check;
    } cases[] = {
        {GoodsId::NovicePack199,
         [](const Package& p, const Wallet& w) {
             EXPECT_EQ(Profile().gold, w.gold + p.goldReward);
             EXPECT_EQ(Records().isNovicePackSold, 1);
             StoreLists lists = Store()->GetStoreUIData();
             EXPECT_TRUE(lists[2][0].isDisable);
             EXPECT_FALSE(lists[2][5].isDisable);  // the luxury pack is offered now
         }},
        {GoodsId::NovicePack499, [](const Package&, const Wallet&) { EXPECT_EQ(Records().isNovicePackSold, 1); }},
        {GoodsId::GrowPack999,
         [](const Package& p, const Wallet& w) {
             EXPECT_EQ(Profile().magicStone, w.magicStone + p.magicStoneReward);
             EXPECT_EQ(qv::PlayerPrefs::GetInt(StoreConfig::kBuyGrowPackState), 1);
             EXPECT_TRUE(Store()->GetStoreUIData()[2][4].isDisable);
         }},
        {GoodsId::skillPack199,
         [](const Package& p, const Wallet& w) {
             // Guards the comparisons below, which would hold for a pack that gives no stones at
             // all.
             EXPECT_GT(p.hpStone, 0);
             EXPECT_EQ(Profile().hpStone, w.hpStone + p.hpStone);
             EXPECT_EQ(Profile().dmgStone, w.dmgStone + p.dmgStone);
             EXPECT_EQ(Profile().effectStone, w.effectStone + p.effectStone);
         }},
        {GoodsId::Stamina699,
         [](const Package&, const Wallet&) {
             EXPECT_EQ(Profile().isInfinitePower, 1);
             EXPECT_EQ(Profile().dueDatetime, qv::Clock::Now().AddDays(1).ToString());
         }},
        {GoodsId::ExtraValuePack2999,
         [](const Package& p, const Wallet& w) {
             // Gold and diamonds are credited at twice the package's figures, while the stones are
             // credited once.
             EXPECT_EQ(Profile().gold, w.gold + 2 * p.goldReward);
             EXPECT_EQ(Profile().diamond, w.diamond + 2 * p.diamondReward);
             EXPECT_EQ(Profile().dmgStone, w.dmgStone + p.dmgStone);
             // The stamina case before this one has already set an end one day ahead; after this
             // pack the end must stand two days from the current clock.
             EXPECT_EQ(Profile().dueDatetime, qv::Clock::Now().AddDays(2).ToString());
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Package& p = Pack(c.goods);
        GrantedGoods shown;
        // Set again on each pass, since the callback holds a reference to that pass's own local.
        StoreConfig::onGranted = [&shown](const GrantedGoods& g) { shown = g; };
        const Wallet before = Wallet::Now();
        Buy(p.productID, "pack-" + std::to_string(n++));
        SCOPED_TRACE(p.productID);
        c.check(p, before);
        // The pop-up shows the grant itself.
        EXPECT_EQ(shown.productId, p.productID);
        // Compared with the real change in balance, not with the package's fields, so the pop-up
        // has to include any doubling: for the extra value pack it must show twice goldReward.
        EXPECT_EQ(shown.gold, Profile().gold - before.gold);
        EXPECT_EQ(shown.diamond, Profile().diamond - before.diamond);
        EXPECT_EQ(shown.dmgStone, Profile().dmgStone - before.dmgStone);
    }
}

TEST_F(StoreTest, AnOrderPaysOnceHoweverOftenItIsDelivered) {
    const std::string id = Id(GoodsId::diamondPack499);
    Buy(id, "GPA.1");
    const Wallet once = Wallet::Now();
    // The same order comes back in three situations: with no request waiting, with a new request
    // for the product waiting, and after a restart. The last one shows that the list of granted
    // orders is read back from the save.
    Deliver(id, "GPA.1");
    ASSERT_TRUE(Store()->SendBuyRequest(id));  // even with a new request waiting
    Deliver(id, "GPA.1");
    EXPECT_EQ(Wallet::Now(), once);
    Restart();
    Deliver(id, "GPA.1");
    EXPECT_EQ(Wallet::Now(), once);
    EXPECT_TRUE(PurchaseLedger::WasGranted(Records(), "GPA.1"));
}

TEST_F(StoreTest, ResultsThatAreNotPurchasesOfThisGameGrantNothing) {
    const std::string diamonds = Id(GoodsId::diamondPack199);
    struct Case {
        const char* why;
        std::string message;
    } cases[] = {
        {"not JSON", "{\"productId\":"},
        {"not an object", "[1,2]"},
        {"an unknown product", Result("quorvel.0.99.mystery", "o1")},
        {"a subscription", Result("quorvel.vip30.1299", "o2")},
        {"an id that is not plain", Result(diamonds + "|x", "o3")},
        {"a path for an id", Result("../../prefs.db", "o4")},
        {"quotes in the order", Result(diamonds, "o5' OR '1'='1")},
        {"no order id", Result(diamonds, "")},
        {"nobody asked and the store does not confirm", Result(diamonds, "o6")},
    };
    // Taken once for all the cases, so a refused result may not leave a trace that a later one
    // builds on, in the balances or in the granted orders.
    const Wallet before = Wallet::Now();
    for (const Case& c : cases) {
        // Sent as raw text, because several of these messages are broken on purpose.
        qv::HostSendMessage(qv::host::kContextObject, qv::host::kOnBuyComplete, c.message);
        Frames(2);
        EXPECT_EQ(Wallet::Now(), before) << c.why;
    }
    // The store's word for an order nobody asked for is enough.
    sandbox.host->OnCall(qv::host::kBillingClass, qv::host::kVerifyPurchase, [&](const qv::HostCall& call) {
        // The order id is the second argument of the call. Only restored-1 is confirmed, so o7
        // below meets a store that answers no, while neither order has a request behind it.
        const std::string* order = qv::ArgString(call.args, 1);
        return std::optional<qv::HostValue>(order && *order == "restored-1");
    });
    Deliver(diamonds, "o7");
    EXPECT_EQ(Wallet::Now(), before);
    Deliver(diamonds, "restored-1");
    // The 15 on top is the first purchase bonus, still unspent because every result before this
    // one was refused.
    EXPECT_EQ(Profile().diamond, before.diamond + Pack(GoodsId::diamondPack199).diamondReward + 15);
}

// What a pack's tile and offer window promise is what its purchase credits.
TEST_F(StoreTest, EveryPackPaysWhatItPromises) {
    // The packages are copied before anything is bought, so what Promise works out after each
    // purchase rests on figures that the purchase cannot have changed.
    std::vector<Package> packs = {Store()->novicePack199, Store()->ExtraValuePack, Store()->SkillPack,
                                  Store()->StaminaPack,   Store()->growUpPack,     Store()->luxuryPack,
                                  Store()->thunderPack};
    int order = 0;
    for (const Package& p : packs) {
        const Wallet before = Wallet::Now();
        Buy(p.productID, "promise-" + std::to_string(++order));
        const GrantedGoods promised = StoreConfig::Promise(p);
        const Wallet after = Wallet::Now();
        EXPECT_EQ(after.gold - before.gold, promised.gold) << p.productID;
        EXPECT_EQ(after.diamond - before.diamond, promised.diamond) << p.productID;
        EXPECT_EQ(after.stamina - before.stamina, promised.stamina) << p.productID;
        EXPECT_EQ(after.magicStone - before.magicStone, promised.magicStone) << p.productID;
        EXPECT_EQ(after.bookPage - before.bookPage, promised.bookPage) << p.productID;
        EXPECT_EQ(after.hpStone - before.hpStone, promised.hpStone) << p.productID;
        EXPECT_EQ(after.dmgStone - before.dmgStone, promised.dmgStone) << p.productID;
        EXPECT_EQ(after.effectStone - before.effectStone, promised.effectStone) << p.productID;
    }
}

TEST_F(StoreTest, TheThunderPackPaysInFullWithNoScreenOpen) {
    const Wallet before = Wallet::Now();
    Buy(StoreConfig::kThunderProductId, "thunder-1");
    const Package& t = Store()->thunderPack;
    // The amounts are written out as numbers, so a change in the catalogue fails here even if the
    // grant follows it faithfully.
    EXPECT_EQ(t.goldReward, 4000);
    EXPECT_EQ(t.diamondReward, 50);
    EXPECT_EQ(Profile().gold, before.gold + 4000);
    EXPECT_EQ(Profile().diamond, before.diamond + 50);
    // The same field that makes the offer rotation leave out the lightning entrance in TurnTest.
    EXPECT_EQ(Profile().leidianUnlock, 1);
    EXPECT_EQ(Records().isThunderPackSold, 1);
    EXPECT_EQ(qv::PlayerPrefs::GetInt(packageInTurnMgr::kThunderPurchasedKey), 1) << "offered no more";
    Deliver(StoreConfig::kThunderProductId, "thunder-1");
    EXPECT_EQ(Profile().gold, before.gold + 4000);
}

// A late piggy result for a bank already broken (or never started) takes nothing and pays
// nothing; the panel's progress reads in whole per cent.
TEST_F(StoreTest, AnEmptyPiggyBankPaysNothing) {
    // -1 stands for a bank with nothing to break. Adding it to the balance as if it were an amount
    // would cost the player a diamond.
    Profile().piggyBankGem = -1;
    const int diamonds = Profile().diamond;
    Buy(StoreConfig::kPiggyProductId, "pig-late");
    EXPECT_EQ(Profile().diamond, diamonds);
    EXPECT_EQ(Profile().piggyBankGem, -1);
    for (auto [gems, text] : {std::pair{0, "0%"}, {20, "20%"}, {60, "60%"}, {100, "100%"}})
        EXPECT_EQ(PiggyPanel::PercentText(gems), text);
}

TEST_F(StoreTest, EveryPurchaseDoesTheSameBookkeepingAndTheFirstIsReportedOnce) {
    Profile().piggyBankGem = 80;
    const int diamonds = Profile().diamond;
    Buy(StoreConfig::kPiggyProductId, "pig-1");
    // The whole content of the bank moves to the balance, 80 gems as 80 diamonds, and the bank is
    // then marked -1.
    EXPECT_EQ(Profile().diamond, diamonds + 80);
    EXPECT_EQ(Profile().piggyBankGem, -1);
    EXPECT_EQ(Profile().removeAd, 1);
    EXPECT_EQ(qv::PlayerPrefs::GetInt(StoreConfig::kAlreadyPurchase), 1);
    Buy(Id(GoodsId::GoldPack199), "gold-1");
    EXPECT_EQ(Profile().removeAd, 2);
    int firstPurchase = 0;
    // Counts over all the calls the host has recorded, so the event must come with the piggy
    // purchase and not again with the gold pack. The first argument is read without a check, so
    // each LogPurchaseEvent needs a string there.
    for (const qv::HostCall& c : sandbox.host->Calls())
        if (c.method == "LogPurchaseEvent") firstPurchase += *qv::ArgString(c.args, 0) == "first_purchase";
    EXPECT_EQ(firstPurchase, 1);
    EXPECT_EQ(sandbox.analytics->business.size(), 1u);  // only catalogue goods are business events
}

TEST_F(StoreTest, ARequestOutlivesARestartAndItsResultIsGrantedAtTheNextLaunch) {
    const std::string id = Id(GoodsId::diamondPack999);
    ASSERT_TRUE(Store()->SendBuyRequest(id));
    Frames(1);
    const int diamonds = Profile().diamond;
    Restart();
    EXPECT_TRUE(PurchaseLedger::HasPending(Records(), id));
    // Nobody in this process asked for the product. The request kept from before the restart is
    // what lets the result through; without one, and without the store's word, it would be refused
    // like order o6 above.
    Deliver(id, "late-1");
    // 125 is this pack's first purchase bonus.
    EXPECT_EQ(Profile().diamond, diamonds + Pack(GoodsId::diamondPack999).diamondReward + 125);
    EXPECT_FALSE(PurchaseLedger::HasPending(Records(), id));
}

TEST_F(StoreTest, TheWaitingMaskGoesAtTheAnswerOrAfterItsTimeOut) {
    qv::GameObject* holder = qv::GameObject::Create("ActivityIndicator");
    auto* waiting = holder->AddComponent<ActivityIndicator>();
    qv::GameObject* mask = qv::GameObject::Create("OpMask", holder->transform());
    mask->SetActive(false);
    waiting->OpMask = mask;
    Frames(1);
    const std::string id = Id(GoodsId::GoldPack499);
    ASSERT_TRUE(Store()->SendBuyRequest(id));
    // No frame has run since the request, so the mask must go up within SendBuyRequest, and in the
    // same way come down within the delivery.
    EXPECT_TRUE(waiting->Showing());
    Deliver(id, "mask-1");
    EXPECT_FALSE(waiting->Showing());

    // No answer at all: the screen is freed and the player told; a late answer still pays.
    ASSERT_TRUE(Store()->SendBuyRequest(id));
    EXPECT_TRUE(waiting->Showing());
    // Sixty frames for each second of the time-out, and one second over. The clock is advanced
    // along with the frames, as Frames alone is not relied on to move it.
    for (int i = 0; i < int((ActivityIndicator::kTimeoutSeconds + 1) * 60); ++i) {
        qv::Clock::Advance(qvtest::kDt);
        Frames(1);
    }
    EXPECT_FALSE(waiting->Showing());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "did not answer in time"));
    const int gold = Profile().gold;
    Deliver(id, "mask-2");
    // The time-out frees the screen but does not withdraw the request. Only the plain reward is
    // due, since order mask-1 already used up the bonus.
    EXPECT_EQ(Profile().gold, gold + Pack(GoodsId::GoldPack499).goldReward);
}

TEST_F(StoreTest, SpendingDiamondsNeverGoesBelowZero) {
    struct Case {
        const char* what;
        // spentByExtra is what the last callback takes from the balance while the check is under
        // way.
        int balance, price, spentByExtra;
        bool delivered;
        int after;
    } cases[] = {
        {"enough", 100, 30, 0, true, 70},
        {"exactly the price", 30, 30, 0, true, 0},
        {"too few", 29, 30, 0, false, 29},
        {"the extra step spends first", 40, 30, 20, false, 20},
        {"a negative price", 10, -5, 0, false, 10},
    };
    for (const Case& c : cases) {
        Profile().diamond = c.balance;
        bool got = false, sentToStore = false;
        // The balance has to be judged after the extra step: 40 would cover a price of 30, but
        // once that step takes 20 the remaining 20 does not, so nothing is delivered and 20 stays.
        // In the other cases the step takes nothing.
        bool ok = PlayerPurchase::purchaseCheck(
            Profile().diamond, c.price, [&] { got = true; }, [&] { sentToStore = true; },
            [&] { Profile().diamond -= c.spentByExtra; });
        EXPECT_EQ(ok, c.delivered) << c.what;
        EXPECT_EQ(got, c.delivered) << c.what;
        EXPECT_EQ(Profile().diamond, c.after) << c.what;
        EXPECT_GE(Profile().diamond, 0) << c.what;
        // With a negative price the test demands only that nothing is delivered or changed, and
        // leaves open whether the player is sent to the store.
        if (c.price >= 0) {
            EXPECT_EQ(sentToStore, !c.delivered) << c.what;
        }
    }
    Profile().diamond = 50;
    ASSERT_TRUE(PlayerPurchase::purchaseCheck(Profile().diamond, 20, [] { Profile().hpStone += 1; }));
    Frames(1);
    Restart();
    EXPECT_EQ(Profile().diamond, 30);  // spent and delivered in the same saved step
}

// The desktop host's store, as the game binary uses it.
struct SandboxBillingTest : StoreTest {
    void UseSandbox(qv::DesktopHost::Options::Purchase outcome) {
        qv::DesktopHost::Options o;
        o.purchase = outcome;
        // Takes the place of the host set before it, so the cases here look at the profile and the
        // ledger and not at recorded host calls.
        qv::Host::Set(std::make_unique<qv::DesktopHost>(o));
    }
};

TEST_F(SandboxBillingTest, EveryOutcomeOfTheSandboxStorePaysWhatWasBoughtOnce) {
    using P = qv::DesktopHost::Options::Purchase;
    const std::string id = Id(GoodsId::diamondPack199);
    const int reward = Pack(GoodsId::diamondPack199).diamondReward;
    struct Case {
        P outcome;
        // The order of the cases matters. Cancel and Fail leave the first purchase bonus
        // untouched, Buy collects it with its 15, and Duplicate is then paid the plain reward,
        // once for its two deliveries.
        int paid;  // diamonds after the purchase, over the balance before
    } cases[] = {{P::Cancel, 0}, {P::Fail, 0}, {P::Buy, reward + 15}, {P::Duplicate, reward}};
    for (const Case& c : cases) {
        UseSandbox(c.outcome);
        const int before = Profile().diamond;
        ASSERT_TRUE(Store()->SendBuyRequest(id));
        Frames(3);
        EXPECT_EQ(Profile().diamond, before + c.paid) << int(c.outcome);
    }
    // Bought while the game was away: granted when billing starts at the next launch.
    UseSandbox(P::Pending);
    const int before = Profile().diamond;
    ASSERT_TRUE(Store()->SendBuyRequest(id));
    Frames(3);
    EXPECT_EQ(Profile().diamond, before);
    Restart();
    UseSandbox(P::Buy);
    // The purchase is not requested again after the restart; starting billing is what brings in
    // the result that was left waiting.
    Store()->InitStore();
    Frames(3);
    EXPECT_EQ(Profile().diamond, before + reward);
    // One order each for the Buy, Duplicate and Pending purchases. The cancelled and failed ones
    // leave no entry, and the second delivery of the duplicate adds none.
    EXPECT_EQ(PurchaseLedger::GrantedCount(Records()), 3);
}

}  // namespace

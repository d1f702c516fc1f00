#pragma once
// The store catalogue: the real-money goods (designer data, data/store/catalogue.json), the
// store page's three lists built from them, the purchase request to the billing bridge and
// the grant of the host's purchase result. A result pays once per order id, only for a
// product this catalogue sells and that was asked for (or that the host vouches for), and
// the goods, the order id and the sold marks are saved in the same step.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "store/package.h"

class StoreProfile;
class UserProfiles;

// The catalogue's designer values, as the file holds them.
struct StoreCatalogue {
    int freePackMaxStack = 1;
    int freePackRecoverPeriod = 6;
    int freePackDailyLimit = 3;
    int watchAdMaxStack = 1;
    int watchAdRecoverPeriod = 12;
    int watchAdDailyLimit = 3;
    float Diamond2GoldExchangeRate = 34.28f;
    Package novicePack199, novicePack499, luxuryPack, growUpPack, SkillPack, StaminaPack, ExtraValuePack, thunderPack;
    std::vector<Package> freePacks, DiamondPacks, GoldPacks;

    template <class V> void fields(V& v) {
        v("freePackMaxStack", freePackMaxStack);
        v("freePackRecoverPeriod", freePackRecoverPeriod);
        v("freePackDailyLimit", freePackDailyLimit);
        v("watchAdMaxStack", watchAdMaxStack);
        v("watchAdRecoverPeriod", watchAdRecoverPeriod);
        v("watchAdDailyLimit", watchAdDailyLimit);
        v("Diamond2GoldExchangeRate", Diamond2GoldExchangeRate);
        v("novicePack199", novicePack199);
        v("novicePack499", novicePack499);
        v("luxuryPack", luxuryPack);
        v("growUpPack", growUpPack);
        v("SkillPack", SkillPack);
        v("StaminaPack", StaminaPack);
        v("ExtraValuePack", ExtraValuePack);
        v("thunderPack", thunderPack);
        v("freePacks", freePacks);
        v("DiamondPacks", DiamondPacks);
        v("GoldPacks", GoldPacks);
    }
};

// One row of a store list.
struct StoreUIListItem {
    bool isDisable = false;
    bool isDouble = false;  // the first-purchase bonus still applies
    bool isDiscount = false;
    float price = 0;
    std::string name;
    std::string desc;
    Package pack;
    std::string priceString;  // "$4.99": shown while the host has sent no price
    std::function<void()> OnBuyRequest;

    // A gold or diamond pack not bought yet.
    static bool CanDouble(const Package& pack);
};
using StoreLists = std::vector<std::vector<StoreUIListItem>>;

// What one grant credited, for the pop-up of that purchase.
struct GrantedGoods {
    std::string productId;
    GoodsId goods = GoodsId::FreePack1;
    int gold = 0, diamond = 0, stamina = 0, magicStone = 0, bookPage = 0;
    int hpStone = 0, dmgStone = 0, effectStone = 0;
    int unlimitedDays = 0;
    bool lightningHero = false;
};

// The purchase-complete message.
struct BuyResult {
    std::string productId;
    std::string receipt;
    std::string signature;
    std::string orderId;
    template <class V> void fields(V& v) {
        v("productId", productId);
        v("receipt", receipt);
        v("signature", signature);
        v("orderId", orderId);
    }
};

class StoreConfig : public qv::Component, public StoreCatalogue {
public:
    static constexpr const char* kPiggyProductId = "quorvel.1.99.goldpig";
    static constexpr const char* kThunderProductId = "quorvel.4.99.thunderpack";
    static inline const std::string kAlreadyPurchase = "AlreadyPurchase";
    static inline const std::string kBuyGrowPackState = "buyGrowPackState";
    static inline const std::string kHasSoldLightning = "hasSoldLightning";

    // Built-in first-purchase bonuses of the gold and diamond packs.
    std::map<GoodsId, int> firstPurchaseReward;

    StoreConfig();

    // The context's catalogue; null when there is none.
    static StoreConfig* Get();
    // data/store/catalogue.json of the data root.
    static std::string ShippedCataloguePath();
    // Reads a catalogue file into this one; a file that is missing, malformed or breaks a
    // rule (four gold and four diamond packs of the right goods, plain unique product ids,
    // no negative reward) is refused with an error and the catalogue stays empty.
    bool LoadCatalogue(const std::string& path);
    bool Loaded() const { return loaded_; }

    // Starts billing; prices then arrive as host messages.
    void InitStore();

    // Product id to good: the catalogue, the thunder pack and the free packs.
    const std::map<std::string, Package>& GetProductIDsDict();
    const std::map<GoodsId, Package>& GetGoodIDsDict();

    // The lists gold, diamonds, packs, built anew from the records.
    StoreLists GetStoreUIData();
    std::vector<StoreUIListItem> InitGoldListData();
    std::vector<StoreUIListItem> InitDiamondData();
    std::vector<StoreUIListItem> InitPackListData();

    // Asks the billing bridge to sell the product; false (logged) for a product this game
    // does not sell. The request is kept in the store record until the host answers.
    bool SendBuyRequest(const std::string& productId);
    bool BuyThunderPackRequest();

    // The host's purchase result (BuyResult JSON): checked, then granted at most once.
    // Returns what was granted.
    std::optional<GrantedGoods> OnBuyComplete(const std::string& resultJson);
    // The host's transaction update: the waiting mask goes; "failed" also tells the player.
    void OnTransactionsUpdated(const std::string& text);

    // What buying a pack credits, before any first-purchase bonus: what its tile and its
    // offer window promise.
    static GrantedGoods Promise(const Package& pack);

    // The grant steps; they credit the records and save nothing themselves.
    std::optional<GrantedGoods> OnBuySuccess(const std::string& productId);
    GrantedGoods OnBuyThunderSuccess();
    GrantedGoods OnPiggyWithdraw();
    void GetInfiniteStamina(int day);
    static void SetEverBought(const Package& pack, StoreProfile& profile);

    // Where a grant shows itself; the store page sets it while it lives (the pop-up, the
    // tiles' new state). Without one, the grant shows the purchase-complete tip.
    static inline std::function<void(const GrantedGoods&)> onGranted;

private:
    // The first-purchase bookkeeping of every real-money purchase.
    void CountPurchase(const std::string& sku);
    std::optional<GrantedGoods> Grant(const std::string& productId);
    static bool IsVipProduct(const std::string& productId);
    bool loaded_ = false;
    bool mapsBuilt_ = false;
    std::map<std::string, Package> productDict_;
    std::map<GoodsId, Package> goodsDict_;
};

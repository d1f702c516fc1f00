#pragma once
// What the store has sold and granted once, and the refill state of its free and advert packs.
#include <string>

class StoreProfile {
public:
    // A first run's record: both refill moments are now.
    StoreProfile();

    int isThunderPackSold = 0;
    int isNovicePackSold = 0;
    int isGrowUpPackSold = 0;
    int isVitalPackSold = 0;
    int isGold1Sold = 0;
    int isGold2Sold = 0;
    int isGold3Sold = 0;
    int isGold4Sold = 0;
    int isDiamond1Sold = 0;
    int isDiamond2Sold = 0;
    int isDiamond3Sold = 0;
    int isDiamond4Sold = 0;
    int curFreePackStack = 1;
    std::string lastFreePackTime;
    int nextFreePackIndex = 0;
    int curAdStack = 1;
    std::string lastAdTime;
    int isAdDoubleActivated = 0;
    int isExtraValuePackSold = 0;
    // The store's order ledger: the order ids already granted, and the products asked of
    // the billing bridge and not answered yet ("|" between ids; the store keeps them).
    std::string grantedOrders;
    std::string pendingPurchases;
    // When the VIP plan bought last runs out (date text); empty while none runs.
    std::string subscriptionEnd;

    template <class V> void fields(V& v) {
        v("isThunderPackSold", isThunderPackSold);
        v("isNovicePackSold", isNovicePackSold);
        v("isGrowUpPackSold", isGrowUpPackSold);
        v("isVitalPackSold", isVitalPackSold);
        v("isGold1Sold", isGold1Sold);
        v("isGold2Sold", isGold2Sold);
        v("isGold3Sold", isGold3Sold);
        v("isGold4Sold", isGold4Sold);
        v("isDiamond1Sold", isDiamond1Sold);
        v("isDiamond2Sold", isDiamond2Sold);
        v("isDiamond3Sold", isDiamond3Sold);
        v("isDiamond4Sold", isDiamond4Sold);
        v("curFreePackStack", curFreePackStack);
        v("lastFreePackTime", lastFreePackTime);
        v("nextFreePackIndex", nextFreePackIndex);
        v("curAdStack", curAdStack);
        v("lastAdTime", lastAdTime);
        v("isAdDoubleActivated", isAdDoubleActivated);
        v("isExtraValuePackSold", isExtraValuePackSold);
        v("grantedOrders", grantedOrders);
        v("pendingPurchases", pendingPurchases);
        v("subscriptionEnd", subscriptionEnd);
    }
};

#pragma once
// Spending diamonds on in-game goods, and spending state shared by the store and the menu.
#include <functional>

class PlayerPurchase {
public:
    // False from the launch until the first menu start-up has finished; from then on the
    // menu's counters roll to new values instead of jumping.
    static inline bool addProperty = false;

    // Spends price diamonds from playerDiamonds (the profile's balance) on a good: runs
    // extraAction (which may change the balance), takes the price, delivers the good and
    // saves it all in one step, then redraws the menu. With too few diamonds, before or after
    // extraAction, nothing is spent: goStoreExtraAction runs and the diamond store opens.
    // A negative price is refused. True when the good was delivered.
    static bool purchaseCheck(int& playerDiamonds, int price, const std::function<void()>& deliveryGoods,
                              const std::function<void()>& goStoreExtraAction = {},
                              const std::function<void()>& extraAction = {});
};

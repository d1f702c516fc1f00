#pragma once
// Spending state shared by the store and the menu, and the one diamond purchase check every
// diamond sale goes through.
#include <functional>

class PlayerPurchase {
public:
    // False from the launch until the first menu start-up has finished; from then on the
    // menu's counters roll to new values instead of jumping.
    static inline bool addProperty = false;

    // With playerDiamonds below price: goStoreExtra (when given), then the diamond store
    // opens; nothing is spent and false comes back. Otherwise: extra (when given), the price
    // taken from playerDiamonds, deliveryGoods, every record saved and committed in that one
    // step, the counters redrawn; true.
    static bool purchaseCheck(int& playerDiamonds, int price, const std::function<void()>& deliveryGoods,
                              const std::function<void()>& goStoreExtraAction = {},
                              const std::function<void()>& extraAction = {});
};

#pragma once
// Spending diamonds on in-game goods, spending state shared by the store and the menu, and the
// showing of received goods.
#include <functional>
class AwardsForPlayer;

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
    // Shows goods already credited in the scene's reward pop-up (purchase title); the menu's
    // counters are redrawn when it is tapped away. Nothing without a pop-up in the scene.
    static void ShowDetail(const AwardsForPlayer& awards);
};

#pragma once
// Spending state shared by the store and the menu, and the showing of received goods.
class AwardsForPlayer;

class PlayerPurchase {
public:
    // False from the launch until the first menu start-up has finished; from then on the
    // menu's counters roll to new values instead of jumping.
    static inline bool addProperty = false;

    // Shows goods already credited in the scene's reward pop-up (purchase title); the menu's
    // counters are redrawn when it is tapped away. Nothing without a pop-up in the scene.
    static void ShowDetail(const AwardsForPlayer& awards);
};

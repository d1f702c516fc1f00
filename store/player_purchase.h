#pragma once
// Spending state shared by the store and the menu.
class PlayerPurchase {
public:
    // False from the launch until the first menu start-up has finished; from then on the
    // menu's counters roll to new values instead of jumping.
    static inline bool addProperty = false;
};

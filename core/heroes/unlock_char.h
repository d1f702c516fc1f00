#pragma once
// One hero's unlock state and price, built anew on every request and owned by the caller.
#include <functional>

#include "core/heroes/char_id.h"

class UnlockChar {
public:
    bool isUnlocked = false;
    bool isEnabled = false;  // the level condition holds
    CharID type = AO_SHU;
    int level = 0;           // levels that must have been passed
    int curLevel = 0;        // levels passed
    bool levelCheck = false;
    int star = 0;
    int curStar = 0;
    bool starCheck = false;
    int priceType = 0;       // 0 gold, 1 diamonds, 2 the subscription
    int price = 0;
    std::function<void()> Unlock;  // empty for the arcane hero
    std::function<void()> Select;
};

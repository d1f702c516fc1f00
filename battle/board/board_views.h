#pragma once
// What the board and its monsters tell the battle screen: the new-enemy card that is due,
// and the side bar the coin carriers' coins fly to. Each screen part registers itself while
// it lives; with none registered the calls change nothing in the battle (a benchmark plays
// the same).
#include "platform/engine/math.h"

// The new-enemy card.
class NewEnemyView {
public:
    virtual ~NewEnemyView() = default;
    // A kind met for the first time: its card is to show when the battle allows it.
    virtual void OpenNewEnemyWindow(int enemyID) {}

    static NewEnemyView& Get();
    static void Register(NewEnemyView* view);
    static void Unregister(NewEnemyView* view);  // only if it is the registered one
};

// The side asset bar: showing its gold, and coins flying from a monster to it; the bar
// credits the amount (saved) when the coins set off.
class CoinBarView {
public:
    virtual ~CoinBarView() = default;
    virtual void ShowGoldBar() {}
    virtual void FlyOneCoinFromMobToBar(qv::Vector3 from, int amount) {}
    virtual void FlyMultipleCoinFormMobToBar(qv::Vector3 from, int amount) {}

    static CoinBarView& Get();
    // Whether a bar is registered.
    static bool Present();
    static void Register(CoinBarView* view);
    static void Unregister(CoinBarView* view);
};

// The treasure-chest window: a beaten chest monster's gold and diamonds, already credited
// with the chest's record, are shown being opened and then fly to the side bar.
class ChestWindowView {
public:
    virtual ~ChestWindowView() = default;
    virtual void OpenChest(int gold, int diamond) {}

    static ChestWindowView& Get();
    static void Register(ChestWindowView* view);
    static void Unregister(ChestWindowView* view);
};

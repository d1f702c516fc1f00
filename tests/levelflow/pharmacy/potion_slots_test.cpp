// The before-fight panel's potion slots on the real menu scene: the chains that break when
// the potions come due, the first pack paid once, the choice that follows the equip flags,
// and the buy window that sells one pack per purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/potions/combat_item_manager.h"
#include "levelflow/pharmacy/pharmacy_ctr.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/levelflow/levelflow_support.h"

using namespace qv;

namespace {

// Drives the before-fight panel by button presses and compares what the slots show, what the item
// manager holds and what a restart brings back. A test writes its player first, opens the panel on
// a level, and waits for the unlock animations where it needs them finished. One number from 0 to
// 2 names a potion throughout: it indexes both tables here and the panel's slots, so their order
// must agree. Restart separates what is stored from what lives only in the running scene: stocks
// and diamonds must survive it, choices must not.
constexpr PotionTypes kKinds[3] = {PotionTypes::Lucky, PotionTypes::Damage, PotionTypes::Magic};
const char* kSlots[3] = {"PotionLucky", "PotionDamage", "PotionMagic"};

struct PotionSlotTest : flowtest::FlowTest {
    // A player whose frontier is level 2 (levels 0 and 1 won) with some diamonds.
    void Player(int diamonds, int frontier = 2) {
        Profile().curLevelIndex = frontier;
        // With the default frontier of 2, entries 0 and 1 become '7' and entry 2 becomes '0'.
        for (int l = 0; l < frontier; ++l) Profile().encodedLevelResult[size_t(l)] = '7';
        Profile().encodedLevelResult[size_t(frontier)] = '0';
        Profile().diamond = diamonds;
        Context().SaveAll();
    }
    void OpenPanel() {
        OpenMap();
        // ASSERT macros need a void function and return from this helper only, so the calling test
        // still runs its next lines.
        ASSERT_TRUE(Press("LevelBtn1"));
        Frames(2);
    }
    void ClosePanel() {
        Panel()->ClosePanel();
        Seconds(0.5);
    }
    // Looked up again on each call, so no test carries a slot pointer across a Restart.
    PharmacyCtr* Slot(int id) { return Panel()->pharmacyManager->Slot(id); }
    CombatItemManager* Items() { return CombatItemManager::Find(); }
    bool Chosen(int id) { return Slot(id)->pharmacyState == PharmacyCtr::PharmacyState::HasChoosed; }
    bool Equipped(int id) { return Items()->IsEquiped(kKinds[id]); }
    static int Stock(int id) { return CombatItemManager::Amount(kKinds[id]); }
};

TEST_F(PotionSlotTest, PotionsDueTogetherBreakTheirChainsAndPayTheirFirstPackOnce) {
    // No diamonds: the packs found below cannot have been bought.
    Player(0);
    OpenPanel();
    // Paid and recorded when the unlock is seen, before any animation has ended.
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(Stock(id), 3) << id;
        EXPECT_TRUE(Slot(id)->UnlockShowing()) << id;
        EXPECT_TRUE(Shown(Slot(id)->chainLock->gameObject())) << id;
    }
    EXPECT_EQ(CombatItemManager::IsLuckyPotionUnlocked(), 1);
    Seconds(3);
    const char* bonus[3] = {"+20%", "+2", "+6"};
    for (int id = 0; id < 3; ++id) {
        EXPECT_FALSE(Shown(Slot(id)->chainLock->gameObject())) << id;
        EXPECT_EQ(Slot(id)->pharmacyState, PharmacyCtr::PharmacyState::Unlock) << id;
        EXPECT_EQ(Slot(id)->controlUnits.repoNum->text, "3") << id;
        EXPECT_EQ(Slot(id)->controlUnits.bonus->text, bonus[id]) << id;
    }
    // The description window opened once, with one back-key step for it.
    EXPECT_TRUE(Shown(Panel()->propDescObj));
    EXPECT_FALSE(Panel()->propDescChildren.desc->text.empty());
    // A remaining "{0}" would mean the bonus was not put into the translated text.
    EXPECT_EQ(Panel()->propDescChildren.desc->text.find("{0}"), std::string::npos);
    // Taken while the window is still open, so closing it must bring the count down by exactly
    // one.
    const int steps = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(Press("PotionDescOK"));
    Seconds(0.5);
    EXPECT_FALSE(Shown(Panel()->propDescObj));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), steps - 1);

    // The chain's animation ending again pays nothing; nor does another opening.
    Slot(0)->chainLock->graphic->animationState()->SetAnimation(0, "OpenLockAnime", false);
    Seconds(3);
    ClosePanel();
    ASSERT_TRUE(Press("LevelBtn1"));
    Seconds(3);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(Stock(id), 3) << id;
}

TEST_F(PotionSlotTest, LeavingBeforeTheChainBreaksKeepsTheFirstPack) {
    Player(0);
    OpenPanel();
    ClosePanel();
    Restart();
    // Read before the panel opens again, so the three potions come from storage and not from a
    // second unlock.
    for (int id = 0; id < 3; ++id) EXPECT_EQ(Stock(id), 3) << id;
    OpenPanel();
    for (int id = 0; id < 3; ++id) {
        // Only the two frames of OpenPanel have passed, so the slot is unlocked without waiting
        // for a chain to break.
        EXPECT_EQ(Slot(id)->pharmacyState, PharmacyCtr::PharmacyState::Unlock) << id;
        EXPECT_EQ(Slot(id)->controlUnits.repoNum->text, "3") << id;
    }
}

struct Step {
    const char* what;
    bool chosen;        // the damage slot afterwards
    bool buyWindowOpen;
};

TEST_F(PotionSlotTest, TheChoiceAndTheEquippedSetNeverDisagree) {
    Player(100);
    OpenPanel();
    Seconds(3);
    ASSERT_TRUE(Press("PotionDescOK"));
    Seconds(0.5);
    // Emptying the stock behind the panel's back leaves the slots' numbers old until the refresh
    // on the next line.
    CombatItemManager::Amount(PotionTypes::Damage, 0);
    Panel()->pharmacyManager->RefreshPharmacyNum();
    // Buying fills the stock and closes the window but chooses nothing; the next tap chooses and
    // the one after it takes the choice back. Reopening the panel also drops a choice.
    const std::vector<Step> steps = {
        {"tap empty", false, true},   {"close window", false, false}, {"tap empty", false, true},
        {"buy", false, false},        {"tap", true, false},           {"tap", false, false},
        {"tap", true, false},         {"close and reopen", false, false}, {"tap", true, false},
    };
    for (const Step& s : steps) {
        const std::string what = s.what;
        // Both kinds of tap press the same button; only the stock decides whether the buy window
        // opens.
        if (what == "tap" || what == "tap empty") {
            ASSERT_TRUE(Press(kSlots[1])) << what;
        } else if (what == "close window") {
            ASSERT_TRUE(Press("PotionBuyClose"));
        } else if (what == "buy") {
            ASSERT_TRUE(Press("PotionBuyBtn"));
        } else {
            ClosePanel();
            ASSERT_TRUE(Press("LevelBtn1"));
        }
        Seconds(0.5);
        EXPECT_EQ(Chosen(1), s.chosen) << what;
        EXPECT_EQ(Equipped(1), s.chosen) << what;
        EXPECT_EQ(Shown(Slot(1)->controlUnits.desc), s.chosen) << what;
        EXPECT_EQ(Shown(Panel()->buyPropWindowObj), s.buyWindowOpen) << what;
    }
    // Another process starts with nothing chosen, slot and flags alike.
    Restart();
    OpenPanel();
    for (int id = 0; id < 3; ++id) {
        EXPECT_FALSE(Chosen(id)) << id;
        EXPECT_FALSE(Equipped(id)) << id;
    }
}

struct Purchase {
    const char* name;
    int diamonds;
    int taps;
    int stockAfter, diamondsAfter;
};
struct EachPurchase : PotionSlotTest, ::testing::WithParamInterface<Purchase> {};

TEST_P(EachPurchase, APackIsPaidAndDeliveredOnceInOneSavedStep) {
    const Purchase c = GetParam();
    Player(c.diamonds);
    OpenPanel();
    Seconds(3);
    ASSERT_TRUE(Press("PotionDescOK"));
    Seconds(0.5);
    CombatItemManager::Amount(PotionTypes::Magic, 0);
    Panel()->pharmacyManager->RefreshPharmacyNum();
    ASSERT_TRUE(Press(kSlots[2]));
    ASSERT_TRUE(Shown(Panel()->buyPropWindowObj));
    EXPECT_EQ(Panel()->price_buyProp->text, "30");
    qv::Button* buy = Panel()->buyPropWindow.buy.get();
    // The handler is invoked directly with no frame between taps, so the second one arrives before
    // the scene has moved on.
    for (int i = 0; i < c.taps; ++i) buy->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(Stock(2), c.stockAfter);
    EXPECT_EQ(Profile().diamond, c.diamondsAfter);
    // The same numbers after a restart show that payment and delivery were both stored.
    Restart();
    EXPECT_EQ(Stock(2), c.stockAfter);
    EXPECT_EQ(Profile().diamond, c.diamondsAfter);
}

// TappedTwice must end at 100 - 30 = 70 diamonds and 3 potions, not at 40 and 6. TooFew is one
// diamond short of the price of 30, so nothing changes.
INSTANTIATE_TEST_SUITE_P(Cases, EachPurchase,
                         ::testing::Values(Purchase{"Enough", 100, 1, 3, 70}, Purchase{"TappedTwice", 100, 2, 3, 70},
                                           Purchase{"Exactly", 30, 1, 3, 0}, Purchase{"TooFew", 29, 1, 0, 29}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

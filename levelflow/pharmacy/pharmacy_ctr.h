#pragma once
// The before-fight panel's three potion slots (lucky 0, damage 1, magic 2). A slot is
// chained until the player's frontier reaches its potion's unlock level; it then shows the
// count owned and the potion's bonus, and a tap chooses (equips) the potion for the next
// battle or, when chosen, unchooses it. A tap on an empty slot opens the buy window.
//
// Two rules keep the slot honest:
//  - whether a slot is chosen is read from the potion stock's equip flags, never kept apart
//    from them, so the slot and the set the battle drinks cannot disagree;
//  - the free first pack is paid when the unlock is recorded, in the same saved step; the
//    chain's animation only shows it, so leaving early loses nothing and no replay of the
//    animation pays again.
#include <functional>
#include <string>
#include <vector>

#include "battle/potions/combat_item_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace qv
class PharmacyLockCtr;
class PharmacyManager;

class PharmacyCtr : public qv::Component {
public:
    enum class PharmacyState { None = 0, Locked = 1, Unlock = 2, HasChoosed = 3 };
    struct ControlUnits {
        qv::Ref<qv::GameObject> desc;    // shown while the slot is chosen
        qv::Ref<qv::Text> bonus;
        qv::Ref<qv::GameObject> add;     // on an unlocked empty slot
        qv::Ref<qv::GameObject> bubble;  // on an unlocked slot with potions, not chosen
        qv::Ref<qv::Text> repoNum;       // the count
    };

    qv::Ref<PharmacyManager> pharmacyManager;
    int ID = 0;
    qv::Ref<CombatItemManager> itemInfo;  // found on the context object when not set
    ControlUnits controlUnits;
    PharmacyState pharmacyState = PharmacyState::None;
    qv::Ref<qv::SkeletonGraphic> pharmacyAnima;
    std::string hover = "hover", ClickMe = "ClickMe", HasChoosed = "HasChoosed";
    qv::Ref<PharmacyLockCtr> chainLock;
    int add_bonus = 0;
    int remaining = 0;

    void Start() override;

    virtual void SetValue(int gift);
    virtual void SetDataDisPlay();
    virtual void Buy();
    // The slot's tap.
    virtual void Choose();
    // Unchosen and unequipped (a locked slot stays locked).
    virtual void recoverState();
    // From the stock's unlocked flag and equip flag.
    virtual PharmacyState getState();
    // A bought pack arrived: the new count shows, unchosen.
    virtual void afterPurchase();
    CombatItemManager* getCombatItems();

    void setState(PharmacyState state, int gift);
    void CloseFirstPotionHint();
    void InitState(int gift);
    // Takes the state the stock gives and draws it (not while the chain is breaking).
    void Refresh();
    bool IsEnoughPharmacy() const { return remaining > 0; }
    // Breaks the chain on screen; the slot opens when the animation ends.
    void playUnlock();
    bool UnlockShowing() const { return unlockShowing_; }
    PharmacyManager* getPharmacyManager() { return pharmacyManager.get(); }
    // The pack size of the slot's potion; -1 for no slot.
    static int getUnit(PharmacyCtr* slot);
    PotionTypes Kind() const { return PotionTypes(ID < 0 || ID > 2 ? 0 : ID); }

    // The bonus as the slot shows it ("+20%" for the lucky potion, "+2" for the others).
    virtual std::string BonusText() const { return "+" + std::to_string(add_bonus); }

private:
    void SetUiDisplay();
    void SetAnimation();
    void OnUnlockShown();
    bool unlockShowing_ = false;
};

class YellowPharmacyCtr : public PharmacyCtr {
public:
    YellowPharmacyCtr() { ID = 0; }
    std::string BonusText() const override { return "+" + std::to_string(add_bonus) + "%"; }
    void Buy() override;
};

class RedPharmacy : public PharmacyCtr {
public:
    RedPharmacy() { ID = 1; }
    void Buy() override;
};

class GreenPharmacy : public PharmacyCtr {
public:
    GreenPharmacy() { ID = 2; }
    void Buy() override;
};

// The chain over a locked slot: a tap says the potion is still locked (tips 11 to 13); its
// break animation runs the slot's opening once, at its end.
class PharmacyLockCtr : public qv::Component {
public:
    static constexpr int kFirstLockedTip = 11;

    std::string OpenLockAnime = "OpenLockAnime";
    qv::Ref<qv::SkeletonGraphic> graphic;
    qv::Ref<PharmacyCtr> pharmacyCtr;
    qv::Ref<qv::Button> button;

    void Awake() override;
    void Start() override;
    // Plays the break once; done runs once at its end (at once without an animation).
    void PlayOpenLock(std::function<void()> done);
    void OnTap();
};

class SelectSkillPanel;

class PharmacyManager : public qv::Component {
public:
    std::vector<qv::Ref<PharmacyCtr>> pharmacyCtr;  // index = potion id
    qv::Ref<SelectSkillPanel> skillPanel;

    PharmacyCtr* Slot(int id) const;
    void playUnlock(int v);
    void openProDesc(int iD);
    void OpenBuyPharmacyEntry(int id);
    // Every slot redrawn from the stock (after potions are granted elsewhere).
    void RefreshPharmacyNum();
    void RecoverAll();
};

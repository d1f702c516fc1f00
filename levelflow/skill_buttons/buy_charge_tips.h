#pragma once
// The pop-ups that sell battle charges: a plus button beside the super-shot or spell button,
// shown while that kind has no charge, opens a window offering a pack for diamonds (a grey
// button when the diamonds are short) or one charge for a rewarded advert. The battle stands
// still while the window is open and goes on where it was when it closes. A tap on the
// window's background closes it.
#include "levelflow/skill_buttons/combat_purchase.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

class BuyChargeTips : public qv::Component {
public:
    static constexpr int kTooFewDiamondsTip = 0;
    static constexpr int kNoAdvertTip = 4;

    qv::Ref<qv::GameObject> BuyEnergyTips;      // the pop-up
    qv::Ref<qv::Button> AddMagicEnergyBtn;      // the plus button
    qv::Ref<qv::Button> UseDiamondBuyBtn;       // "buyBtn", shown when the diamonds suffice
    qv::Ref<qv::Button> ClickotherSpaceClose;   // the background
    qv::Ref<qv::Button> grayButton;             // inside "CannotBuy"
    qv::Ref<qv::GameObject> CannotBuy;
    qv::Ref<qv::Button> freeBtn;                // "freeBtn", the advert
    qv::Ref<qv::Text> diamond, diamondCannotBuy;
    CombatPurchase purchase;

    bool ShowAddButton() const { return purchase.IsPurchaseAvailable(kind_); }
    bool EnoughDiamondBuyMagicEnergy() const;
    static bool ADIsReady();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitObjects();
    void SetMoreEnergyBtn();
    // The plus button: the window opens and the battle stands still.
    void OpenBuySkill();
    void BuyEnergy();
    void CloseBuySkill();
    void click_freeAds();
    void getAdsRewarde();
    // Something else changed the diamonds (a diamond revive): redrawn and closed.
    void OnNotify() { InitObjects(); }
    void OnGrayTap();

    bool IsOpen() const;
    bool AdvertPending() const { return advertPending_; }
    CombatPurchase::Kind kind() const { return kind_; }

protected:
    explicit BuyChargeTips(CombatPurchase::Kind k) : kind_(k) {}

private:
    void Resume();
    CombatPurchase::Kind kind_;
    bool paused_ = false;
    float pausedTimeScale_ = 1;
    bool pausedInteractable_ = false;
    bool advertPending_ = false;
};

// Super shots.
class BuySkillTips : public BuyChargeTips {
public:
    BuySkillTips() : BuyChargeTips(CombatPurchase::Kind::GZ) {}
};

// Spells.
class BuySpellTips : public BuyChargeTips {
public:
    BuySpellTips() : BuyChargeTips(CombatPurchase::Kind::Spell) {}
};

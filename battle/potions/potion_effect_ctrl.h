#pragma once
// Drinks the potions chosen for this battle once the battle screen's intro is over, one
// after another, each announced on the reward banner; or, when none was chosen and the
// player has come far enough, offers one free potion of a random kind for an advert. Then
// it hands control back to the intro through its start action.
#include <functional>

#include "battle/potions/combat_item_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv
class ComboRewardCtrl;

class PotionEffectCtrl : public qv::Component {
public:
    static constexpr int kAdvertFromLevel = 13;

    qv::Ref<qv::GameObject> LuckPotionIcon, DamagePotionIcon, MagicPotionIcon;
    qv::Ref<ComboRewardCtrl> comboRewardCtrl;
    qv::Ref<qv::GameObject> AdPotionPanel;
    qv::Ref<qv::Button> cancelAdBtn, confirmAdBtn;
    // After the confirm button: how long (real seconds) the game waits for the advert's
    // answer at most, and how long with no advert on screen and no answer.
    float advertAnswerTimeout = 120;
    float advertAbsentTimeout = 2;

    void Start() override;
    void OnDestroy() override;

    // Once per battle, from the intro, with its start action.
    void DrinkPotions(std::function<void()> startGame);
    bool IsAdPotionAllowedShow();
    void ShowPotionAdPanel();
    void HidePotionAdPanel();
    void OnAdCancel();
    void OnAdConfirm();
    // From the advert layer.
    void OnAdRewarded();
    void OnAdClosed();
    void Show(qv::GameObject* potionIcon);

    // This battle's drinker: the one the battle's upgrades hold, else the first in the scene.
    static PotionEffectCtrl* ForBattle();

private:
    qv::Routine DrinkSequence();
    qv::Routine DrinkStep(PotionTypes kind, bool isGift);
    qv::Routine FreePotion(PotionTypes kind);
    qv::Routine WatchAdvert();
    void RunStartGameFlow();
    void SetBattleInteractable(bool on);
    qv::GameObject* IconOf(PotionTypes kind) const;
    // The banner's reward line and the icon's pop.
    void Announce(PotionTypes kind, int effect);
    ComboRewardCtrl* Banner();

    qv::Ref<CombatItemManager> itemManager;
    float DrinkDuration = 1;
    std::function<void()> startGameFlow;
    bool advertPending_ = false;  // confirmed, no answer yet
    bool rewarded_ = false;       // this offer's free potion is (being) drunk
};

#pragma once
// The battle's in-battle upgrades. Once per turn the turn's combo may earn one: more damage
// per shot, more shots per volley, a higher critical-hit chance or a heal. The reward banner
// announces it and applies it when it closes. Also holds the battle's critical-hit chance,
// which the monsters read, and the pending heal, which the loss test reads.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class ComboRewardCtrl;
class PotionEffectCtrl;

class BattleUpgrade : public qv::Component {
public:
    static constexpr int MaxAmountBonus = 15;
    static constexpr int MaxDmgBonus = 24;
    static constexpr float maxCrtBonus = 100.0f;
    static inline const char* kDesignEvent = "ReachDoublehitlevel";

    static inline qv::Ref<BattleUpgrade> Instance;

    qv::Ref<ComboRewardCtrl> comboRewardCtrl;
    qv::Ref<PotionEffectCtrl> potionEffectCtrl;  // the intro reaches the potion drinker here
    // Per upgrade level (element level - 1).
    std::vector<int> bulletAmountIncr{1, 2, 3};
    std::vector<int> bulletDamageIncr{1, 2, 3};
    std::vector<int> hpIncr{10, 20, 30};
    std::vector<int> GZUseLimit, SpellUseLimit;  // no effect on play
    std::vector<float> crtDamageRate{5, 8, 10};
    float currentCrtRate = 0;  // critical-hit chance in percent; the scene sets the start
    bool isHealing = false;    // a heal was chosen and is not applied yet

    void Awake() override;
    void OnDestroy() override;

    // The turn's combo, from the driver's monsters' turn.
    void OnComboComplete(int combo);
    // 0 below the start combo, else (combo - start) / step + 1, never above levelMax.
    int GetUpgradeLevel(int combo) const;
    void UpgradeInBattle(int upLevel);

    int LevelMax() const { return levelMax; }
    int AccAmount() const { return accAmount; }
    int AccDmg() const { return accDmg; }
    float AccCrt() const { return accCrt; }

private:
    void ExecuteUpgrade(int upLevel);
    void UpgradeDmg(int upLevel);
    void UpgradeAmmo(int upLevel);
    void UpgradeCrt(int upLevel);
    void UpgradeHp(int upLevel);
    // The banner announces it and runs effect when it closes.
    void Offer(std::function<void()> effect);

    int levelMax = 0;
    int accAmount = 0, accDmg = 0;
    float accCrt = 0;
};

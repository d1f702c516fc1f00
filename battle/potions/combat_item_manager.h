#pragma once
// The player's potions: how many of each kind are owned, whether each has been introduced,
// which are chosen for the next battle, and what drinking one does. Lives on the persistent
// "GameContext" object so the choice made before a battle is still there when it starts.
#include <string>

#include "core/records/potion_keys.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameContext;
class UserProfiles;

enum class PotionTypes { Lucky = 0, Damage = 1, Magic = 2 };

class CombatItemManager : public qv::Component {
public:
    // One kind's designer values.
    struct PotionSetting {
        int unlockLevel = 2;  // highest unlocked level from which the potion is introduced
        int price = 30;       // diamonds per purchase
        int effect = 0;       // critical-chance points, damage per shot, or extra shots
        int unit = 3;         // potions per purchase
    };
    using LuckyPotionSetting = PotionSetting;
    using DamagePotionSetting = PotionSetting;
    using MagicPotionSetting = PotionSetting;

    // Plain preference keys.
    static inline const std::string LUCKY_AMOUNT_KEY = PotionKeys::LUCKY_AMOUNT;
    static inline const std::string DAMAGE_AMOUNT_KEY = PotionKeys::DAMAGE_AMOUNT;
    static inline const std::string MAGIC_AMOUNT_KEY = PotionKeys::MAGIC_AMOUNT;
    static inline const std::string LUCKY_UNLOCKED_KEY = PotionKeys::LUCKY_UNLOCKED;
    static inline const std::string DAMAGE_UNLOCKED_KEY = PotionKeys::DAMAGE_UNLOCKED;
    static inline const std::string MAGIC_UNLOCKED_KEY = PotionKeys::MAGIC_UNLOCKED;

    LuckyPotionSetting luckyPotionSetting{2, 30, 20, 3};
    DamagePotionSetting damagePotionSetting{2, 30, 2, 3};
    MagicPotionSetting magicPotionSetting{2, 30, 6, 3};
    qv::Ref<GameContext> ctx;
    bool isLuckyPotionEquiped = false;
    bool isDamagePotionEquiped = false;
    bool isMagicPotionEquiped = false;

    void Start() override;

    // ---- stock, read and written straight through the preference store ----
    static int LuckyPotionAmount();
    static void LuckyPotionAmount(int v);
    static int DamagePotionAmount();
    static void DamagePotionAmount(int v);
    static int MagicPotionAmount();
    static void MagicPotionAmount(int v);
    static int IsLuckyPotionUnlocked();
    static void IsLuckyPotionUnlocked(int v);
    static int IsDamagePotionUnlocked();
    static void IsDamagePotionUnlocked(int v);
    static int IsMagicPotionUnlocked();
    static void IsMagicPotionUnlocked(int v);

    // ---- introductions ----
    bool NeedDisplayLuckyPotionUnlock();
    bool NeedDisplayDamagePotionUnlock();
    bool NeedDisplayMagicPotionUnlock();
    void OnDisplayLuckyPotionUnlock() { IsLuckyPotionUnlocked(1); }
    void OnDisplayDamagePotionUnlock() { IsDamagePotionUnlocked(1); }
    void OnDisplayMagicPotionUnlock() { IsMagicPotionUnlocked(1); }

    // ---- the choice for the next battle ----
    void EquipLuckyPotion() { isLuckyPotionEquiped = true; }
    void UnEquipLuckyPotion() { isLuckyPotionEquiped = false; }
    void EquipDamagePotion() { isDamagePotionEquiped = true; }
    void UnEquipDamagePotion() { isDamagePotionEquiped = false; }
    void EquipMagicPotion() { isMagicPotionEquiped = true; }
    void UnEquipMagicPotion() { isMagicPotionEquiped = false; }
    void UnEquipPotions();

    // ---- drinking: the effect lasts the battle; a paid drink takes one from the stock ----
    void UseLuckyPotion(bool isGift);
    void UseDamagePotion(bool isGift);
    void UseMagicPotion(bool isGift);

    // ---- the same by kind ----
    static int Amount(PotionTypes t);
    static void Amount(PotionTypes t, int v);
    bool IsEquiped(PotionTypes t) const;
    void SetEquiped(PotionTypes t, bool on);
    const PotionSetting& Setting(PotionTypes t) const;
    void Use(PotionTypes t, bool isGift);
    static const char* ItemName(PotionTypes t);  // "luckyPotion", "damagePotion", "magicPotion"

    // The component on the "GameContext" object, or null.
    static CombatItemManager* Find();

private:
    UserProfiles* profile();
    bool NeedDisplayUnlock(PotionTypes t);
    void AfterDrink(PotionTypes t, bool isGift);
};

#pragma once
// The plain preference keys of the potion stock. The battle's potion manager owns the stock;
// the cloud save copies it, so both read the keys from here.
#include <string>

namespace PotionKeys {
inline const std::string LUCKY_AMOUNT = "LuckyPotionAmount";
inline const std::string DAMAGE_AMOUNT = "DamagePotionAmount";
inline const std::string MAGIC_AMOUNT = "MagicPotionAmount";
inline const std::string LUCKY_UNLOCKED = "IsLuckyPotionUnlocked";
inline const std::string DAMAGE_UNLOCKED = "IsDamagePotionUnlocked";
inline const std::string MAGIC_UNLOCKED = "IsMagicPotionUnlocked";
}  // namespace PotionKeys

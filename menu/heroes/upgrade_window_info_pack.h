#pragma once
// A hero's three upgrade cards ("Ball Damage", "HP", "Special Effect"), each bought step by
// step with gold and stones of its own kind up to level 5, and the step itself. The hero page,
// the stone window and the heroes tab's red dot all read the same cards, built fresh from the
// profile on every request.
#include <functional>
#include <string>
#include <vector>

#include "core/heroes/char_id.h"

class GameContext;
class UserProfiles;

// A card's kind and its index in a hero's card list; also the stone kind it is paid with.
enum class PlayerCardType : int { Ball = 0, Defence = 1, PassiveSkill = 2 };
inline constexpr int kCardCount = 3;
inline constexpr int kMaxCardLevel = 5;

class UpgradeCardInfo {
public:
    CharID type = AO_SHU;
    std::string name;  // "Ball Damage", "HP" or "Special Effect"
    int level = 0;
    bool isEnable = false;  // a step can be bought with the stones owned (gold is asked at the tap)
    bool isMax = false;
    int value = 0;  // HP, the damage of a whole volley, or the effect chance in percent
    std::string valueStr;
    int goldCost = 0;  // of the next step; of the last one at level 5
    int goldPossessed = 0;
    int stoneCost = 0;
    int stonePossessed = 0;
    bool isADEnable = false;
    std::function<void()> onUpgrade;  // set only when isEnable; refuses what cannot be paid
    std::function<void()> onADUpgrade;
};

class UpgradeWindowInfoPack {
public:
    explicit UpgradeWindowInfoPack(GameContext& gc);

    // The three cards of a hero in PlayerCardType order; empty for an id outside 0..4 or a
    // hero without a template.
    std::vector<UpgradeCardInfo> GetUpgradeCard(CharID type);

    // Buys the next step of one card. Refused (false, nothing changed) for a locked hero, at
    // level 5, or when the gold or the stones are short, whoever asks. Otherwise the gold and
    // the stones are taken, the level raised and everything saved and committed together.
    bool Upgrade(CharID type, PlayerCardType card);

    // Some unlocked hero has a card whose step the player can pay now, gold and stones.
    bool AnyAffordableUpgrade();

private:
    GameContext& gc_;
};

// The profile's level field and stone field of one card of one hero; null outside the tables.
int* CardLevelField(UserProfiles& p, int hero, PlayerCardType card);
int* CardStoneField(UserProfiles& p, PlayerCardType card);
// The analytics name of a card ("dmg", "hp", "magic").
const char* CardAnalyticsName(PlayerCardType card);

#pragma once
// A hero's designer template: starting values and the three five-step upgrade tables (hit
// points, shot damage, special effect), and the lookups that turn upgrade levels into values.
// The five shipped templates are files under data/heroes/, one per hero key.
#include <memory>
#include <string>
#include <vector>

#include "core/heroes/char_id.h"

// One step of the hit-point card: hit points added, and its price.
struct HPIncreItem {
    int hp = 0;
    int goldCost = 0;
    int magicStoneCost = 0;
    template <class V> void fields(V& v) {
        v("hp", hp);
        v("goldCost", goldCost);
        v("magicStoneCost", magicStoneCost);
    }
};

// One step of the shot-damage card: damage added to every shot, and its price.
struct BulletUpgradeItem {
    int damage = 0;
    int goldCost = 0;
    int magicStoneCost = 0;
    template <class V> void fields(V& v) {
        v("damage", damage);
        v("goldCost", goldCost);
        v("magicStoneCost", magicStoneCost);
    }
};

// One step of the special-effect card: the trigger chance in percent at the level reached
// (an absolute value, not an increase), and its price.
struct EffectUpgradeItem {
    int rate = 0;
    int goldCost = 0;
    int magicStoneCost = 0;
    template <class V> void fields(V& v) {
        v("rate", rate);
        v("goldCost", goldCost);
        v("magicStoneCost", magicStoneCost);
    }
};

class CharInfoTemplate {
public:
    static constexpr int kUpgradeSteps = 5;  // every table has one row per level step 0->1 .. 4->5

    CharID charID = AO_SHU;
    std::string charName = "char";
    int unlockLevel = 0;
    int unlockStar = 30;
    int initMaxHP = 10;
    int ballAmount = 6;
    int ballDamage = 4;
    int purchasePrice = 0;
    // Object template paths and the buff asset name; carried for the hero pages.
    std::string bulletSkillPrefab;
    std::string skillPrefab;
    std::string skillBuffTemplate;
    std::vector<HPIncreItem> hpUpgradeTable{
        {1, 500, 10}, {1, 800, 20}, {1, 1200, 40}, {1, 1500, 80}, {1, 2000, 120}};
    std::vector<BulletUpgradeItem> ballUpgradeTable{
        {1, 500, 10}, {1, 800, 20}, {1, 1200, 40}, {1, 1500, 80}, {1, 2000, 120}};
    std::vector<EffectUpgradeItem> effectUpgradeTable{
        {5, 800, 10}, {7, 1200, 20}, {9, 1500, 40}, {12, 2000, 80}, {15, 3000, 120}};

    // Values at an upgrade level 0..5; a level outside the table is held to its ends.
    int GetHP(int level) const;
    int GetBulletDamage(int level) const;
    int GetTriggerRateofLevel(int level) const;  // 1 at level 0
    int GetBulletAmount(int level) const { return ballAmount; }
    int GetUnlockLevel() const { return unlockLevel; }
    int GetUnlockStar() const { return unlockStar; }

    // Reads one template file; null (logged) when it cannot be read or breaks a rule: an id
    // outside 0..4 or a table without exactly five rows.
    static std::shared_ptr<CharInfoTemplate> Load(const std::string& path);
    // The shipped templates of data/heroes/, in hero order; unreadable ones are left out.
    static std::vector<std::shared_ptr<CharInfoTemplate>> LoadShipped();
    // The folder the shipped templates are read from.
    static std::string ShippedDir();

    template <class V> void fields(V& v) {
        // The id is a number in the files; the walk is synchronous, so a local stands in.
        int id = int(charID);
        v("charID", id);
        charID = CharID(id);
        v("charName", charName);
        v("unlockLevel", unlockLevel);
        v("unlockStar", unlockStar);
        v("initMaxHP", initMaxHP);
        v("ballAmount", ballAmount);
        v("ballDamage", ballDamage);
        v("purchasePrice", purchasePrice);
        v("bulletSkillPrefab", bulletSkillPrefab);
        v("skillPrefab", skillPrefab);
        v("skillBuffTemplate", skillBuffTemplate);
        v("hpUpgradeTable", hpUpgradeTable);
        v("ballUpgradeTable", ballUpgradeTable);
        v("effectUpgradeTable", effectUpgradeTable);
    }
};

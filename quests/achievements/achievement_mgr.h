#pragma once
// Achievements: nine lifetime series (levels won, three-star wins, kills, combo hits, gold
// earned, upgrades, the super shot, the spell, heroes owned), each a ladder of tiers claimed
// one after another. The counters and the claimed-tier indexes are the context's achievement
// record, read live at every use (a cloud load replaces it); the ladders are designer data
// (data/achievements/ladders.json) on a component of the context's object.
//
// A claim checks the tier is reached and exists before anything changes; the reward and the
// raised index are saved together in one commit, so a tier pays once whatever stops the game.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records/achievement_reward.h"
#include "platform/engine/component.h"

class GameContext;
class AchievementProfiles;
class AwardsForPlayer;

enum class AchievementEnum {
    none = 0,
    FinishLevel = 1,
    PerfectFinishLevel = 2,
    Combo = 3,
    UnlockGZ = 4,
    UnlockSpell = 5,
    Upgrade = 6,
    EarnGold = 7,
    killEnemy = 8,
    ownChar = 9,
    LevelProgress = 10,
};

// A row's state; the list sorts by it, claimable first and finished last.
enum class AchieveState { Null = -1, CanGet = 0, OnGoing = 1, NotStart = 2, Finish = 3 };

// One tier: the value its counter must reach and what it pays. The super-shot and spell
// tiers take their demand from the levels that unlock them, not from this field.
struct AchievementTier {
    int demand = 0;
    AchievementReward reward;
    template <class V> void fields(V& v) {
        v("demand", demand);
        v("reward", reward);
    }
};

// The nine ladders as the designer file holds them.
struct AchievementLadders {
    std::vector<AchievementTier> completeLevel, perfectCompleteLevel, killMob, combo, gainGold, upgrade, learnGZ,
        learnSpell, ownChar;
    template <class V> void fields(V& v) {
        v("completeLevel", completeLevel);
        v("perfectCompleteLevel", perfectCompleteLevel);
        v("killMob", killMob);
        v("combo", combo);
        v("gainGold", gainGold);
        v("upgrade", upgrade);
        v("learnGZ", learnGZ);
        v("learnSpell", learnSpell);
        v("ownChar", ownChar);
    }
};

// What one row shows: the tier after the last claimed one, or the last tier once all are.
struct AchieveListItem {
    AchievementEnum achieveType = AchievementEnum::none;
    int level = 0;  // index of the tier shown
    int tierCount = 0;
    bool isComplete = false;     // the shown tier's demand is met (and it is unclaimed)
    bool isAllComplete = false;  // every tier is claimed
    std::string desc;            // "ALL COMPLETED" once all are claimed
    int demandValue = 0;
    int currentValue = 0;
    std::optional<AchievementReward> reward;  // gold already scaled by the remote factor
    std::function<bool()> OnCompleteCurrentAcheve;  // claims the shown tier; false when refused
    AchieveState State() const;
};

class AchievementMgr : public qv::Component {
public:
    static std::string ShippedPath();
    // The ladders of a designer file; false (logged, nothing kept) when it cannot be read or a
    // series is empty or holds a negative amount.
    bool Load(const std::string& path);
    AchievementLadders ladders;

    // One item per series: levels won, three stars, kills, combos, gold, upgrades, super shot,
    // spell, heroes. A new list on every call, from the live record.
    std::vector<AchieveListItem> GetAchieveListContents();
    // The item of one series; nothing for a kind without a series.
    std::optional<AchieveListItem> ItemOf(AchievementEnum kind);
    // Claims the next tier of a series: refused (false, nothing changed) when it is not
    // reached or there is none left. The paid goods come back in paid.
    bool Claim(AchievementEnum kind, AwardsForPlayer* paid = nullptr);
    // Whether any series has a claimable tier.
    bool AnyClaimable();

    // The series' counter as its tiers read it, and its claimed-tier index in the record.
    static int CurrentValue(AchievementEnum kind, GameContext& gc);
    static int* CompletedIndex(AchievementEnum kind, AchievementProfiles& record);
    const std::vector<AchievementTier>* TiersOf(AchievementEnum kind) const;
    // Credits a tier's reward (gold scaled by the remote factor) to the context's profile.
    static void GetReward(const AchievementReward& reward, GameContext& gc, AwardsForPlayer* paid);
    static int ScaledGold(int gold, GameContext& gc);

    // The mgr of the live context, or null.
    static AchievementMgr* Live();

private:
    AchieveListItem GetCurrentAchieveItemInfo(AchievementEnum kind, GameContext& gc);
    int DemandOf(AchievementEnum kind, const AchievementTier& tier, GameContext& gc) const;
};

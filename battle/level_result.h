#pragma once
// One battle's record: the win, the kills, how often and how hard the hero was hit, the three
// stars and the reward of the win. The battle driver makes it from the level's table row; the
// stars are stored by the game context and the reward credited by the win panel.
#include <array>

#include "core/records/achievement_reward.h"
#include "core/levels/level_result_codec.h"
#include "core/levels/level_outcome.h"

class LvItem;

class LevelResult {
public:
    static constexpr int kReplayGold = 30;  // a replay that earns no new star

    // The star rewards are copies of the row's: whatever a caller does with a reward it was
    // handed, the level table keeps its own.
    std::array<AchievementReward, 3> rewards{};
    bool isWin = false;
    bool isDamaged = false;
    int getDamageTime = 0;
    int totalGetDamage = 0;
    int killedEnemies = 0;
    int needKill = 0;
    AchievementReward finalReward;

    LevelResult() = default;
    explicit LevelResult(const LvItem& levelData);

    bool IsWin() const { return isWin; }
    void IsWin(bool v) { isWin = v; }
    int NeedKill() const { return needKill; }
    void NeedKill(int v) { needKill = v; }
    int NeedKill1() const { return needKill; }
    void NeedKill1(int v) { needKill = v; }

    void OnDamaged(int dmg);
    // Also counts the kills into the achievement record.
    void AddKill(int n);
    bool IsKillEnough(int& number) const;
    // The hero's hit points now are at least the chapter's requirement (a threshold, not a
    // test that the hero was never hit).
    bool IsNoDamaged() const;
    bool IsWinLevel() const { return true; }
    // Star 1 always, star 2 for enough kills, star 3 for IsNoDamaged; star = how many are set.
    StarFlags GetStar(int& star) const;
    // A copy of the reward for 1, 2 or 3 stars; an empty reward (logged) for any other count.
    AchievementReward GetReward(int star) const;
    // The reward of this win against the stars stored before it: the row of the stars
    // reached with its gold scaled, or 30 gold when no new star was earned.
    AchievementReward GetReward() const;
    void SetFinalReward() { finalReward = GetReward(); }
    AchievementReward GetFinalReward() const { return finalReward; }
    // The stars and the final reward, as the context stores a win.
    LevelOutcome Outcome() const;
};

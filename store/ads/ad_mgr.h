#pragma once
// The rules of the advert placements and the rewards they pay. The advert manager calls one
// Pay operation when a rewarded advert of that placement pays; each pays once and saves the
// balance in the same step. The interstitial strategies decide when an interstitial may show.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/contracts/i_ad_mgr.h"
#include "platform/engine/clock.h"

// The stone window's reward: a stone id (0 green, 1 yellow, 2 purple) and a count.
using watchADGetStone = std::function<void(int stoneId, int stoneCount)>;

class AdMgr {
public:
    // Plain preferences.
    static inline const std::string AD_STONE_ACCUMULATOR = "AdStoneAccumulator";  // stone adverts asked for today
    static inline const std::string AD_STONE_TIME_STAMP = "AdStoneTimeStamp";     // start of the stone cool-down
    static inline const std::string STONE_AD_WATCHED_TIMES = "StoneAdWatchedTimes";  // stone rewards ever
    static inline const std::string CURRENT_DOUBLE_RWD_ID = "CurrentDoubleRwdID";
    static inline const std::string DEFAULT_STONE_TIME_STAMP = "2009/05/01";

    static constexpr int kReviveHp = 40;
    static constexpr int kStaminaReward = 3;
    static constexpr int stoneCooldown = 1;  // minutes
    static constexpr std::array<int, 4> fixedStoneRewards{10, 8, 9, 10};
    static constexpr std::array<float, 5> stoneRandOddsGroup{0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
    static constexpr std::array<int, 5> stoneRandAmountGroup{6, 7, 8, 9, 10};

    // The stone window's callback while it is open; PayStone pays through it.
    static inline watchADGetStone WatchADGetStoneEndCallBack;

    // ---- rules ----
    // The player is past the first levels: the highest unlocked level is above 3.
    static bool IsTutorialFinish();
    // No purchase that removes adverts was ever granted (the count is 0 or below).
    static bool IsAdNotRemoved();
    // The three-star advert fits the battle just won: the level's stored stars are not three,
    // the kill target was met and the hit-point star was missed.
    static bool IsStarAdLogicReady();
    static bool IsStarAdCDReady() { return true; }
    static bool IsStaminaAdCDReady() { return true; }
    static bool IsReviveAdCDReady() { return true; }
    // The chapter's advert gold (the context's AdGoldReward at the played level's chapter;
    // the last entry for a chapter past the list's end).
    static int GetADGoldAmount();
    // A weighted pick: the index whose share of the running sums holds testRand (a uniform
    // draw in [0, 1] when testRand is above 1). Always an index of oddsGroup (0 for an empty one).
    static int TryGroupOdds(const float* oddsGroup, int count, float testRand);
    // The stones of the next stone reward, counted out.
    static int getStoneNum();
    static void ResetStoneRecord();
    // The stone cool-down's end (stored moment + stoneCooldown minutes).
    static qv::DateTime StoneCooldownEnd();

    static std::string AdStoneTimeStamp();
    static void AdStoneTimeStamp(const std::string& v);
    static int StoneAdWatchedTimes();
    static void StoneAdWatchedTimes(int v);
    static int AdStoneAccumulator();
    static void AdStoneAccumulator(int v);

    // ---- rewards: true when something was paid ----
    static bool PayRevive();
    static bool PayGold();
    static bool PayStar();
    static bool PayStamina();
    static bool PayStone(RewardType stoneType);
    static bool PayDailyGold();
    static bool PaySign();
    static bool PaySkill();
    static bool PayPotion();
    // The free battle charge: its window pays through the advert's done notice; a parked
    // action runs too.
    static bool PaySkillAds();

    // The advert whose reward is being paid; the slots of UIActions run only for it.
    static long PayingAdvert() { return payingAdvert_; }
    struct Paying {
        explicit Paying(long advert) { payingAdvert_ = advert; }
        ~Paying() { payingAdvert_ = 0; }
    };

private:
    static inline long payingAdvert_ = 0;
};

// ---- interstitial pacing ----

class IAdStrategy {
public:
    virtual ~IAdStrategy() = default;
    // May an interstitial be shown now.
    virtual bool CheckCondition() = 0;
    virtual void ActiveStrategy() {}
    // An interstitial was shown.
    virtual bool OnPlayed() = 0;
};

// The level rule and a cool-down after each interstitial. The cool-down's end is stored
// ("InterstitialCdTime"), so a restart does not reopen it.
class CooldownStrategy : public IAdStrategy {
public:
    static inline const std::string INTERSTITIAL_CD_TIME = "InterstitialCdTime";
    explicit CooldownStrategy(int cooldownMinutes) : cooldownMinutes_(cooldownMinutes) {}
    // The moment from which the next interstitial is allowed.
    qv::DateTime interstitialCdTime() const;
    bool OnPlayed() override;

protected:
    bool CooledDown() const;
    int cooldownMinutes_;
};

class Strategy1 : public CooldownStrategy {
public:
    Strategy1() : CooldownStrategy(5) {}
    bool CheckCondition() override;
};
class Strategy2 : public CooldownStrategy {
public:
    static constexpr int kFromLevel = 7;
    static constexpr int kCooldownMinutes = 3;
    Strategy2() : CooldownStrategy(kCooldownMinutes) {}
    bool CheckCondition() override;
};
class Strategy3 : public CooldownStrategy {
public:
    Strategy3() : CooldownStrategy(5) {}
    bool CheckCondition() override;
};
class Strategy4 : public IAdStrategy {
public:
    bool CheckCondition() override;
    bool OnPlayed() override { return false; }
};

class InterstitialStrategy {
public:
    // The strategy in force: the remote "interstitial_config" is read and range-tested, and
    // the second strategy is used whatever it says.
    static IAdStrategy* CurrentStrategy();
    static std::array<IAdStrategy*, 4> strategies();
    static inline IAdStrategy* currentStrategy = nullptr;
};

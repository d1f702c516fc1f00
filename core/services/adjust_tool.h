#pragma once
// Attribution events. Each event is named by a role here; its 6-character token is the
// setting "attribution.<role>" (data/settings.json). A role without a token is logged and
// dropped.
#include <string>

class AdjustTool {
public:
    // The level milestones, sent once the level is passed while it is the highest unlocked.
    static inline const std::string Level005 = "level_005", Level010 = "level_010", Level013 = "level_013",
                                    Level015 = "level_015", Level020 = "level_020", Level025 = "level_025",
                                    Level030 = "level_030", Level035 = "level_035", Level040 = "level_040",
                                    Level045 = "level_045", Level050 = "level_050", Level060 = "level_060",
                                    Level080 = "level_080", Level100 = "level_100";
    static inline const std::string InterstitialAdsEvent = "interstitial_closed";
    static inline const std::string InterstitialAdsUser = "first_interstitial";
    static inline const std::string RewardedShown = "rewarded_shown";
    static inline const std::string FirstRewarded = "first_rewarded";
    static inline const std::string DiamondsSpent = "diamonds_spent";
    static inline const std::string Day2Login = "day2_login";
    static inline const std::string Day3Login = "day3_login";
    static inline const std::string StaminaSpent = "stamina_spent";
    static inline const std::string FirstLevelWon = "first_level_won";
    static inline const std::string UpgradeCard = "upgrade_card";
    static inline const std::string FirstPurchase = "first_purchase";
    static inline const std::string PurchaseCompleted = "purchase_completed";

    // The milestone of a level (5, 10, 13, 15, 20, 25, 30, 35, 40, 45, 50, 60, 80, 100);
    // nothing for any other.
    static void OnLevelPassed(int levelIndex);
    // The milestone role of a level, empty for a level without one.
    static std::string MilestoneOf(int levelIndex);
    static void OnDay2Login();
    static void OnDay3Login();
    // One token event of a role.
    static void AdjustLog(const std::string& role);
    // The same (older name kept for its callers).
    static void TrackEvent(const std::string& role) { AdjustLog(role); }
    // A revenue event of a role, with the currency and the store's order id.
    static void AdjustRevenue(const std::string& role, double revenue, const std::string& currency,
                              const std::string& transactionId);
};

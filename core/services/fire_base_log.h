#pragma once
// The analytics relay: every relay event of the game, by name, sent to the host's analytics
// class by method name (one static call each, arguments in the order given). Events sent
// before the relay is opened wait in a queue and go out, in order, when it opens; none is
// lost to the start-up order.
#include <string>

class FireBaseLog {
public:
    // Event names. Stored dashboards read them as spelt here ("cost_gen" included).
    static inline const std::string FIRST_PURCHASE = "first_purchase";
    static inline const std::string ROLE_UPGRADE = "role_upgrade";
    static inline const std::string GET_GOLD = "get_gold";
    static inline const std::string GET_GEM = "get_gem";
    static inline const std::string COST_GOLD = "cost_gold";
    static inline const std::string COST_GEM = "cost_gen";
    static inline const std::string USER_STATUS = "user_status";
    static inline const std::string REWARD_VIDEO_CLICK = "reward_video_click";
    static inline const std::string REWARD_VIDEO_FINISH = "reward_video_finish";
    static inline const std::string REWARD_VIDEO_IMPRESSION = "reward_video_impression";
    static inline const std::string LEVEL_START = "level_start";
    static inline const std::string LEVEL_SUCESS = "level_success";
    static inline const std::string LEVEL_FAIL = "level_fail";
    static inline const std::string ITEM_GET = "item_get";
    static inline const std::string ITEM_COST = "item_cost";
    static inline const std::string INTERSTITIAL = "interstitial";
    static inline const std::string ROLE_UNLOCK = "role_unlock";
    static inline const std::string REWARD_VIDEO_USER_20 = "reward_video_user_20";

    // Resource types and the reasons of resource events that are not a purchase.
    static inline const std::string RES_GOLD = "gold";
    static inline const std::string RES_DIAMOND = "diamond";
    static inline const std::string REASON_IAP = "iap";
    static inline const std::string REASON_SOCIAL_LOGIN = "socialLogin";
    static inline const std::string REASON_SOCIAL_FOLLOW = "socialFollow";

    // At most this many events wait for the relay to open; older ones make room.
    static constexpr int kMaxQueued = 256;

    // Opens the relay and sends what waited; every context object does it when it wakes.
    static void Init();
    static bool IsInitialised();
    // Closes the relay (a new process, in tests); waiting events are dropped.
    static void ResetForTesting();
    static int QueuedCount();

    // "level_" and the level index: the progress name every event carries.
    static std::string LevelName(int levelIndex);

    static void LogEvent(const std::string& eventName);
    static void LogLevelEvent(const std::string& eventName, const std::string& levelName);
    static void LogItemEvent(const std::string& eventName, const std::string& levelName,
                             const std::string& itemName, int itemAmount);
    static void LogPurchaseEvent(const std::string& eventName, const std::string& levelName, const std::string& sku);
    static void LogResourceEvent(const std::string& eventName, const std::string& levelName,
                                 const std::string& resType, const std::string& reason, int amount);
    static void LogRewardAdEvent(const std::string& eventName, const std::string& adPosition);
    static void LogUpgradeEvent(const std::string& eventName, const std::string& charName,
                                const std::string& upgradeName, int goldCost, int stoneCost);
    static void LogGetCharEvent(const std::string& eventName, const std::string& levelName,
                                const std::string& charName, const std::string& reason);
    static void LogUserStatus(const std::string& eventName, const std::string& levelName, int gold, int diamonds,
                              const std::string& charUnlock, const std::string& signUpDay,
                              const std::string& lastSignInDay);
};

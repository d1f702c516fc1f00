#pragma once
// Analytics events, relayed to the host's analytics class by method name.
#include <string>

class FireBaseLog {
public:
    static inline const std::string LEVEL_START = "level_start";
    static inline const std::string LEVEL_SUCESS = "level_success";
    static inline const std::string LEVEL_FAIL = "level_fail";
    static inline const std::string GET_GOLD = "get_gold";
    static inline const std::string COST_GOLD = "cost_gold";
    static inline const std::string GET_GEM = "get_gem";
    static inline const std::string COST_GEM = "cost_gen";
    static inline const std::string ITEM_GET = "item_get";
    static inline const std::string ITEM_COST = "item_cost";
    static inline const std::string USER_STATUS = "user_status";

    // Opens the relay; every context object does it when it is created.
    static void Init();
    static bool IsInitialised();

    static void LogEvent(const std::string& eventName);
    static void LogLevelEvent(const std::string& eventName, const std::string& levelName);
    static void LogItemEvent(const std::string& eventName, const std::string& levelName,
                             const std::string& itemName, int itemAmount);
    static void LogResourceEvent(const std::string& eventName, const std::string& levelName,
                                 const std::string& resType, const std::string& reason, int amount);
    // A real-money purchase event ("first_purchase") with the product id as sku.
    static void LogPurchaseEvent(const std::string& eventName, const std::string& levelName, const std::string& sku);
    // A hero gained ("role_unlock"): the hero's key and why.
    static void LogGetCharEvent(const std::string& eventName, const std::string& levelName, const std::string& hero,
                                const std::string& reason);
    static void LogUserStatus(const std::string& eventName, const std::string& levelName, int gold, int diamonds,
                              const std::string& charUnlock, const std::string& signUpDay,
                              const std::string& lastSignInDay);
};

#pragma once
// Remote integer settings with defaults in code. The host delivers values as messages
// "key:value" to FetchParams on the context object; a value that is not understood or is
// outside the setting's range is logged and leaves the setting as it was.
#include <map>
#include <optional>
#include <string>

#include "platform/engine/component.h"

class FireBaseRemoteConfig : public qv::Component {
public:
    static inline const std::string LEVEL_DIFFICULTY = "level_difficulty";
    static inline const std::string LEVEL_REWARD = "level_reward";
    static inline const std::string ACHIEVEMENT_REWARD = "achievement_reward";
    static inline const std::string SIGN_IN_ENABLE = "sign_in_enable";
    static inline const std::string INTERSTITIAL_CONFIG = "interstitial_config";

    // Every known setting with its default and the range a delivered value must keep to
    // (outside it the value is logged and the setting keeps what it had).
    struct Setting {
        int def, min, max;
    };
    static const std::map<std::string, Setting>& Ranges();
    static const std::map<std::string, int>& Defaults();

    // One host message: "key:value".
    void FetchParams(const std::string& param);

    int Get_level_difficulty_config() const { return Get(LEVEL_DIFFICULTY); }
    // "level_reward" as a factor: 100 is 1.
    float Get_level_reward_config() const { return Percent(LEVEL_REWARD); }
    // The current value of a known setting; 0 for a name that is not one.
    int Get(const std::string& key) const;

    // The other getters, one per setting. A percentage is handed out as a factor (100 is
    // 1); a negative one, whatever let it in, reads as its default, so a multiplier never
    // takes a balance away. A switch is on exactly when its value is 1.
    float Get_achievement_reward_config() const { return Percent(ACHIEVEMENT_REWARD); }
    int Get_interstitial_config() const { return Get(INTERSTITIAL_CONFIG); }
    bool Is_sign_in_enable() const { return On(SIGN_IN_ENABLE); }
    bool Is_skill_ad_enable() const { return On("skill_ad_enable"); }
    bool Is_stamina_ad_enable() const { return On("stamina_ad_enable"); }
    bool Is_double_gold_ad_enable() const { return On("double_gold_ad_enable"); }
    bool Is_revive_ad_enable() const { return On("revive_ad_enable"); }
    bool Is_stone_ad_enable() const { return On("stone_ad_enable"); }
    bool Is_daily_gold_ad_enable() const { return On("daily_gold_ad_enable"); }
    bool Is_daily_gem_ad_enable() const { return On("daily_gem_ad_enable"); }
    bool Is_sign_in_ad_enable() const { return On("sign_in_ad_enable"); }
    bool Is_potion_ad_enable() const { return On("potion_ad_enable"); }
    // A percentage setting as stored, but a negative one as its default.
    int Percentage(const std::string& key) const {
        int v = Get(key);
        return v < 0 ? Defaults().at(key) : v;
    }

    template <class M> static void Methods(M& m) { m.add("FetchParams", &FireBaseRemoteConfig::FetchParams); }
    QV_METHODS(FireBaseRemoteConfig)

private:
    float Percent(const std::string& key) const { return Percentage(key) / 100.0f; }
    bool On(const std::string& key) const { return Get(key) == 1; }
    std::map<std::string, int> values_ = Defaults();
};

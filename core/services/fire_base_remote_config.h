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
    float Get_level_reward_config() const { return Get(LEVEL_REWARD) / 100.0f; }
    // The current value of a known setting; 0 for a name that is not one.
    int Get(const std::string& key) const;

    template <class M> static void Methods(M& m) { m.add("FetchParams", &FireBaseRemoteConfig::FetchParams); }
    QV_METHODS(FireBaseRemoteConfig)

private:
    std::map<std::string, int> values_ = Defaults();
};

/*
 * Checks host messages against a fixed table of integer settings and keeps the accepted values in
 * values_. Ranges is the single source: Defaults is derived from it, and each component starts
 * with its own copy of Defaults. Since FetchParams changes only existing keys, the set of settings
 * never grows at run time.
 */
#include "core/services/fire_base_remote_config.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "platform/engine/log.h"

using namespace qv;

// Each triple is default, minimum, maximum, both bounds included: {1, 1, 2} starts at 1 and
// accepts 1 or 2. A new setting needs an entry here before it can be fetched.
const std::map<std::string, FireBaseRemoteConfig::Setting>& FireBaseRemoteConfig::Ranges() {
    // The bounds are the ones data/README.md states; keep both in step.
    static const std::map<std::string, Setting> s = {
        {LEVEL_DIFFICULTY, {1, 1, 2}},      {LEVEL_REWARD, {100, 0, 500}},    {ACHIEVEMENT_REWARD, {100, 0, 500}},
        {SIGN_IN_ENABLE, {1, 0, 1}},        {INTERSTITIAL_CONFIG, {1, 0, 1}}, {"skill_ad_enable", {1, 0, 1}},
        {"stamina_ad_enable", {1, 0, 1}},   {"double_gold_ad_enable", {1, 0, 1}}, {"revive_ad_enable", {1, 0, 1}},
        {"stone_ad_enable", {1, 0, 1}},     {"sign_in_ad_enable", {1, 0, 1}}, {"potion_ad_enable", {1, 0, 1}},
        {"daily_gold_ad_enable", {1, 0, 1}}, {"daily_gem_ad_enable", {1, 0, 1}},
    };
    return s;
}

const std::map<std::string, int>& FireBaseRemoteConfig::Defaults() {
    static const std::map<std::string, int> d = [] {
        std::map<std::string, int> m;
        for (const auto& [k, v] : Ranges()) m[k] = v.def;
        return m;
    }();
    return d;
}

// Looks up with find rather than operator[], so asking for an unknown name does not add it to
// values_.
int FireBaseRemoteConfig::Get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

namespace {
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

// Splits at the first colon and trims both sides, so " level_reward : +150 " sets level_reward to
// 150. The value is written only after every check has passed.
void FireBaseRemoteConfig::FetchParams(const std::string& param) {
    size_t colon = param.find(':');
    std::string key = Trim(param.substr(0, colon));
    auto it = values_.find(key);
    if (it == values_.end()) {
        Log::Error("fetched remote config param not available.");
        return;
    }
    // Must come before the value is cut out: npos + 1 wraps to 0, and the key itself would be
    // parsed as the value.
    if (colon == std::string::npos) {
        Log::Error("remote config param type conversion error. no value after the key");
        return;
    }
    std::string text = Trim(param.substr(colon + 1));
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars does not accept a leading plus sign, so it is skipped here.
    if (b != e && *b == '+') ++b;
    int value = 0;
    auto r = std::from_chars(b, e, value);
    // The pointer test rejects trailing text such as "12abc"; b == e covers an empty value or a
    // lone "+".
    if (b == e || r.ec != std::errc() || r.ptr != e) {
        Log::Error("remote config param type conversion error. " +
                   std::string(r.ec == std::errc::result_out_of_range ? "value out of range: " : "not an integer: ") +
                   text);
        return;
    }
    // at() finds the key because each key in values_ came from Ranges.
    const Setting& bound = Ranges().at(key);
    if (value < bound.min || value > bound.max) {
        Log::Error("remote config param out of range. " + key + ":" + text + " (allowed " + std::to_string(bound.min) +
                   " to " + std::to_string(bound.max) + ")");
        return;
    }
    it->second = value;
    Log::Info("remote config activated key:" + key + ", value:" + std::to_string(value));
}

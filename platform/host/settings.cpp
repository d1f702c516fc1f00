/*
 * Holds one parsed JSON object in file-wide state and serves typed reads from it. Each getter goes
 * through Find, which loads the file on first use and then resolves the key. A missing key gives
 * the default silently, while a value of the wrong type also logs a warning.
 */
#include "platform/host/settings.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"

namespace qv {
namespace {
#ifdef QV_DATA_ROOT
constexpr const char* kDefaultRoot = QV_DATA_ROOT;
#else
constexpr const char* kDefaultRoot = "data";
#endif

// ordered_json keeps members in file order for GetStringMap.
nlohmann::ordered_json g_values = nlohmann::ordered_json::object();
// Means a load was tried, not that it succeeded.
bool g_loaded = false;
std::string g_root;

void EnsureLoaded() {
    if (!g_loaded) Settings::Load(Settings::Path());
}

// The whole key is tried as a top-level member first, so a member literally named "a.b" wins over
// b inside a. The pointer leads into g_values and holds until the next Load or Reset.
const nlohmann::ordered_json* Find(const std::string& key) {
    EnsureLoaded();
    if (auto it = g_values.find(key); it != g_values.end()) return &*it;
    const nlohmann::ordered_json* node = &g_values;
    size_t start = 0;
    // For "pages.privacy_policy" the first pass finds the dot at 5, enters "pages" and sets start
    // to 6; the second finds no dot and returns that member. A step into anything but an object
    // ends the search.
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
    return nullptr;
}
}  // namespace

bool Settings::Load(const std::string& path) {
    // Set before the file is opened, so a failed load isn't repeated, and logged again, on every
    // read.
    g_loaded = true;
    g_values = nlohmann::ordered_json::object();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("settings: cannot read " + path + "; every setting takes its default");
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    auto parsed = nlohmann::ordered_json::parse(buf.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("settings: " + path + " is not a JSON object; every setting takes its default");
        return false;
    }
    g_values = std::move(parsed);
    Log::Info("settings: read " + path);
    return true;
}

std::string Settings::GetString(const std::string& key, const std::string& def) {
    const auto* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) {
        Log::Warning("settings: " + key + " is not a text; using its default");
        return def;
    }
    return v->get<std::string>();
}

int Settings::GetInt(const std::string& key, int def) {
    const auto* v = Find(key);
    if (!v) return def;
    if (v->is_number_integer()) {
        // Unsigned members above the signed range fail the range test below.
        const long long n = v->is_number_unsigned() && v->get<unsigned long long>() > (unsigned long long)LLONG_MAX
                                ? LLONG_MAX
                                : v->get<long long>();
        // 3000000000 is an integer but fails this range, and 3.0 is stored as a float and never
        // gets here; both end in the warning.
        if (n >= INT_MIN && n <= INT_MAX) return int(n);
    }
    Log::Warning("settings: " + key + " is not a 32-bit integer; using its default");
    return def;
}

double Settings::GetDouble(const std::string& key, double def) {
    const auto* v = Find(key);
    if (!v) return def;
    if (v->is_number()) return v->get<double>();
    Log::Warning("settings: " + key + " is not a number; using its default");
    return def;
}

std::vector<std::pair<std::string, std::string>> Settings::GetStringMap(const std::string& key) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto* v = Find(key);
    if (!v) return out;
    if (!v->is_object()) {
        Log::Warning("settings: " + key + " is not a group of texts");
        return out;
    }
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (it.value().is_string()) out.emplace_back(it.key(), it.value().get<std::string>());
        else Log::Warning("settings: " + key + "." + it.key() + " is not a text; skipped");
    }
    return out;
}

bool Settings::Has(const std::string& key) { return Find(key) != nullptr; }

// Affects later loads only; values already read stay until Load or Reset.
void Settings::SetDataRoot(const std::string& path) { g_root = path; }
std::string Settings::DataRoot() { return g_root.empty() ? std::string(kDefaultRoot) : g_root; }

std::string Settings::Path() {
    // A variable that is set but empty counts as unset.
    if (const char* p = std::getenv("QUORVEL_SETTINGS"); p && *p) return p;
    return DataRoot() + "/settings.json";
}

// Keeps the data root; the next read loads the file at Path() again.
void Settings::Reset() {
    g_loaded = false;
    g_values = nlohmann::ordered_json::object();
}

}  // namespace qv

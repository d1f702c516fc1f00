/*
 * Checks the static Settings store: which file it reads, how dotted names walk into nested JSON
 * objects, and what a lookup gives when the key is missing or holds another kind of value. The
 * cases write a small settings.json into the fixture's directory and read it back, while the last
 * one loads the shipped data file and checks the shape of its values. The store is static, so a
 * changed source or data root stays in force for later lookups until it is set again.
 */
#include "platform/host/settings.h"

#include <cctype>
#include <cstring>
#include <set>

#include "tests/host/host_test_util.h"

using namespace qv;
using namespace qvtest;

namespace {
struct SettingsTest : HostFixture {};

bool AllOf(const std::string& s, const char* alphabet) {
    // An empty string passes, so the callers below check the length as well.
    for (char c : s)
        if (!std::strchr(alphabet, c)) return false;
    return true;
}
}  // namespace

TEST_F(SettingsTest, EnvironmentNamesAnotherFile) {
    UseSettings(R"({"prefs_key":"override-key","advert":{"desktop_seconds":5,"rate":0.5},
                    "pages":{"privacy_policy":"https://quorvel.example/p"}})");
    EXPECT_EQ(Settings::Path(), dir + "/settings.json");
    EXPECT_EQ(Settings::GetString("prefs_key"), "override-key");
    EXPECT_EQ(Settings::GetInt("advert.desktop_seconds", 3), 5);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("advert.rate"), 0.5);
    EXPECT_EQ(Settings::GetString("pages.privacy_policy"), "https://quorvel.example/p");
    // Missing keys and wrong kinds give the default.
    EXPECT_EQ(Settings::GetString("pages.terms_of_use", "none"), "none");
    // The value is the number 5; it is not turned into the text "5".
    EXPECT_EQ(Settings::GetString("advert.desktop_seconds", "d"), "d");
    EXPECT_EQ(Settings::GetInt("pages.privacy_policy", 7), 7);
    // 0.5 is a number but not an integer, so the default 7 comes back rather than a truncated 0.
    EXPECT_EQ(Settings::GetInt("advert.rate", 7), 7);
    // prefs_key holds a text, so the path cannot go any deeper.
    EXPECT_EQ(Settings::GetString("prefs_key.deeper", "d"), "d");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "advert.desktop_seconds"));
}

TEST_F(SettingsTest, WithoutOverrideTheDataRootFileIsRead) {
    ::unsetenv("QUORVEL_SETTINGS");
    Settings::Reset();
    Settings::SetDataRoot(dir);
    // Written after SetDataRoot but before the first lookup, so the file is read on demand. The
    // temporary stream closes at the end of the statement, which flushes the text in time.
    std::ofstream(dir + "/settings.json") << R"({"push":{"app_id":"from-root"}})";
    EXPECT_EQ(Settings::Path(), dir + "/settings.json");
    EXPECT_EQ(Settings::GetString("push.app_id"), "from-root");
    // An empty root brings back the source tree's data directory.
    Settings::SetDataRoot("");
    EXPECT_EQ(Settings::DataRoot(), QV_SOURCE_DIR "/data");
}

TEST_F(SettingsTest, BrokenOrMissingFileIsLoggedAndGivesDefaults) {
    UseSettings("{ not json");
    EXPECT_EQ(Settings::GetString("prefs_key", "fallback"), "fallback");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a JSON object"));
    Log::ClearCaptured();
    EXPECT_FALSE(Settings::Load(dir + "/missing.json"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot read"));
    EXPECT_EQ(Settings::GetInt("advert.desktop_seconds", 3), 3);
}

TEST_F(SettingsTest, GroupsOfTextsKeepFileOrder) {
    UseSettings(R"({"billing":{"sandbox_prices":{"b":"US$2.00","a":"US$1.00","bad":3}}})");
    auto prices = Settings::GetStringMap("billing.sandbox_prices");
    // "bad" holds a number and is left out, so three members give two pairs; b before a shows that
    // nothing is sorted.
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0].first, "b");
    EXPECT_EQ(prices[1].second, "US$1.00");
}

// The shipped file: the forms other code relies on.
TEST_F(SettingsTest, ShippedSettingsHaveTheirForms) {
    ASSERT_TRUE(Settings::Load(QV_SOURCE_DIR "/data/settings.json"));
    const std::string key = Settings::GetString("prefs_key");
    ASSERT_EQ(key.size(), 32u);
    // The cast matters: isprint is undefined for negative char values.
    for (char c : key) EXPECT_TRUE(std::isprint((unsigned char)c));
    const std::string iv = Settings::GetString("prefs_iv");
    ASSERT_EQ(iv.size(), 24u);
    // 24 base64 characters with two of padding decode to 16 bytes.
    EXPECT_EQ(iv.substr(22), "==");
    EXPECT_TRUE(AllOf(iv.substr(0, 22), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"));

    auto tokens = Settings::GetStringMap("attribution");
    EXPECT_EQ(tokens.size(), 26u);
    std::set<std::string> distinct;
    for (const auto& [role, token] : tokens) {
        EXPECT_EQ(token.size(), 6u) << role;
        EXPECT_TRUE(AllOf(token, "abcdefghijklmnopqrstuvwxyz0123456789")) << role;
        distinct.insert(token);
    }
    // The set drops repeats, so equal sizes mean that no two roles share a token.
    EXPECT_EQ(distinct.size(), tokens.size());
    for (const char* unit : {"advert.rewarded_unit", "advert.interstitial_unit"}) {
        const std::string id = Settings::GetString(unit);
        EXPECT_EQ(id.size(), 32u) << unit;
        EXPECT_TRUE(AllOf(id, "0123456789abcdef")) << unit;
    }
    for (const char* app : {"push.app_id", "push.integration_app_id"}) {
        const std::string id = Settings::GetString(app);
        ASSERT_EQ(id.size(), 36u) << app;
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[23], '-');
    }
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    for (const auto& [name, url] : Settings::GetStringMap("pages"))
        EXPECT_EQ(url.rfind("https://", 0), 0u) << name;
}

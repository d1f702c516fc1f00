#include <gtest/gtest.h>

#include <string>

#include "core/records/crypto_prefs.h"
#include "core/records/player_prefs_extend.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/prefs/player_prefs.h"
#include "test_support.h"

using namespace qv;

namespace {
// A key and vector of the settings' form, and cipher texts made for them with `openssl enc
// -aes-256-cbc -nopad` over the zero-padded text.
const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kIv = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 00..0f

std::string Stored(const std::string& logicalKey) {
    return PlayerPrefs::GetString(CryptoPrefs::HashKey(logicalKey), "<missing>");
}

struct CryptoPrefsTest : ::testing::Test {
    coretest::TempPrefs prefs;
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::ClearCaptured();
        ASSERT_TRUE(CryptoPrefs::Configure(kKey, kIv));
    }
    void TearDown() override { CryptoPrefs::ResetConfiguration(); }
};

// A record with a field of a type the store does not keep.
struct Mixed {
    int count = 5;
    float ratio = 2.5f;
    std::string label = "ctor";
    bool flag = true;
    double precise = 9.25;
    long long big = 77;
    template <class V> void fields(V& v) {
        v("count", count);
        v("ratio", ratio);
        v("label", label);
        v("flag", flag);
        v("precise", precise);
        v("big", big);
    }
};
}  // namespace

TEST_F(CryptoPrefsTest, KeysAreMd5HexOfTheLogicalKey) {
    EXPECT_EQ(CryptoPrefs::HashKey("UserProfiles.gold"), "ce130dc06d3641f0b51f20e577b02200");
    CryptoPrefs::SetInt("UserProfiles.gold", 12345);
    EXPECT_TRUE(PlayerPrefs::HasKey("ce130dc06d3641f0b51f20e577b02200"));
    EXPECT_FALSE(PlayerPrefs::HasKey("UserProfiles.gold"));
    EXPECT_TRUE(CryptoPrefs::HasKey("UserProfiles.gold"));
    CryptoPrefs::DeleteKey("UserProfiles.gold");
    EXPECT_FALSE(PlayerPrefs::HasKey("ce130dc06d3641f0b51f20e577b02200"));
}

TEST_F(CryptoPrefsTest, ValuesMatchTheReferenceCipherAndReadBack) {
    struct Case {
        const char* name;
        std::string value;
        const char* stored;
    };
    const Case cases[] = {
        {"int", "12345", "e7/3BhgcR6zFeXZY5ntyIA=="},
        {"17 bytes, two blocks", "0123456789abcdefX", "oChxUuEMxdC3iAHYNh2h5X2/mXQeoCYTBe004Bga9eU="},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CryptoPrefs::SetString("T.v", c.value);
        EXPECT_EQ(Stored("T.v"), c.stored);
        EXPECT_EQ(CryptoPrefs::GetString("T.v", "dflt"), c.value);
    }
    CryptoPrefs::SetInt("T.i", 12345);
    EXPECT_EQ(Stored("T.i"), "e7/3BhgcR6zFeXZY5ntyIA==");
    CryptoPrefs::SetFloat("T.f", -1.5f);
    EXPECT_EQ(Stored("T.f"), "rYXiR+7d/ZlDVcuMs0xltw==");

    CryptoPrefs::SetString("T.v", "0123456789abcdef");  // exactly one block
    EXPECT_EQ(Stored("T.v").size(), 24u);
    CryptoPrefs::SetString("T.v", std::string("ab\0\0", 4));  // trailing NULs go with the padding
    EXPECT_EQ(CryptoPrefs::GetString("T.v"), "ab");
    CryptoPrefs::SetString("T.v", "Grüße, 你好");
    EXPECT_EQ(CryptoPrefs::GetString("T.v"), "Grüße, 你好");
}

TEST_F(CryptoPrefsTest, NumbersDefaultsAndBadEntries) {
    EXPECT_EQ(CryptoPrefs::GetInt("T.missing", 7), 7);
    EXPECT_FLOAT_EQ(CryptoPrefs::GetFloat("T.missing", 0.25f), 0.25f);
    CryptoPrefs::SetString("T.text", "abc");
    EXPECT_EQ(CryptoPrefs::GetInt("T.text", 7), 0);
    EXPECT_EQ(CryptoPrefs::GetFloat("T.text", 7), 0);
    for (int v : {0, -1, 2147483647, -2147483647 - 1}) {
        CryptoPrefs::SetInt("T.n", v);
        EXPECT_EQ(CryptoPrefs::GetInt("T.n", 3), v);
    }
    for (float v : {0.1f, -3.75f, 1e-7f, 123456.789f}) {
        CryptoPrefs::SetFloat("T.f", v);
        EXPECT_EQ(CryptoPrefs::GetFloat("T.f", 3), v);
    }

    // Not Base64, or not whole cipher blocks: read as missing, logged, no crash.
    PlayerPrefs::SetString(CryptoPrefs::HashKey("T.bad"), "%%not base64%%");
    EXPECT_EQ(CryptoPrefs::GetInt("T.bad", 9), 9);
    PlayerPrefs::SetString(CryptoPrefs::HashKey("T.bad"), "AAAA");
    EXPECT_EQ(CryptoPrefs::GetString("T.bad", "d"), "d");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "T.bad"));
}

TEST_F(CryptoPrefsTest, UnusableSettingsWriteNothing) {
    EXPECT_FALSE(CryptoPrefs::Configure("short", kIv));
    CryptoPrefs::SetInt("T.i", 1);
    EXPECT_FALSE(CryptoPrefs::HasKey("T.i"));
    EXPECT_EQ(CryptoPrefs::GetInt("T.i", 4), 4);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "prefs_key"));
}

TEST_F(CryptoPrefsTest, KeyAndVectorComeFromTheSettings) {
    CryptoPrefs::ResetConfiguration();
    CryptoPrefs::SetString("T.s", "hello");
    std::string plain;
    ASSERT_TRUE(CryptoPrefs::Decrypt(Stored("T.s"), plain));
    EXPECT_EQ(plain, "hello");
    // The same text under the settings' pair is not the same cipher as under the test pair.
    ASSERT_TRUE(CryptoPrefs::Configure(Settings::GetString("prefs_key"), Settings::GetString("prefs_iv")));
    EXPECT_EQ(CryptoPrefs::GetString("T.s"), "hello");
    ASSERT_TRUE(CryptoPrefs::Configure(kKey, kIv));
    EXPECT_NE(CryptoPrefs::GetString("T.s"), "hello");
}

TEST_F(CryptoPrefsTest, RecordsStoreIntFloatAndTextFieldsOnly) {
    Mixed m;
    m.count = -4;
    m.ratio = 0.75f;
    m.label = "saved";
    m.flag = false;
    m.precise = 1.0;
    m.big = 1;
    PlayerPrefsExtend::Save("Mixed", m);
    EXPECT_TRUE(CryptoPrefs::HasKey("Mixed.count"));
    EXPECT_TRUE(CryptoPrefs::HasKey("Mixed.label"));
    EXPECT_FALSE(CryptoPrefs::HasKey("Mixed.flag"));
    EXPECT_FALSE(CryptoPrefs::HasKey("Mixed.precise"));
    EXPECT_FALSE(CryptoPrefs::HasKey("Mixed.big"));

    PrefsReadReport report;
    Mixed r = PlayerPrefsExtend::GetValue<Mixed>("Mixed", report);
    EXPECT_EQ(r.count, -4);
    EXPECT_EQ(r.ratio, 0.75f);
    EXPECT_EQ(r.label, "saved");
    EXPECT_TRUE(r.flag);  // constructor values: not stored, not read
    EXPECT_EQ(r.precise, 9.25);
    EXPECT_EQ(r.big, 77);
    EXPECT_EQ(report.present, 3);
    EXPECT_TRUE(report.damaged.empty());

    // A missing entry reads as 0 or empty, not as the constructor's value; a damaged one too,
    // and it is reported.
    CryptoPrefs::DeleteKey("Mixed.count");
    PlayerPrefs::SetString(CryptoPrefs::HashKey("Mixed.label"), "garbage!");
    PrefsReadReport second;
    Mixed r2 = PlayerPrefsExtend::GetValue<Mixed>("Mixed", second);
    EXPECT_EQ(r2.count, 0);
    EXPECT_EQ(r2.label, "");
    EXPECT_EQ(r2.ratio, 0.75f);
    EXPECT_EQ(second.missing, 1);
    EXPECT_EQ(second.damaged, std::vector<std::string>{"Mixed.label"});
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Mixed.label"));

    PrefsReadReport none;
    PlayerPrefsExtend::GetValue<Mixed>("Never", none);
    EXPECT_FALSE(none.EverStored());
}

// A value saved again is the same stored text only while the cipher and the stored text stand:
// after a new configuration it is the new cipher's, and a stored text changed under it is put
// right.
TEST_F(CryptoPrefsTest, AValueSavedAgainIsStoredForTheCipherInForce) {
    CryptoPrefs::SetInt("T.again", 12345);
    ASSERT_EQ(Stored("T.again"), "e7/3BhgcR6zFeXZY5ntyIA==");

    PlayerPrefs::SetString(CryptoPrefs::HashKey("T.again"), "damaged");
    CryptoPrefs::SetInt("T.again", 12345);
    EXPECT_EQ(Stored("T.again"), "e7/3BhgcR6zFeXZY5ntyIA==");

    ASSERT_TRUE(CryptoPrefs::Configure("fedcba9876543210fedcba9876543210", kIv));
    CryptoPrefs::SetInt("T.again", 12345);
    EXPECT_NE(Stored("T.again"), "e7/3BhgcR6zFeXZY5ntyIA==");
    EXPECT_EQ(CryptoPrefs::GetInt("T.again", 0), 12345);
    ASSERT_TRUE(CryptoPrefs::Configure(kKey, kIv));
    CryptoPrefs::SetInt("T.again", 12345);
    EXPECT_EQ(Stored("T.again"), "e7/3BhgcR6zFeXZY5ntyIA==");
}

/*
 * Runs the cloud save service against a games service faked inside the test: the host's save
 * handler keeps the snapshot text in `cloud`, and the load handler sends it back as a host
 * message. Progress made by `Play` thus travels from `GameContext` and `PlayerPrefs` into a
 * snapshot and back, with `Now` reading the live values and `Stored` the written records. Replies
 * are handled in later frames, so a test runs `Frames` after `Save` or `Load` before it checks the
 * state. The cases cover a round trip to a new data folder, an empty service, damaged snapshots,
 * lower progress and orders granted since the save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/potions/combat_item_manager.h"
#include "core/cloud/cloud_save_service.h"
#include "core/context/game_context.h"
#include "core/levels/level_outcome.h"
#include "core/records/crypto_prefs.h"
#include "core/records/player_prefs_extend.h"
#include "core/texts/language_id_record.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/templates/game_context_template.h"
#include "tests/support/game_sandbox.h"

using namespace qv;
using qvtest::Frames;

namespace {
// A player's progress: two levels won (five stars), gold from them, a hero bought, potions.
struct Progress {
    // The defaulted comparison covers all seven values, so one EXPECT_EQ on two of these detects a
    // loss in any of them.
    int stars, gold, fireUnlocked, lucky, magic, luckyUnlocked, tutorial;
    bool operator==(const Progress&) const = default;
};
// Reads stars, gold and the hero from the live context, and potions and the tutorial step through
// their own accessors. It therefore shows what a running game sees after a load, without proving
// that it was written to storage.
Progress Now() {
    GameContext* gc = GameContext::Instance();
    const UserProfiles& u = gc->userProfiles;
    return {gc->GetAllStars(),
            u.gold,
            u.huoyanUnlock,
            CombatItemManager::LuckyPotionAmount(),
            CombatItemManager::MagicPotionAmount(),
            CombatItemManager::IsLuckyPotionUnlocked(),
            PlayerPrefs::GetInt("Tutorial")};
}

struct CloudSaveTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    std::string cloud;  // what the games service holds

    void SetUp() override {
        // ASSERT stops the setup here if the sandbox can't be entered, so nothing below touches a
        // data folder that isn't the test's own.
        ASSERT_TRUE(sandbox.Enter("cloud"));
        CryptoPrefs::ResetConfiguration();
        scenes::RegisterGameContextTemplate();
        LanguageIDRecord::Reset();
        CloudSaveService::Reset();
        // The games service: keeps one snapshot and answers as the phone's side does.
        ScriptedHost* h = sandbox.host;
        h->OnCall(host::kActivityClass, host::kSaveSnapshot, [this, h](const HostCall& c) {
            // The text is copied into the fixture, so the snapshot outlives the call and also the
            // switch to another data folder. An argument that isn't a string leaves the previous
            // snapshot in place, yet the save is still answered.
            if (const std::string* t = ArgString(c.args, 0)) cloud = *t;
            h->Send(host::kContextObject, host::kOnSnapshotSaved);
            return std::optional<HostValue>();
        });
        h->OnCall(host::kActivityClass, host::kLoadSnapshot, [this, h](const HostCall&) {
            // An empty `cloud` is answered with the nil marker rather than an empty text, which is
            // how the service can tell nothing stored from a bad snapshot.
            h->Send(host::kContextObject, host::kOnSnapshotLoaded, cloud.empty() ? host::kNilSnapshot : cloud);
            return std::optional<HostValue>();
        });
    }
    void TearDown() override { sandbox.Leave(); }

    // Plays the progress through the context's own operations.
    void Play() {
        GameContext* gc = GameContext::Instance();
        ASSERT_NE(gc, nullptr);
        // Level 1 is won with three stars and level 2 with two, which gives the total of 5 that
        // the tests expect. The index is set before each result because `UpdateLevelResult` is
        // given no level of its own.
        for (int level = 1; level <= 2; ++level) {
            gc->userProfiles.curGameLevelIndex = level;
            LevelOutcome won;
            won.stars = level == 1 ? StarFlags{true, true, true} : StarFlags{true, true, false};
            won.starCount = level == 1 ? 3 : 2;
            won.reward.goldReward = 600;
            gc->UpdateLevelResult(won);
        }
        gc->userProfiles.gold -= 200;
        gc->UnlockChar(HUO_YAN);
        // With an argument these accessors store a value; without one, as in `Now`, they read it.
        CombatItemManager::LuckyPotionAmount(4);
        CombatItemManager::MagicPotionAmount(2);
        CombatItemManager::IsLuckyPotionUnlocked(1);
        PlayerPrefs::SetInt("Tutorial", 100);
        Frames(1);
    }
    // The stored state as the next start reads it.
    std::string Stored() {
        // Goes through the stored records and not the context's fields, so a load that touched
        // storage shows up even where the live values look unchanged. Joining everything into one
        // string lets a single comparison cover all three profiles, the lucky potions and the
        // tutorial step.
        return json::ToJson(PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE)) +
               json::ToJson(PlayerPrefsExtend::GetValue<StoreProfile>(GameContext::STORE_PROFILE)) +
               json::ToJson(PlayerPrefsExtend::GetValue<AchievementProfiles>(GameContext::ACHIEV_PROFILE)) + "|" +
               std::to_string(CombatItemManager::LuckyPotionAmount()) + "|" + std::to_string(PlayerPrefs::GetInt("Tutorial"));
    }
};

TEST_F(CloudSaveTest, SavedProgressComesBackOnAFreshDataFolder) {
    Play();
    const Progress played = Now();
    ASSERT_EQ(played.stars, 5);
    ASSERT_EQ(played.fireUnlocked, 1);

    CloudSaveService::Save();
    // Checked before a frame runs: `Save` only starts the exchange, and the state must stay at
    // Saving until the reply has been handled.
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Saving);
    Frames(2);
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Saved);
    ASSERT_FALSE(cloud.empty());
    EXPECT_EQ(cloud.find("pendingPurchases\":\"x"), std::string::npos);

    // Another device: a new data folder, a first start.
    Engine::Shutdown();
    // Messages still queued from the first device must not reach the second one.
    HostMessages::Clear();
    ASSERT_TRUE(sandbox.NewFolder("cloud-fresh"));
    CryptoPrefs::ResetConfiguration();
    // Starting from zero proves that the values compared after the load came from the snapshot and
    // were not left over from the first folder.
    EXPECT_EQ(Now().stars, 0);
    EXPECT_EQ(Now().gold, 0);

    CloudSaveService::Load();
    Frames(2);
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Loaded) << CloudSaveService::Reason();
    EXPECT_EQ(Now(), played);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "GAPoint: Loaded"));
    // The snapshot itself stays out of the log.
    EXPECT_FALSE(Log::Contains(LogLevel::Info, "encodedLevelResult"));

    // Stored in the same step: a stop now and a new start read the loaded progress.
    PlayerPrefs::Close();
    // No frame runs between the load's checks and this reopening, so progress that was still
    // waiting to be written would be missing from the reads below.
    ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
    UserProfiles u = PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE);
    EXPECT_EQ(LevelResultCodec::AllStars(u.encodedLevelResult), 5);
    EXPECT_EQ(u.gold, played.gold);
    EXPECT_EQ(u.huoyanUnlock, 1);
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 100);
}

// No save comes first, so `cloud` is still empty and the host answers with the nil marker.
TEST_F(CloudSaveTest, NothingStoredIsNotReportedAsALoad) {
    Play();
    const std::string before = Stored();
    CloudSaveService::Load();
    Frames(2);
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::NothingStored);
    EXPECT_EQ(Stored(), before);
}

// Each bad snapshot leaves every stored record as it was and logs why.
TEST_F(CloudSaveTest, ABadSnapshotChangesNothingAndSaysWhy) {
    Play();
    CloudSaveService::Save();
    Frames(2);
    const std::string good = cloud;
    ASSERT_FALSE(good.empty());
    // Replaces the raw value of the first member with this name in the good snapshot. The value
    // starts after two quotes and a colon, so for `gold` it is 4 + 3 = 7 characters past the
    // match. A plain value ends at the next comma or brace, an object at its first closing brace
    // and a string at its next quote; this relies on compact JSON, with no nested braces or
    // escaped quotes in the replaced value.
    auto with = [&](const std::string& member, const std::string& replacement) {
        std::string s = good;
        size_t at = s.find("\"" + member + "\":");
        EXPECT_NE(at, std::string::npos) << member;
        size_t start = at + member.size() + 3;
        size_t end = s.find_first_of(",}", start);
        if (s[start] == '{') end = s.find('}', start) + 1;
        else if (s[start] == '"') end = s.find('"', start + 1) + 1;
        return s.replace(start, end - start, replacement);
    };
    // Setting the value to 0 first gives the member a known length: name, two quotes, colon, 0 and
    // comma. For `achieveProfile` that is 14 + 5 = 19 characters. The member must not be the last
    // in its object, or the erase would take something other than a comma.
    auto without = [&](const std::string& member) {
        std::string s = with(member, "0");
        size_t at = s.find("\"" + member + "\":0");
        return s.erase(at, member.size() + 5);  // with the comma after it
    };
    std::string noStars = with("encodedLevelResult", "\"09\"");
    std::string badDigit = good;
    // The name has 18 letters and is followed by a quote, a colon and a quote, so offset 21 is the
    // first digit and 22 the second. The length stays right, which leaves the foreign character as
    // the reason to refuse.
    badDigit[good.find("encodedLevelResult") + 22] = 'x';
    struct Case {
        const char* name;
        std::string text;
        bool asked;
        const char* why;
    };
    // Neighbouring cases aim at different checks: 99999999999999 doesn't fit 32 bits and fails as
    // a wrong type, while 2147483647 fits and must fail on its range. The lower-progress text has
    // 1 + 303 = 304 characters, so it passes the length check and reaches the comparison of
    // progress.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), true, "not a snapshot"},
        {"not JSON at all", "<html>", true, "not a snapshot"},
        {"a text where a number goes", with("gold", "\"lots\""), true, "wrong type"},
        {"a number past 32 bits", with("gold", "99999999999999"), true, "wrong type"},
        {"a huge gold amount", with("gold", "2147483647"), true, "out of range"},
        {"a negative diamond amount", with("diamond", "-50"), true, "out of range"},
        {"a record missing", without("achieveProfile"), true, "achieveProfile is missing"},
        {"a record of the wrong kind", with("storeProfile", "[1,2]"), true, "storeProfile"},
        {"a newer format", with("formatVersion", "2"), true, "format 2"},
        {"a short star string", noStars, true, "304 level digits"},
        {"a foreign star digit", badDigit, true, "304 level digits"},
        {"a level beyond the map", with("curLevelIndex", "5000"), true, "level index"},
        {"a potion flag of 7", with("IsMagicPotionUnlocked", "7"), true, "potion flag"},
        {"a hostile tutorial step", with("TutorialPrgress", "-2000000"), true, "TutorialPrgress"},
        {"less progress, not agreed", with("encodedLevelResult", "\"0" + std::string(303, '9') + "\""), true,
         "less progress"},
        {"a message nobody asked for", good, false, "nobody asked for"},
    };
    // Taken once before the loop, so a change that one case let through would also fail the cases
    // after it.
    const std::string before = Stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share a reason, so an earlier log line could otherwise satisfy a later
        // case. The reset also ends any pending load, which the unasked message needs.
        Log::ClearCaptured();
        CloudSaveService::Reset();
        if (c.asked) {
            cloud = c.text;
            CloudSaveService::Load();
        } else {
            // Sends the good snapshot without calling `Load`, so the missing request is the sole
            // ground for refusing it.
            HostSendMessage(host::kContextObject, host::kOnSnapshotLoaded, c.text);
        }
        Frames(2);
        EXPECT_EQ(Stored(), before);
        EXPECT_NE(CloudSaveService::CurrentState(), CloudSaveService::State::Loaded);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.why) || Log::Contains(LogLevel::Warning, c.why))
            << CloudSaveService::Reason();
    }
}

TEST_F(CloudSaveTest, LessProgressLoadsOnlyWhenThePlayerAgrees) {
    // Saved before `Play`, so the snapshot holds 0 stars against the 5 on the device. Loading
    // doesn't change `cloud`, and both loads below get this same text.
    CloudSaveService::Save();  // the first start's progress
    Frames(2);
    Play();
    CloudSaveService::Load();
    Frames(2);
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Refused);
    EXPECT_EQ(Now().stars, 5);
    CloudSaveService::Load(/*allowLowerProgress=*/true);
    Frames(2);
    EXPECT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Loaded);
    EXPECT_EQ(Now().stars, 0);
}

// The snapshot knows order A.1 alone, while B.2 and the pending purchase appear on the device
// after the save. Copying the snapshot's store profile over the local one would forget both, so a
// load has to keep what the device already recorded.
TEST_F(CloudSaveTest, OrdersGrantedOnTheDeviceStayGranted) {
    GameContext* gc = GameContext::Instance();
    gc->storeProfiles.grantedOrders = "A.1";
    CloudSaveService::Save();
    Frames(2);
    gc->storeProfiles.grantedOrders = "A.1|B.2";
    gc->storeProfiles.pendingPurchases = "quorvel.pack";
    gc->SaveAll();
    CloudSaveService::Load();
    Frames(2);
    ASSERT_EQ(CloudSaveService::CurrentState(), CloudSaveService::State::Loaded);
    EXPECT_EQ(gc->storeProfiles.grantedOrders, "A.1|B.2");
    EXPECT_EQ(gc->storeProfiles.pendingPurchases, "quorvel.pack");
}

// The bad-snapshot cases look up `IsMagicPotionUnlocked` as a member of the snapshot, so changing
// a key alters saved data and not just a constant.
TEST(PotionKeys, TheCloudAndThePotionsShareTheirKeys) {
    EXPECT_EQ(CombatItemManager::LUCKY_AMOUNT_KEY, "LuckyPotionAmount");
    EXPECT_EQ(CombatItemManager::MAGIC_UNLOCKED_KEY, "IsMagicPotionUnlocked");
}
}  // namespace

/*
 * Runs GameContext through first start, saving, restart, pause, damaged data and host messages,
 * then checks the live records, the encrypted store and the calls the scripted services recorded.
 * The fixture enters a sandbox folder, and a test then builds the context with
 * GameContext::Instance(), which reads or creates the records at once; start-up work and queued
 * host messages need frames after that. Restart() imitates a new process on the same folder.
 * Clock, log, language, store and key settings are static state, so locale answers, clock changes
 * and keys must be set before Instance() is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/game_sandbox.h"
#include "core/records/crypto_prefs.h"
#include "core/context/game_context.h"
#include "core/texts/language_id_record.h"
#include "core/levels/level_data_formater.h"
#include "core/records/player_prefs_extend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "platform/host/settings.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"
#include "platform/services/scripted_advert_service.h"
#include "scenes/templates/game_context_template.h"
#include "store/services/facebook_utils.h"
#include "core/services/fire_base_remote_config.h"
#include "test_support.h"

using namespace qv;

namespace {
constexpr double kDt = 1.0 / 60;

// Every stored field of a record as text, by name: compares records field by field.
struct FieldTexts {
    // Keyed by field name and sorted, so two records compare equal whatever order their fields are
    // visited in.
    std::map<std::string, std::string> values;
    void operator()(const char* n, int& v) { values[n] = std::to_string(v); }
    // Floats are compared by the text FloatText gives, not by their bits.
    void operator()(const char* n, float& v) { values[n] = CryptoPrefs::FloatText(v); }
    void operator()(const char* n, std::string& v) { values[n] = v; }
    // Catches field types other than the three above so that the visit compiles; such fields leave
    // no entry and take no part in a comparison.
    template <class T> void operator()(const char*, T&) {}
};
// Takes the record by value because fields() hands out non-const references; this lets const
// references and temporaries be passed, and the source stays untouched.
template <class R> std::map<std::string, std::string> Texts(R r) {
    FieldTexts t;
    r.fields(t);
    return t.values;
}

// The pointers repeat those of the sandbox for shorter test code and stay null until Enter() has
// succeeded in SetUp.
struct GameContextTest : ::testing::Test {
    qvtest::GameSandbox sandbox;
    ScriptedHost* host = nullptr;
    ScriptedAttributionService* attribution = nullptr;
    ScriptedGameAnalytics* analytics = nullptr;
    ScriptedPushService* push = nullptr;
    ScriptedAdService* adverts = nullptr;

    void SetUp() override {
        // A fatal failure here leaves SetUp at once and gtest skips the test body, so the null
        // pointers are not used.
        ASSERT_TRUE(sandbox.Enter("core"));
        host = sandbox.host;
        attribution = sandbox.attribution;
        analytics = sandbox.analytics;
        push = sandbox.push;
        adverts = sandbox.ads;
        // The key configuration is static: without this, a key set through Configure() in one test
        // would still be in force in the next.
        CryptoPrefs::ResetConfiguration();
        scenes::RegisterGameContextTemplate();
        LanguageIDRecord::Reset();
        // Ends a follow check that an earlier test started, since its static timer could otherwise
        // pay a reward here.
        FacebookUtils::TerminateFacebookFollowCheck();
    }
    void TearDown() override { sandbox.Leave(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kDt);
    }
    // A new process on the same data folder: the world, the language and the store reopened.
    void Restart() {
        // The world goes down while the store is still open, and the store is closed last. Clock,
        // key configuration and the scripted services are left alone, so service call counts add
        // up across a restart.
        Engine::Shutdown();
        // Messages still queued for the old context must not be delivered to the new one.
        HostMessages::Clear();
        LanguageIDRecord::Reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
    }
    // Takes effect only if called before the context is created, because that is when a first run
    // asks the device.
    void Locale(const std::string& language, const std::string& country) {
        host->Answer(host::kLocaleClass, host::kGetLanguage, language);
        host->Answer(host::kLocaleClass, host::kGetCountry, country);
    }
    std::string Token(const char* name) { return Settings::GetString(std::string("attribution.") + name); }
};
}  // namespace

TEST_F(GameContextTest, FirstRunStoresDefaultsAndASecondStartReadsThemBack) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->gameObject()->name, "GameContext");
    // A second call returns the same object rather than building another.
    EXPECT_EQ(GameContext::Instance(), gc);
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_TRUE(gc->levelDataFormater);
    EXPECT_TRUE(gc->remoteConfig);
    EXPECT_NE(gc->admgr, nullptr);

    // The first-run records, as created and as stored.
    const UserProfiles& u = gc->userProfiles;
    // u refers to the live record, not a copy, so the stamina check after the first frame sees the
    // changed value through it.
    EXPECT_EQ(u.loginTimes, 1);
    EXPECT_EQ(u.stamina, 10);
    EXPECT_EQ(u.guoZaiAmount, 3);
    EXPECT_EQ(u.piggyBankGem, -1);
    EXPECT_EQ(u.Name, "Name");
    // 304 characters, one per position: the frontier, index 0, holds '0' and the 303 positions
    // beyond it hold '9'.
    EXPECT_EQ(u.encodedLevelResult, "0" + std::string(303, '9'));
    // On 10 June 2026 this is 161: 151 days up to the end of May plus 10.
    EXPECT_EQ(u.firstLoginDay, Clock::Now().DayOfYear());
    EXPECT_EQ(u.signUpDay, "2026-06-10 10:00:00");
    EXPECT_EQ(u.lastLoginDatetime, "2026-06-10 10:00:00");
    EXPECT_EQ(GameContext::First24hDateTime(), "2026-06-11 10:00:00");
    // Nothing has called SaveAll yet, so a match shows that creation itself stored the records.
    EXPECT_EQ(Texts(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles")), Texts(gc->userProfiles));
    AchievementProfiles a = PlayerPrefsExtend::GetValue<AchievementProfiles>("achievementProfiles");
    EXPECT_EQ(a.killMonsters, 0);
    EXPECT_EQ(a.CompletedOwnChar, -1);
    EXPECT_EQ(Texts(a), Texts(AchievementProfiles()));
    StoreProfile s = PlayerPrefsExtend::GetValue<StoreProfile>("storeprofiles");
    EXPECT_EQ(s.curFreePackStack, 1);
    EXPECT_EQ(s.lastAdTime, "2026-06-10 10:00:00");
    GameConfigs c = PlayerPrefsExtend::GetValue<GameConfigs>("GameConfigs");
    EXPECT_EQ(Texts(c), Texts(GameConfigs()));

    // Start: the day change, the debug query, analytics, billing, push, the user status.
    Frames(1);
    EXPECT_EQ(u.stamina, 20);  // the first day change fills stamina to the cap
    EXPECT_EQ(host->Count(host::kActivityClass, host::kQueryDebugMode), 1);
    EXPECT_EQ(host->Count(host::kBillingClass, host::kStartService), 1);
    EXPECT_EQ(analytics->initialized, 1);
    // Comparing the whole vector also checks that the id was registered just once.
    EXPECT_EQ(push->appIds, std::vector<std::string>{Settings::GetString("push.app_id")});
    EXPECT_TRUE(push->showInForeground);
    const HostCall* status = host->Last(host::kAnalyticsClass, "LogUserStatus");
    ASSERT_NE(status, nullptr);
    // Asserted rather than expected, as the lines below index the arguments up to 5.
    ASSERT_EQ(status->args.size(), 7u);
    EXPECT_EQ(HostArgText(status->args[0]), "user_status");
    EXPECT_EQ(HostArgText(status->args[1]), "level_0");
    EXPECT_EQ(HostArgText(status->args[4]), "1");
    EXPECT_EQ(HostArgText(status->args[5]), "2026-06-10 10:00:00");
    EXPECT_EQ(adverts->Count("Initialize"), 1);

    // Changes saved, then a second start in a new process reads every field back.
    gc->userProfiles.gold = 1234;
    gc->userProfiles.curLevelIndex = 7;
    // The length stays 304 and each character stays a digit, so the string must come back as
    // written, even though positions below the new frontier 7 still hold '9'.
    gc->userProfiles.encodedLevelResult[3] = '5';
    gc->userProfiles.startDatetime = "2026-06-10 09:00:00";
    gc->achievementProfiles.comboTimes = 42;
    gc->storeProfiles.isGold2Sold = 1;
    gc->SaveAll();
    // A copy, because Restart() destroys the context and leaves gc dangling.
    UserProfiles saved = gc->userProfiles;
    // One hour moves the login time from 10:00 to 11:00, which tells the two starts apart, yet
    // stays on the same day so that no day change alters the records.
    Clock::Advance(3600);
    Restart();

    GameContext* again = GameContext::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->userProfiles.loginTimes, 2);
    // Only the login count and the login time may differ after a second start; with these two
    // patched, the remaining compared fields must match exactly.
    saved.loginTimes = 2;
    saved.lastLoginDatetime = "2026-06-10 11:00:00";
    EXPECT_EQ(Texts(again->userProfiles), Texts(saved));
    EXPECT_EQ(again->achievementProfiles.comboTimes, 42);
    EXPECT_EQ(again->achievementProfiles.CompletedLevel, -1);
    EXPECT_EQ(again->storeProfiles.isGold2Sold, 1);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles").loginTimes, 2);
}

TEST_F(GameContextTest, SaveAllWritesThreeRecordsAndLeavesTheSettingsRecord) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    // 0.25 lives in memory only; the stored record must still say 1.0 after SaveAll.
    gc->gameConfigs.musicVolume = 0.25f;
    gc->userProfiles.diamond = 77;
    gc->achievementProfiles.killMonsters = 5;
    gc->storeProfiles.curAdStack = 3;
    gc->SaveAll();
    EXPECT_EQ(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles").diamond, 77);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<AchievementProfiles>("achievementProfiles").killMonsters, 5);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<StoreProfile>("storeprofiles").curAdStack, 3);
    EXPECT_EQ(PlayerPrefsExtend::GetValue<GameConfigs>("GameConfigs").musicVolume, 1.0f);
}

TEST_F(GameContextTest, LanguageComesFromTheDeviceAtTheFirstRunOnly) {
    struct Case {
        const char* language;
        const char* country;
        int id;
    };
    // For "zh" the country decides: CN gives 1, TW and HK give 2, and SG falls through to 0. A
    // language without an id of its own, such as "ja", also gives 0.
    const Case cases[] = {
        {"en", "US", 0}, {"zh", "CN", 1}, {"zh", "TW", 2}, {"zh", "HK", 2}, {"zh", "SG", 0}, {"fr", "FR", 3},
        {"de", "DE", 4}, {"es", "MX", 5}, {"pt", "BR", 6}, {"tr", "TR", 7}, {"ru", "RU", 8}, {"ja", "JP", 0},
        {"CN", "", 1},  // matched as given, letter case included
        {"EN", "US", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        // The old context has to go first, or Instance() would return it without asking the
        // device; the new folder then makes each case a first run.
        Engine::Shutdown();
        ASSERT_TRUE(sandbox.NewFolder("core"));
        LanguageIDRecord::Reset();
        LanguageIDRecord::LanguageID = 5;  // a stale value must not survive the first run
        Locale(c.language, c.country);
        ASSERT_NE(GameContext::Instance(), nullptr);
        EXPECT_EQ(int(LanguageIDRecord::LanguageID), c.id);
        EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LAN_ID", -1), c.id);
    }

    // A later start keeps the stored language whatever the device says now.
    Locale("ru", "RU");
    // The last case, EN_US, left 0 in the store. A first run on this ru_RU device would choose 8,
    // so reading 0 proves that the stored value won.
    Restart();
    ASSERT_NE(GameContext::Instance(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LAN_ID", -1), 0);
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), 0);
}

TEST_F(GameContextTest, FailedLocaleQueryGivesErrorAndEnglish) {
    // The exception comes from the first step of the locale query. Both getters must turn it into
    // the text "Error", which matches no language and so ends in id 0.
    host->OnCall(host::kLocaleClass, host::kGetDefault, [](const HostCall&) -> std::optional<HostValue> {
        throw std::runtime_error("bridge down");
    });
    EXPECT_EQ(GameContext::GetLanguage(), "Error");
    EXPECT_EQ(GameContext::GetCountry(), "Error");
    ASSERT_NE(GameContext::Instance(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LAN_ID", -1), 0);
    EXPECT_TRUE(Log::Contains("+++++++++++++++++++Error"));
}

TEST_F(GameContextTest, ASecondContextObjectDestroysItself) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    gc->userProfiles.gold = 321;
    int loginTimes = gc->userProfiles.loginTimes;

    GameObject* other = GameObject::Create("Another");
    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle after
    // the next frame.
    Ref<GameObject> otherRef(other);
    other->AddComponent<GameContext>();
    Frames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(GameContext::Instance(), gc);
    EXPECT_EQ(gc->userProfiles.gold, 321);
    EXPECT_EQ(gc->userProfiles.loginTimes, loginTimes);
    // The duplicate must not count as a login either, neither in memory nor in the store.
    EXPECT_EQ(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles").loginTimes, loginTimes);
}

TEST_F(GameContextTest, ContextSurvivesSceneLoads) {
    SceneManager::Register(40, "test_a", [](Scene&) { GameObject::Create("a"); });
    SceneManager::Register(41, "test_b", [](Scene&) { GameObject::Create("b"); });
    // Puts a scene in place first, so the context is created inside scene 40 and must outlive its
    // replacement by scene 41.
    SceneManager::LoadScene(40);
    Frames(1);
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    Ref<GameContext> ref(gc);
    SceneManager::LoadScene(41);
    Frames(2);
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameContext::Instance(), gc);
    EXPECT_NE(GameObject::Find("GameContext"), nullptr);
}

TEST_F(GameContextTest, DayTwoAndDayThreeEventsCountCalendarDaysAcrossTheNewYear) {
    // Set before the context exists, so that 31 December becomes the sign-up day.
    Clock::SetFake(DateTime::FromParts(2026, 12, 31, 22, 0, 0));
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    Frames(1);
    const std::string day2 = Token("day2_login"), day3 = Token("day3_login");
    ASSERT_FALSE(day2.empty());

    // Later the same day: nothing.
    Clock::SetFake(DateTime::FromParts(2026, 12, 31, 23, 59, 0));
    // The login-day check runs on pause and resume, so both are driven here with only the time of
    // day changed.
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    EXPECT_EQ(attribution->Count(day2), 0);

    // Next calendar day, in a new year: day 1 of the year minus day 365 would be negative.
    Clock::SetFake(DateTime::FromParts(2027, 1, 1, 0, 1, 0));
    // Only 2 hours and 1 minute have passed since sign-up, yet the calendar day has changed, which
    // is what counts. The second resume checks that the event is not repeated.
    Engine::ApplicationPause(false);
    Engine::ApplicationPause(false);
    EXPECT_EQ(attribution->Count(day2), 1);
    EXPECT_EQ(attribution->Count(day3), 0);
    EXPECT_TRUE(GameContext::_2DayLoginTriggered());
    EXPECT_EQ(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles").lastLoginDatetime, "2027-01-01 00:01:00");

    // The day after: the day-3 event, once; a restart sends neither again.
    Clock::SetFake(DateTime::FromParts(2027, 1, 2, 9, 0, 0));
    Engine::ApplicationPause(false);
    // The scripted attribution service keeps its counts through the restart, so a repeat by the
    // new context would show up as 2 below.
    Restart();
    ASSERT_NE(GameContext::Instance(), nullptr);
    EXPECT_EQ(attribution->Count(day2), 1);
    EXPECT_EQ(attribution->Count(day3), 1);
}

TEST_F(GameContextTest, FollowRewardIsPaidOncePerProfile) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    Frames(1);
    int gold = gc->userProfiles.gold;
    FacebookUtils::StartFollowCheck();
    Clock::Advance(2);
    Engine::ApplicationPause(true);
    EXPECT_EQ(gc->userProfiles.gold, gold);  // not yet 3 seconds on the page
    // The pause at 2 seconds did not end the check: 2 + 2 makes 4 seconds, past the limit of 3,
    // and the resume pays.
    Clock::Advance(2);
    Engine::ApplicationPause(false);
    EXPECT_EQ(gc->userProfiles.gold, gold + 500);
    EXPECT_EQ(gc->userProfiles.facebookFollowRewarded, 1);
    FacebookUtils::StartFollowCheck();
    // 5 seconds would be enough for a reward, so only the facebookFollowRewarded flag holds the
    // second payment back.
    Clock::Advance(5);
    Engine::ApplicationPause(true);
    EXPECT_EQ(gc->userProfiles.gold, gold + 500);
}

TEST_F(GameContextTest, DamagedLoginTimesDoesNotWipeTheProfile) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    gc->userProfiles.gold = 4321;
    gc->userProfiles.curLevelIndex = 12;
    gc->achievementProfiles.killMonsters = 99;
    gc->SaveAll();
    // 8 differs from both the default 0 and the 4 that the German device below would give, so it
    // shows whether the first-run language choice ran.
    PlayerPrefs::SetInt("CURRENT_LAN_ID", 8);
    Restart();

    // The loginTimes entry no longer decrypts; another field holds a text that is no number.
    PlayerPrefs::SetString(CryptoPrefs::HashKey("UserProfiles.loginTimes"), "garbage!");
    // Written through CryptoPrefs, so this entry decrypts properly and fails only at the
    // conversion to a number; the entry above bypasses encryption and fails earlier.
    CryptoPrefs::SetString("UserProfiles.diamond", "lots");
    Locale("de", "DE");
    GameContext* again = GameContext::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->userProfiles.gold, 4321);
    EXPECT_EQ(again->userProfiles.curLevelIndex, 12);
    EXPECT_EQ(again->userProfiles.diamond, 0);
    // The unreadable count is taken as 0 and this start adds one. A new profile would also say 1,
    // so it is the kept gold and level that show the profile was loaded.
    EXPECT_EQ(again->userProfiles.loginTimes, 1);
    EXPECT_EQ(again->achievementProfiles.killMonsters, 99);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LAN_ID", -1), 8);  // no first-run language choice
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UserProfiles.loginTimes"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UserProfiles.diamond"));
    EXPECT_EQ(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles").gold, 4321);
}

TEST_F(GameContextTest, AKeyThatDoesNotOpenTheStoreLeavesItUntouched) {
    const std::string key = Settings::GetString("prefs_key"), iv = Settings::GetString("prefs_iv");
    struct Case {
        const char* name;
        std::string key, iv;
        bool oldStore;  // written before stores held the check entry
    };
    const Case cases[] = {
        {"wrong key", std::string(32, 'k'), iv, false},
        {"wrong vector only", key, "AAAAAAAAAAAAAAAAAAAAAA==", false},
        {"wrong key, old store", std::string(32, 'k'), iv, true},
        {"malformed settings", "short", iv, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store and returns to the regular key, so each case begins with a new profile
        // whatever the previous one left.
        CryptoPrefs::DeleteAll();
        CryptoPrefs::ResetConfiguration();
        Restart();
        GameContext* gc = GameContext::Instance();
        ASSERT_NE(gc, nullptr);
        gc->userProfiles.gold = 4321;
        gc->userProfiles.curLevelIndex = 12;
        gc->SaveAll();
        // Removing the check entry imitates an older store, where the mismatch has to be noticed
        // without it.
        if (c.oldStore) CryptoPrefs::DeleteKey(CryptoPrefs::kKeyCheckName);
        Restart();
        PlayerPrefs::Close();  // the file as a whole, its WAL folded in
        const std::string db = sandbox.dir + "/prefs.db";
        std::ifstream in(db, std::ios::binary);
        std::string before((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));

        // Cleared so that the messages looked for below can only come from the start with the
        // changed key.
        Log::ClearCaptured();
        // Must come before Instance(), which opens the records with whatever key is configured at
        // that moment.
        CryptoPrefs::Configure(c.key, c.iv);
        gc = GameContext::Instance();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Held);
        // Either message will do, since the table mixes well-formed keys that do not fit with a
        // key text that cannot be used at all.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "the store is kept as it is") ||
                    Log::Contains(LogLevel::Error, "no usable prefs_key"));
        EXPECT_EQ(gc->userProfiles.gold, 0);  // a new profile, in memory
        gc->userProfiles.gold = 50;
        // Saving, running frames and closing are all chances to write; after them the file must
        // still equal the earlier bytes.
        gc->SaveAll();
        Frames(3);
        PlayerPrefs::Close();
        std::ifstream after(db, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), before);

        // The right key again: the profile is all there.
        CryptoPrefs::ResetConfiguration();
        Restart();
        // Read straight from the store before a context exists, so that nothing the context does
        // on creation can hide a loss.
        EXPECT_EQ(PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles").gold, 4321);
        gc = GameContext::Instance();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(PlayerPrefs::Mode(), PrefsMode::Persistent);
        EXPECT_EQ(gc->userProfiles.gold, 4321);
        EXPECT_EQ(gc->userProfiles.curLevelIndex, 12);
        EXPECT_TRUE(CryptoPrefs::HasKey(CryptoPrefs::kKeyCheckName));  // an old store gets its check entry
    }
}

TEST_F(GameContextTest, DamagedStarStringIsRebuiltFromTheFrontier) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    gc->userProfiles.curLevelIndex = 3;
    gc->userProfiles.encodedLevelResult = "07x";
    // Saving stores the damaged string as it is; the repair belongs to the next load.
    gc->SaveUserProfiles();
    Restart();
    GameContext* again = GameContext::Instance();
    ASSERT_NE(again, nullptr);
    const std::string& s = again->userProfiles.encodedLevelResult;
    ASSERT_EQ(s.size(), 304u);
    // With frontier 3, the readable '0' and '7' are kept, the 'x' at index 2 and the missing index
    // 3 become '0', and the '9's start at index 4.
    EXPECT_EQ(s.substr(0, 5), "07009");
    EXPECT_EQ(s.find_first_not_of('9', 4), std::string::npos);
}

TEST_F(GameContextTest, HostMessagesReachTheContextObject) {
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    Frames(1);
    // Send only queues the message; the context gets it during the next frame, hence a Frames(1)
    // after each send.
    host->Send("GameContext", "OnDebug", "TRUE");
    Frames(1);
    EXPECT_TRUE(gc->isDebug);
    EXPECT_TRUE(gc->skipTutorial);
    // A text that is neither true nor false in any letter case leaves the flag as it was, here
    // still true.
    host->Send("GameContext", "OnDebug", "yes");
    Frames(1);
    EXPECT_TRUE(gc->isDebug);
    host->Send("GameContext", "OnDebug", "False");
    Frames(1);
    EXPECT_FALSE(gc->isDebug);
    EXPECT_FALSE(gc->skipTutorial);

    // Remote settings: "key:value"; anything else is logged and changes nothing.
    struct Case {
        const char* message;
        int difficulty;
        const char* log;
    };
    // The rows share one configuration and run in order, so the 2 set by the first row must
    // survive each refused message until the last row sets 1. 99999999999 is refused because it
    // does not fit an int.
    const Case cases[] = {
        {"level_difficulty:2", 2, "remote config activated key:level_difficulty, value:2"},
        {"level_difficulty:abc", 2, "remote config param type conversion error."},
        {"level_difficulty:99999999999", 2, "remote config param type conversion error."},
        {"level_difficulty", 2, "remote config param type conversion error."},
        {"no_such_key:1", 2, "fetched remote config param not available."},
        {"", 2, "fetched remote config param not available."},
        {" level_difficulty : 1 ", 1, "remote config activated key:level_difficulty, value:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Log::ClearCaptured();
        host->Send("GameContext", "FetchParams", c.message);
        Frames(1);
        EXPECT_EQ(gc->remoteConfig->Get_level_difficulty_config(), c.difficulty);
        EXPECT_TRUE(Log::Contains(c.log));
    }
    // The getter gives a factor while the setting is held as a whole percentage: 100 reads as 1.0.
    EXPECT_FLOAT_EQ(gc->remoteConfig->Get_level_reward_config(), 1.0f);

    // Every setting keeps to its stated range; one outside it is refused whole.
    struct Bound {
        const char* message;
        const char* key;
        int value;
        const char* log;
    };
    // These rows build on each other too: level_difficulty is still 1 from the last message above,
    // and level_reward stays 100 until 500, the upper limit itself, is accepted.
    const Bound bounds[] = {
        {"level_reward:2147483647", "level_reward", 100, "out of range. level_reward:2147483647 (allowed 0 to 500)"},
        {"level_reward:-1", "level_reward", 100, "out of range"},
        {"level_reward:500", "level_reward", 500, "activated key:level_reward, value:500"},
        {"level_difficulty:3", "level_difficulty", 1, "out of range"},
        {"level_difficulty:0", "level_difficulty", 1, "out of range"},
        {"potion_ad_enable:2", "potion_ad_enable", 1, "out of range"},
        {"potion_ad_enable:0", "potion_ad_enable", 0, "activated"},
        {"achievement_reward:100000", "achievement_reward", 100, "out of range"},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.message);
        Log::ClearCaptured();
        host->Send("GameContext", "FetchParams", b.message);
        Frames(1);
        EXPECT_EQ(gc->remoteConfig->Get(b.key), b.value);
        EXPECT_TRUE(Log::Contains(b.log));
    }
    // Checks the table itself: a default outside its own limits would be a value that no message
    // could restore.
    for (const auto& [key, range] : FireBaseRemoteConfig::Ranges()) {
        EXPECT_LE(range.min, range.def) << key;
        EXPECT_LE(range.def, range.max) << key;
    }
}

TEST_F(GameContextTest, FullUnlockGrantsEverythingAtCreation) {
    // Registered under the name Instance() builds from, so isFullUnlock is already set when the
    // context initialises. This root has no other component, which explains the remote-config
    // error expected at the end.
    Resources::Register("GameContext", [](GameObject& root) {
        root.AddComponent<GameContext>()->isFullUnlock = true;
    });
    GameContext* gc = GameContext::Instance();
    ASSERT_NE(gc, nullptr);
    const UserProfiles& u = gc->userProfiles;
    EXPECT_EQ(u.curLevelIndex, 301);
    EXPECT_EQ(u.gold, 99999);
    EXPECT_EQ(u.leidianUnlock, 1);
    // Positions 299 to 302: two finished levels with '7', the frontier 301 with '0', and the first
    // position beyond it with '9'.
    EXPECT_EQ(u.encodedLevelResult.substr(299, 4), "7709");
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial1", 0), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "FireBaseRemoteConfig component not found."));
}

#ifdef QV_GAME_BINARY
// Two headless runs of the game on one data folder: the store then says loginTimes 2.
TEST(GameRunTest, TwoHeadlessRunsCountTwoLogins) {
    std::string dir = coretest::MakeTempDir("run");
    ASSERT_FALSE(dir.empty());
    std::string cmd = std::string("'") + QV_GAME_BINARY + "' --headless --frames 5 --data-dir '" + dir +
                      "' > /dev/null 2>&1";
    // std::system waits for the command to finish, so the second run opens the folder only after
    // the first has exited.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Makes this process read the store with the configured settings rather than a key left by
    // another test.
    CryptoPrefs::ResetConfiguration();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(CryptoPrefs::GetInt("UserProfiles.loginTimes", -1), 2);
    // The store is closed before its folder is deleted.
    PlayerPrefs::Close();
    std::error_code ec;
    // With the error_code overload a failed clean-up does not throw and so does not fail the test.
    std::filesystem::remove_all(dir, ec);
}
#endif

// GameContext: the instance, creation, start, pause and resume, records and their saving,
// the device language, the day-2 and day-3 login events and the debug-mode answer.
#include "core/context/game_context.h"
#include "core/levels/chest_mob_mgr.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/context/game_context_levels.h"
#include "core/texts/language_id_record.h"
#include "core/levels/level_data_formater.h"
#include "core/records/player_prefs_extend.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/prefs/player_prefs.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "core/services/game_services.h"
#include "core/contracts/store_services.h"

using namespace qv;

namespace {
constexpr const char* kTemplatePath = "GameContext";
constexpr int kFollowRewardGold = 500;
constexpr int kLoginRewardGold = 500;
constexpr int kFullUnlockLevel = 301;

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// One locale property through the host: the default locale, then the property on it.
std::string QueryLocale(const char* property) {
    try {
        Host& h = Host::Get();
        auto locale = HostObjectOf(h.CallStatic(host::kLocaleClass, host::kGetDefault));
        if (!locale) return "Error";
        auto value = HostString(h.Call(*locale, property));
        return value ? *value : "Error";
    } catch (const std::exception& e) {
        Log::Error(std::string("locale query failed: ") + e.what());
        return "Error";
    } catch (...) {
        Log::Error("locale query failed");
        return "Error";
    }
}

// A star string the level lookups can read: every character a digit 0..7 or 9 and at least
// the length of a new profile. What cannot be read is rebuilt from the frontier: levels up to
// it reached (their stars lost), the rest not reached.
void RepairLevelResult(UserProfiles& p) {
    std::string& s = p.encodedLevelResult;
    auto valid = [](char c) { return (c >= '0' && c <= '7') || c == '9'; };
    bool ok = s.size() >= size_t(UserProfiles::kLevelResultLength) && std::all_of(s.begin(), s.end(), valid);
    if (ok) return;
    Log::Error("UserProfiles.encodedLevelResult is damaged (" + std::to_string(s.size()) +
               " characters); unreadable levels are rebuilt from curLevelIndex " + std::to_string(p.curLevelIndex));
    std::string fixed(std::max(s.size(), size_t(UserProfiles::kLevelResultLength)), '9');
    for (size_t i = 0; i < fixed.size(); ++i) {
        if (i < s.size() && valid(s[i])) fixed[i] = s[i];
        else if (int(i) <= std::max(0, p.curLevelIndex)) fixed[i] = '0';
    }
    s = std::move(fixed);
}
}  // namespace

// ---------------------------------------------------------------- the instance

GameContext* GameContext::Instance() {
    std::lock_guard<std::recursive_mutex> lock(_lock);
    if (instance) return instance.get();

    std::vector<GameContext*> found = FindObjectsOfType<GameContext>();
    if (!found.empty()) {
        instance = found.front();
        if (found.size() > 1) Log::Error("One more GameContext found");
        return instance.get();
    }

    GameObject* g = Instantiate(Resources::Load(kTemplatePath), Vector3::zero(), Quaternion::identity());
    if (!g) return nullptr;
    g->name = kTemplatePath;
    DontDestroyOnLoad(g);
    GameContext* gc = g->GetComponent<GameContext>();
    if (!gc) {
        Log::Error("no GameContext script attached to GameContext GameObject");
        return nullptr;
    }
    instance = gc;
    return gc;
}

// ---------------------------------------------------------------- creation

void GameContext::Awake() {
    Application::targetFrameRate = 60;
    FireBaseLog::Init();
    std::lock_guard<std::recursive_mutex> lock(_lock);
    // A lookup during this object's own creation may already have stored it.
    if (!instance || instance.get() == this) {
        instance = this;
        DontDestroyOnLoad(gameObject());
        if (!initialised_) Init();
    } else {
        Destroy(gameObject());
    }
}

void GameContext::Init() {
    initialised_ = true;
    levelDataFormater = GetComponent<LevelDataFormater>();
    if (!chestMgr) chestMgr = GetComponent<ChestMobMgr>();
    admgr = StoreServices::Get().AddAdvertManager(gameObject());
    remoteConfig = GetComponent<FireBaseRemoteConfig>();
    if (!remoteConfig) Log::Error("FireBaseRemoteConfig component not found.");
    // combatPurchase is made here by the in-battle purchase code once it exists.

    // The level operations send the passed-level attribution event through this slot.
    LevelProgressEvents::levelPassed = &AdjustTool::OnLevelPassed;

    LoadRecords();
    if (isFullUnlock) ApplyFullUnlock();
    userProfiles.loginTimes = userProfiles.loginTimes + 1;
    CheckDay2Day3LoginAdjustEvent();
}

void GameContext::LoadRecords() {
    // Under a key that does not open them every field would read as 0, and saving that would
    // overwrite the player's records for good: leave the store as it is for the whole session.
    CryptoPrefs::KeyCheck key = CryptoPrefs::CheckStoreKey();
    if (key == CryptoPrefs::KeyCheck::WrongKey || key == CryptoPrefs::KeyCheck::Unusable) {
        PlayerPrefs::KeepInMemory(key == CryptoPrefs::KeyCheck::WrongKey
                                      ? "prefs_key or prefs_iv of the settings does not open the stored records; "
                                        "the store is kept as it is and this session plays a new profile from memory"
                                      : "no usable prefs_key and prefs_iv in the settings; this session plays a new "
                                        "profile from memory");
        ApplyFirstRunDefaults();
        return;
    }
    PrefsReadReport user, achiev, store, config;
    userProfiles = PlayerPrefsExtend::GetValue<UserProfiles>(USER_PROFILE, user);
    achievementProfiles = PlayerPrefsExtend::GetValue<AchievementProfiles>(ACHIEV_PROFILE, achiev);
    storeProfiles = PlayerPrefsExtend::GetValue<StoreProfile>(STORE_PROFILE, store);
    gameConfigs = PlayerPrefsExtend::GetValue<GameConfigs>(GAME_CONFIG, config);

    // A first run is a device where no record was ever stored. A stored profile whose
    // loginTimes reads 0 (a damaged entry) is not one: wiping it would lose the progress.
    if (!user.EverStored() && !achiev.EverStored() && !store.EverStored() && !config.EverStored()) {
        ApplyFirstRunDefaults();
        return;
    }
    if (user.EverStored() && userProfiles.loginTimes <= 0)
        Log::Error("UserProfiles.loginTimes reads " + std::to_string(userProfiles.loginTimes) +
                   " in a stored profile; the profile is kept");
    // A record missing as a whole starts from its constructor, so it holds usable values.
    if (!user.EverStored()) {
        Log::Error("no stored UserProfiles beside the other records; a new profile is made");
        DateTime now = Clock::Now();
        userProfiles = UserProfiles();
        userProfiles.firstLoginDay = now.DayOfYear();
        userProfiles.signUpDay = now.ToString();
    }
    if (!achiev.EverStored()) {
        Log::Error("no stored achievementProfiles; a new record is made");
        achievementProfiles = AchievementProfiles();
        SaveAchievementProfiles();
    }
    if (!store.EverStored()) {
        Log::Error("no stored storeprofiles; a new record is made");
        storeProfiles = StoreProfile();
        SaveStoreProfiles();
    }
    if (!config.EverStored()) {
        Log::Error("no stored GameConfigs; a new record is made");
        gameConfigs = GameConfigs();
        PlayerPrefsExtend::Save(GAME_CONFIG, gameConfigs);
    }
    RepairLevelResult(userProfiles);
}

void GameContext::ApplyFirstRunDefaults() {
    DateTime now = Clock::Now();
    userProfiles = UserProfiles();
    userProfiles.firstLoginDay = now.DayOfYear();
    userProfiles.signUpDay = now.ToString();

    achievementProfiles = AchievementProfiles();
    SaveAchievementProfiles();
    gameConfigs = GameConfigs();
    gameConfigs.music = 1;
    gameConfigs.sound = 1;
    gameConfigs.musicVolume = 1;
    gameConfigs.soundVolume = 1;
    PlayerPrefsExtend::Save(GAME_CONFIG, gameConfigs);  // the only save of the settings record
    storeProfiles = StoreProfile();
    SaveStoreProfiles();

    std::string country = GetCountry();
    std::string language = GetLanguage();
    Log::Info("----------------" + country);
    Log::Info("+++++++++++++++++++" + language);
    int lan = LanguageIdForDevice(language);
    LanguageIDRecord::LanguageID = lan;
    PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, lan);

    First24hDateTime(now.AddDays(1).ToString());
}

void GameContext::ApplyFullUnlock() {
    PlayerPrefs::SetInt(kTutorial1Key, 1);
    UserProfiles& p = userProfiles;
    p.huoyanUnlock = p.leidianUnlock = p.hanbingUnlock = 1;
    p.stamina = 99;
    p.gold = 99999;
    p.diamond = 9999;
    p.dmgStone = p.hpStone = p.effectStone = 9999;
    p.curLevelIndex = kFullUnlockLevel;
    std::string& s = p.encodedLevelResult;
    if (s.size() < size_t(kFullUnlockLevel + 1)) s.resize(kFullUnlockLevel + 1, '9');
    std::fill(s.begin(), s.begin() + kFullUnlockLevel, '7');
    s[kFullUnlockLevel] = '0';
}

// ---------------------------------------------------------------- start, pause, resume

void GameContext::Start() {
    if (instance.get() != this) return;
    CheckDayChange();
    getGameDebugModeAndVersion();
    GameServices::StartGameAnalytics();
    StoreServices::Get().InitStore();
    GameServices::StartPushNotifications();
    const UserProfiles& p = userProfiles;
    FireBaseLog::LogUserStatus(FireBaseLog::USER_STATUS, "level_" + std::to_string(p.curLevelIndex), p.gold, p.diamond,
                               p.GetCharUnlockEncodeString(), p.signUpDay, Clock::Now().ToString());
}

void GameContext::OnApplicationPause(bool pauseStatus) {
    if (instance.get() != this) return;
    if (!pauseStatus) CheckDay2Day3LoginAdjustEvent();
    StoreServices& store = StoreServices::Get();
    if (store.IsCheckFollowSucceed() && userProfiles.facebookFollowRewarded <= 0) {
        userProfiles.facebookFollowRewarded = 1;
        store.OnFacebookRewarded(kFollowRewardGold);
        store.TerminateFacebookFollowCheck();
    }
}

void GameContext::OnFacebookLoggedIn(const std::string&) {
    // The count is raised before the reward's save, so a paid login is never paid again.
    // Only a login the player asked for is answered: a message the game did not ask for
    // could otherwise pay, or use up the one reward before the player logs in.
    if (!socialLoginAsked) {
        Log::Warning("a social login answer came without a login asked for; it pays and counts nothing");
        return;
    }
    socialLoginAsked = false;
    const bool first = userProfiles.facebookLoginRewarded <= 0;
    userProfiles.facebookLoginRewarded = userProfiles.facebookLoginRewarded + 1;
    if (first) StoreServices::Get().OnSocialLoginRewarded(kLoginRewardGold);
    else SaveUserProfiles();
}

// ---------------------------------------------------------------- records

void GameContext::SaveUserProfiles() { PlayerPrefsExtend::Save(USER_PROFILE, userProfiles); }
void GameContext::SaveAchievementProfiles() { PlayerPrefsExtend::Save(ACHIEV_PROFILE, achievementProfiles); }
void GameContext::SaveStoreProfiles() { PlayerPrefsExtend::Save(STORE_PROFILE, storeProfiles); }

void GameContext::SaveAll() {
    SaveAchievementProfiles();
    SaveUserProfiles();
    SaveStoreProfiles();
}

// ---------------------------------------------------------------- device language

std::string GameContext::GetCountry() { return QueryLocale(host::kGetCountry); }

std::string GameContext::GetLanguage() {
    std::string language = QueryLocale(host::kGetLanguage);
    if (language == "zh") return GetCountry();
    return language;
}

int GameContext::LanguageIdForDevice(const std::string& lang) {
    static const std::pair<const char*, int> kIds[] = {{"en", 0}, {"CN", 1}, {"TW", 2}, {"HK", 2}, {"fr", 3},
                                                       {"de", 4}, {"es", 5}, {"pt", 6}, {"tr", 7}, {"ru", 8}};
    for (const auto& [name, id] : kIds)
        if (lang == name) return id;
    return 0;
}

// ---------------------------------------------------------------- login events

std::string GameContext::First24hDateTime() { return PlayerPrefs::GetString(kFirst24hDateTimeKey, ""); }
void GameContext::First24hDateTime(const std::string& value) { PlayerPrefs::SetString(kFirst24hDateTimeKey, value); }
bool GameContext::_2DayLoginTriggered() { return PlayerPrefs::GetInt(k2DayLoginTriggeredKey, 0) == 1; }
void GameContext::_2DayLoginTriggered(bool value) { PlayerPrefs::SetInt(k2DayLoginTriggeredKey, value ? 1 : 0); }
bool GameContext::_3DayLoginTriggered() { return PlayerPrefs::GetInt(k3DayLoginTriggeredKey, 0) == 1; }
void GameContext::_3DayLoginTriggered(bool value) { PlayerPrefs::SetInt(k3DayLoginTriggeredKey, value ? 1 : 0); }

void GameContext::CheckDay2Day3LoginAdjustEvent() {
    UserProfiles& p = userProfiles;
    DateTime now = Clock::Now();
    if (!p.lastLoginDatetime.empty()) {
        // Calendar days since the first start. A difference of days of the year would go
        // negative across the new year and the events would never be sent; the day of the
        // year stays the answer only when the sign-up moment cannot be read.
        int d;
        if (auto signUp = DateTime::Parse(p.signUpDay))
            d = int((now.Date().ticks - signUp->Date().ticks) / DateTime::kTicksPerDay);
        else
            d = now.DayOfYear() - p.firstLoginDay;
        if (d > 0 && !_2DayLoginTriggered()) {
            AdjustTool::OnDay2Login();
            _2DayLoginTriggered(true);
        }
        if (d > 1 && !_3DayLoginTriggered()) {
            AdjustTool::OnDay3Login();
            _3DayLoginTriggered(true);
        }
    }
    p.lastLoginDatetime = now.ToString();
    SaveUserProfiles();
}

// ---------------------------------------------------------------- debug mode

void GameContext::getGameDebugModeAndVersion() {
    Host::Get().CallStatic(host::kActivityClass, host::kQueryDebugMode);
}

void GameContext::OnDebug(const std::string& isdebug) {
    std::string v = Lower(Trim(isdebug));
    if (v != "true" && v != "false") {
        Log::Warning("OnDebug: not a boolean: \"" + isdebug.substr(0, 32) + "\"; debug mode unchanged");
        return;
    }
    isDebug = skipTutorial = (v == "true");
}

// ---------------------------------------------------------------- billing answers

void GameContext::OnBuyComplete(const std::string& resulstJSON) { StoreServices::Get().OnBuyComplete(resulstJSON); }

void GameContext::OnTransactionsUPdated(const std::string& text) { StoreServices::Get().OnTransactionsUpdated(text); }

void GameContext::OnSubscriptionEnded(const std::string& why) { StoreServices::Get().OnSubscriptionEnded(why); }

#pragma once
// The one global game context: created on first access from the object template
// "GameContext", kept across scene loads, owner of the four profile records and of the
// services every screen reaches through it. Host messages arrive at its object by name.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/records/achievement_profiles.h"
#include "core/records/achievement_reward.h"
#include "core/heroes/char_id.h"
#include "core/records/game_configs.h"
#include "core/levels/level_data.h"
#include "core/levels/level_result_codec.h"
#include "core/records/store_profile.h"
#include "core/records/user_profiles.h"
#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class LevelDataFormater;
class LvItem;
struct LevelOutcome;
class IAdMgr;
class FireBaseRemoteConfig;
class ChestMobMgr;
class CombatPurchase;
class CharInfoTemplate;
class AchievementMgr;

class GameContext : public qv::Component {
public:
    // ---- fixed values ----
    static constexpr const char* thunderpackProductId = "quorvel.4.99.thunderpack";
    static constexpr int c2unlockLevel = 10, c2unlockStar = 0, c2buyPrice = 2000, c2buyPriceType = 2;
    static constexpr int c3unlockLevel = 25, c3unlockStar = 0, c3buyPrice = 20000, c3buyPriceType = 0;
    static constexpr int c4unlockLevel = 30, c4unlockStar = 0, c4buyPrice = 2000, c4buyPriceType = 1;
    static constexpr int c5unlockLevel = 30, c5unlockStar = 0, c5buyPrice = 5000, c5buyPriceType = 1;
    static constexpr int AdsStaminaTime = 5;
    static constexpr const char* MOB_TIPS = "mobTips";

    // ---- shared values ----
    static inline const std::string USER_PROFILE = "UserProfiles";
    static inline const std::string ACHIEV_PROFILE = "achievementProfiles";
    static inline const std::string STORE_PROFILE = "storeprofiles";
    static inline const std::string GAME_CONFIG = "GameConfigs";
    static inline const std::string SKILL_ARCANE = "arcane";
    static inline const std::string SKILL_FIRE = "fire";
    static inline const std::string MAX_BUY_STAMINA_TIMES = "maxBuyStaminaTimes";
    static inline const std::string ADS_STAMINA_TIMES = "adsGetStaminaTimes";
    static inline qv::Ref<GameContext> instance;
    static inline std::recursive_mutex _lock;  // recursive: creation may come back to Instance
    static inline bool enterGame = false;
    static inline bool gaming = false;
    static inline bool playerHasPlayedGame = false;
    static inline int RecentlyUsedRole = 0;
    static inline bool WinGameOnTheLastOne = false;

    // ---- instance fields (designer values override these defaults) ----
    bool isDebug = false;
    AchievementProfiles achievementProfiles;
    StoreProfile storeProfiles;
    UserProfiles userProfiles;
    GameConfigs gameConfigs;
    bool isFullUnlock = false;  // designer switch: grants everything at creation
    bool skipTutorial = false;
    bool isShowADbutton = false;
    float hpFactor = 1;
    qv::Ref<LevelDataFormater> levelDataFormater;  // a component of this object
    IAdMgr* admgr = nullptr;                       // a component of this object, made by the store
    qv::Ref<FireBaseRemoteConfig> remoteConfig;    // a component of this object
    qv::Ref<ChestMobMgr> chestMgr;
    std::shared_ptr<CombatPurchase> combatPurchase;
    std::vector<int> AdGoldReward;
    int MAX_STAMINA = 20;
    int AddStaminaCdTime = 5;
    int UnlockMagicSkillLevel = 3;
    int UnlockSpellLevel = 6;
    int UnlockPiggy = 5;
    int buyStaminaMaxTimes = 3;
    int bonusStartCombo = 30;
    int bonusLevelUpCombo = 20;
    std::vector<int> chapterHpRequirement;
    int heroFormalMaxHP = 0, aoshuMaxHP = 0, huoyanMaxHP = 0, leidianMaxHP = 0, hanbingMaxHP = 0;
    // Shot and spell templates: hidden template objects that battle shots are copied from.
    qv::Ref<qv::GameObject> arcaneBulletPrefab, arcaneSpellPrefab, fireBulletPrefab, fireSpellPrefab,
        lightningBulletPrefab, LightningSpellPrefab, hanbingBulletPrefab, hanbingSpellPrefab,
        stormBulletPrefab, stormSpellPrefab;
    qv::Ref<qv::GameObject> selectedBullet;        // the chosen hero's shot template
    CharID curCharID = AO_SHU;
    std::string heroName = "aoshu";
    std::vector<std::shared_ptr<CharInfoTemplate>> charInfoTemplateList;
    qv::Ref<AchievementMgr> achievementMgr;
    std::vector<LevelData> levelDatas;
    qv::DateTime lastChekTime;
    bool isRecovering = false;
    qv::Ref<qv::GameObject> storeConfig;  // the store catalogue's object
    int mobTipsFlag = -1;

    // ---- the instance ----
    // Found among the loaded scenes, or made from the template "GameContext" on first access.
    // Asked while a scene or template is being built, the new context sets itself up when
    // that build ends; ask from a callback (Awake, Start, ...) to get it ready at once.
    static GameContext* Instance();

    // ---- engine callbacks ----
    void Awake() override;  // creation
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    void Init();

    // ---- records ----
    UserProfiles& GetUserProfiles() { return userProfiles; }
    UserProfiles& UserProfile() { return userProfiles; }
    AchievementProfiles& GetAchieveProfiles() { return achievementProfiles; }
    StoreProfile& GetStoreProfiles() { return storeProfiles; }
    GameConfigs& GetGameConfigProfiles() { return gameConfigs; }
    void SaveUserProfiles();
    void SaveAchievementProfiles();
    void SaveStoreProfiles();
    // The achievement record, the user profile and the store record, in that order.
    void SaveAll();

    // ---- first sightings of the monster kinds (game_context_mob_tips.cpp) ----
    // Whether the kind was introduced: the preference "mobTips" + id is not 0.
    static bool IsMobTipsShowed(int mobid);
    static void SetMobTipsShowed(int mobid);
    // A kind not introduced yet is marked introduced and its card becomes the one due.
    void UpdateMobEnterTips(int mobid);
    // The kind whose card is due, or -1.
    int MobTipsFlag() const { return mobTipsFlag; }
    void MobTipsFlag(int v) { mobTipsFlag = v; }

    // ---- combos (game_context_combos.cpp) ----
    // A finished turn's combo counts into the achievement record, saved at once.
    void OnComboFinished(int combo);
    // An upgrade-card level bought counts into the achievement record; the caller saves.
    void OnUpgraded();

    // ---- device, login events, debug mode ----
    static std::string GetCountry();
    static std::string GetLanguage();
    // The interface language id for a device language (GetLanguage's answer); 0 when unknown.
    static int LanguageIdForDevice(const std::string& deviceLanguage);
    void CheckDay2Day3LoginAdjustEvent();
    static std::string First24hDateTime();
    static void First24hDateTime(const std::string& value);
    static bool _2DayLoginTriggered();
    static void _2DayLoginTriggered(bool value);
    static bool _3DayLoginTriggered();
    static void _3DayLoginTriggered(bool value);
    void getGameDebugModeAndVersion();
    void OnDebug(const std::string& isdebug);
    // The host's answer to a social login the game asked for: the first one pays the login
    // reward (credited and saved with the raised count); each raises facebookLoginRewarded.
    // An answer nobody asked for is ignored.
    void OnFacebookLoggedIn(const std::string& result);
    // Set when the game asks the host for a social login; a login answer pays only then.
    static inline bool socialLoginAsked = false;

    // ---- day change, stamina and time: defined in game_context_time.cpp ----
    static constexpr int DEFAULT_MAX_STAMINA = 20;
    static constexpr int VIP_MAX_STAMINA = 30;  // while the profile's isSubscribed is 1
    // Plain preferences of the day change and the recovery.
    static inline const std::string LAST_CHECK_TIME = "lastCheckTime";  // tick count of the last day change
    static inline const std::string STAMINA_RECOVER_POINT = "ssr";      // date text, or "undefined" when stopped
    static inline const std::string AD_COIN_WATCH_TIMES = "ADCoinWatchTimes";
    static inline const std::string AD_GEMS_WATCH_TIMES = "ADGemsWatchTimes";
    // Once per calendar day at start: stamina up to the cap and the daily allowances refilled.
    void CheckDayChange();
    // Sets MAX_STAMINA from the profile (30 while subscribed, else 20) and returns it.
    int RefreshMaxStamina();
    bool CheckStamina(int need);
    // Pays the stamina of the level being played (the argument is not used); false, nothing
    // paid, when the profile has less.
    bool DeDuctStamina(int need = 0);
    bool IsInfiniteStamina() const;
    // One recovery step: "mm:ss" to the next point while recovering, else "".
    std::string UpdateStaminaRecover();
    std::string StartStaminaRecover();
    std::string CheckStaminaRecover();
    std::string StopStaminaRecover();
    // Stored dates that are empty or unreadable count as long ago.
    bool CheckDateDue(const std::string& stringFormatDateTime, int day);   // calendar days since
    bool CheckTimeDue(const std::string& stringFormatDateTime, int hour);  // whole hours since
    // "hh:mm:ss" until the date plus hour hours; "00:00:00" once due.
    std::string GetTimeLeftString(const std::string& stringFormatDateTime, int hour);

    // ---- music and sound volumes: defined in audio_manager.cpp ----
    // The main camera's source and the settings record's musicVolume.
    void SetMusicVolume(float v);
    // The settings record's soundVolume; in battle also every scene source not marked
    // IgnoreSoundCtr.
    void SetSoundVolume(float v);

    // ---- star results and level rewards: defined in game_context_levels.cpp ----
    std::vector<std::string> GetLevelResultStringArray();
    std::string EncodeLevelResult(const StarFlags& stars);
    // Nothing for "9" (not reached); else the three star flags.
    std::optional<StarFlags> DecodeLevelResult(const std::string& c);
    std::optional<StarFlags> GetLevelResult(int levelIndex);
    std::vector<std::optional<StarFlags>> GetLevelResult();
    int GetHitstoryStar(int levelIndex);
    int GetLevelStars(int levelIndex);
    int GetChapterStars(int chapter);  // 1-based chapter
    int GetAllStars();
    static int GetChapter(int levelIndex);  // 0-based chapter
    int GetCurrentLevelHpRequirement();
    LvItem* GetSelectedLevelData();
    LevelData* GetCurrentGameLevelData();
    // A won battle: its stars stored and its reward credited, saved together, so a stop at
    // any later moment keeps both.
    void UpdateLevelResult(const LevelOutcome& result);
    void SetLevelResult3Stars();
    void OnLevelCompleted(int levelIndex);
    void OnLevelPerfectCompleted(int levelIndex);
    void WithdrawReward(const AchievementReward& reward);
    // Credits a reward's goods, with `gold` for its gold (a caller may scale it), and counts the
    // gold and magic stones gained; sends no event and saves nothing.
    void CreditGoods(const AchievementReward& reward, int gold);
    // Gold and diamonds won inside a battle (a coin carrier's coins, a chest): credited, the
    // events sent with reason, and the records saved in this same step.
    void GainInBattle(int gold, int diamond, const std::string& reason);

    // ---- heroes: templates, snapshots, selection, unlocking (game_context_heroes.cpp) ----
    // The first template of charInfoTemplateList with that id (or charName), or null. An
    // empty list is filled from the shipped templates (data/heroes/) on first use.
    CharInfoTemplate* GetCharInfo(CharID type);
    CharInfoTemplate* GetCharInfo(const std::string& charName);
    // Row 0..4 of a hero's upgrade table, or null.
    const struct HPIncreItem* GetHPUpgradeItem(CharID type, int index);
    const struct BulletUpgradeItem* GetBulletUpgradeItem(CharID type, int index);
    const struct EffectUpgradeItem* GetEffectUpgradeItem(CharID type, int index);
    // The hero's values at its profile levels; nothing for an id outside 0..4 (or no template).
    std::optional<class CharState> GetCharState(int type);
    int GetCurrentEnergyCost(int type, int level);  // 180: super-shot energy per charge
    int GetCurrentMPCost(int type, int level);      // 30: spell energy per charge
    float GetCurrentAttackRange(int type, int level);
    int GetSkillDamage(int type, int level);
    std::string GetHeroSpineName();  // "Spine_hero_" + heroName
    // Choose the hero of the next battle; each saves the user profile.
    void SelectArcane();
    void SelectFire();
    void SelectLightning();
    void SelectHanBing();
    void SelectJufeng();
    void SelectChar(CharID type);  // any other value does nothing
    // The hero's unlock state and price; nothing for an id outside 0..4.
    std::optional<class UnlockChar> SwitchUnlockChar(int type);
    void UnlockChar(CharID type);  // sets the flag, saves all records
    bool CheckUnlockCondition(CharID type);
    // Every hero's shot count, damage and effect rate into its shot template.
    void ApplyAllSpecialUpgrade();
    // Spell casts counted for the achievements, by element; no save.
    void OnSpellFire();
    void OnSpellArcance();
    void OnSpellLightning();

    // The billing bridge's answers, handed to the store.
    void OnBuyComplete(const std::string& resulstJSON);
    void OnTransactionsUPdated(const std::string& text);
    void OnSubscriptionEnded(const std::string& why);

    // ---- cloud save (core/cloud/cloud_save_service.cpp) ----
    // Replaces the three records, "Tutorial" and the potion stock with a checked snapshot,
    // saved in one commit; the device keeps its settings and its store's granted orders.
    void SyncSavedGameFromClound(const struct CloudSaveData& d);
    // The host's answers; a load answer is applied only when a load was asked for.
    void OnSnapshotLoaded(const std::string& text);
    void OnSnapshotSaved();
    void OnGoogleSignInCompleted();

    // Host messages by name.
    template <class M> static void Methods(M& m) {
        m.add("OnDebug", &GameContext::OnDebug);
        m.add("OnFacebookLoggedIn", &GameContext::OnFacebookLoggedIn);
        m.add("OnBuyComplete", &GameContext::OnBuyComplete);
        m.add("OnTransactionsUPdated", &GameContext::OnTransactionsUPdated);
        m.add("OnSnapshotLoaded", &GameContext::OnSnapshotLoaded);
        m.add("OnSnapshotSaved", &GameContext::OnSnapshotSaved);
        m.add("OnGoogleSignInCompleted", &GameContext::OnGoogleSignInCompleted);
        m.add("OnSubscriptionEnded", &GameContext::OnSubscriptionEnded);
    }
    QV_METHODS(GameContext)

    // Plain preference keys owned here.
    static inline const std::string kFirst24hDateTimeKey = "first24hDateTime";
    static inline const std::string k2DayLoginTriggeredKey = "_2DayLoginTriggered";
    static inline const std::string k3DayLoginTriggeredKey = "_3DayLoginTriggered";
    static inline const std::string kTutorial1Key = "Tutorial1";

private:
    void LoadRecords();
    void ApplyFirstRunDefaults();
    void ApplyFullUnlock();
    bool initialised_ = false;
};

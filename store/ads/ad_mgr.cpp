/*
 * Decides when an advert placement fits, pays the reward of each placement and paces the
 * interstitials. A Pay method runs while payingAdvert_ names the advert being paid; most first run
 * a window's parked action for that id, then change the balance and save it. The stone counters
 * and the cool-down moments live in preferences, while gold, stamina and stars live in the game
 * context. Each interstitial strategy tests the highest level, and three of the four also read a
 * cool-down end that OnPlayed moves forward.
 */
#include "store/ads/ad_mgr.h"

#include <algorithm>
#include <charconv>

#include "battle/level_result.h"
#include "battle/potions/potion_effect_ctrl.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/records/balance.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "core/time/game_time.h"
#include "levelflow/level_progression.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"

using namespace qv;

namespace {
// Null while there is no game context, so every caller tests the result before using it.
GameContext* Ctx() { return GameContext::instance.get(); }

std::string LevelName(const GameContext& gc) { return "level_" + std::to_string(gc.userProfiles.curLevelIndex); }
}  // namespace

// ---- rules ----

bool AdMgr::IsTutorialFinish() {
    GameContext* gc = Ctx();
    return gc && gc->userProfiles.curLevelIndex > 3;
}

// Without a context the answer is true: adverts count as not removed until a profile can say
// otherwise.
bool AdMgr::IsAdNotRemoved() {
    GameContext* gc = Ctx();
    return !gc || gc->userProfiles.removeAd <= 0;
}

// False without a battle result for the current level. A level already stored with three stars is
// turned down before the battle is looked at, as the advert has nothing to add there.
bool AdMgr::IsStarAdLogicReady() {
    GameContext* gc = Ctx();
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gc || !gm || !gm->currentLevelResult) return false;
    if (gc->GetLevelStars(gc->userProfiles.curGameLevelIndex) == 3) return false;
    int target = 0;
    return gm->currentLevelResult->IsKillEnough(target) && !gm->currentLevelResult->IsNoDamaged();
}

// The chapter is held within the list and the amount at zero or above. With three entries, chapter
// 5 reads index 2 and a negative chapter reads index 0. No context or an empty list pays 0.
int AdMgr::GetADGoldAmount() {
    GameContext* gc = Ctx();
    if (!gc || gc->AdGoldReward.empty()) return 0;
    int chapter = std::max(0, GameContext::GetChapter(gc->userProfiles.curGameLevelIndex));
    chapter = std::min(chapter, int(gc->AdGoldReward.size()) - 1);
    return std::max(0, gc->AdGoldReward[size_t(chapter)]);
}

// Adds up the odds until the sum reaches the draw. With five odds of 0.2 and a draw of 0.5 the
// sums run 0.2, 0.4, 0.6, so the answer is index 2. A testRand of 1 or below is used as it is,
// which makes the pick repeatable.
int AdMgr::TryGroupOdds(const float* oddsGroup, int count, float testRand) {
    if (!oddsGroup || count <= 0) return 0;
    if (testRand > 1) testRand = Random::value();
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += oddsGroup[i];
        if (testRand <= sum) return i;
    }
    // Odds that sum below the draw (rounding, or a short table) give the last entry, never
    // an index past the end.
    return count - 1;
}

// Counts 0 to 3 give the fixed amounts 10, 8, 9 and 10; from count 4 on the amount is drawn. Each
// call moves the stored count on, so call it only when the reward is about to be paid.
int AdMgr::getStoneNum() {
    const int n = StoneAdWatchedTimes();
    int amount;
    if (n >= 0 && n < int(fixedStoneRewards.size())) {
        amount = fixedStoneRewards[size_t(n)];
    } else {
        // 99 is above 1 and so makes TryGroupOdds draw its own number. The index is used on the
        // amount table, so the odds and amount tables must keep the same length.
        int i = TryGroupOdds(stoneRandOddsGroup.data(), int(stoneRandOddsGroup.size()), 99);
        amount = stoneRandAmountGroup[size_t(i)];
    }
    StoneAdWatchedTimes(n < 0 ? 1 : n + 1);
    return amount;
}

// Clears the count of adverts asked for but leaves StoneAdWatchedTimes, so the fixed amounts do
// not start over.
void AdMgr::ResetStoneRecord() { PlayerPrefs::SetInt(AD_STONE_ACCUMULATOR, 0); }

DateTime AdMgr::StoneCooldownEnd() {
    const std::string stored = AdStoneTimeStamp();
    // The first-run default and anything unreadable (another format, say) count as long ago.
    DateTime from{};
    if (stored != DEFAULT_STONE_TIME_STAMP)
        if (auto d = GameTime::ReadMoment(stored, "AdStoneTimeStamp")) from = *d;
    return from.AddMinutes(stoneCooldown);
}

std::string AdMgr::AdStoneTimeStamp() { return PlayerPrefs::GetString(AD_STONE_TIME_STAMP, DEFAULT_STONE_TIME_STAMP); }
void AdMgr::AdStoneTimeStamp(const std::string& v) { PlayerPrefs::SetString(AD_STONE_TIME_STAMP, v); }
int AdMgr::StoneAdWatchedTimes() { return PlayerPrefs::GetInt(STONE_AD_WATCHED_TIMES, 0); }
void AdMgr::StoneAdWatchedTimes(int v) { PlayerPrefs::SetInt(STONE_AD_WATCHED_TIMES, v); }
int AdMgr::AdStoneAccumulator() { return PlayerPrefs::GetInt(AD_STONE_ACCUMULATOR, 0); }
void AdMgr::AdStoneAccumulator(int v) { PlayerPrefs::SetInt(AD_STONE_ACCUMULATOR, v); }

// ---- rewards ----
// Each credits and saves in the one step the reward event runs in: the preference store
// commits that frame's changes together, so a stop leaves the reward either wholly paid or
// not at all.

bool AdMgr::PayRevive() {
    GameContext* gc = Ctx();
    if (!gc) return false;
    GameAnalytics::Get().DesignEvent("Reward8finish");
    TestGameManager* gm = TestGameManager::instance.get();
    // Only a battle that is lost and not also won is revived. The advert's moment is stored and
    // saved in both cases; the return value tells whether the hero got up.
    const bool revived = gm && gm->isLose && !gm->isWin;
    if (revived) gm->Revive(kReviveHp);
    else Log::Warning("advert revive: no fallen hero in this scene; nothing to revive");
    gc->userProfiles.lastReviveAdDatetime = Clock::Now().ToString();
    gc->SaveAll();
    if (revived) LevelProgression::Send(ProgressionStatus::Start);
    return revived;
}

bool AdMgr::PayGold() {
    GameContext* gc = Ctx();
    if (!gc) return false;
    // The result is ignored here: the gold is owed whether or not the window that asked still has
    // an action parked.
    UIActions::CloseADButton.RunFor(PayingAdvert());
    const int gold = GetADGoldAmount();
    Credit(gc->userProfiles.gold, gold);
    gc->SaveAll();
    FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, LevelName(*gc), "gold", "ad", gold);
    GameAnalytics::Get().DesignEvent("Reward2finish");
    // Only display work follows the save, so a missing panel does not cost the player the gold.
    if (WinLosePaneCallBack* panel = WinLosePaneCallBack::Instance.get();
        panel && panel->PanelID == WinLosePaneCallBack::kWinPanel) {
        panel->RefreshTopAssetBar();
        panel->FlyingADCoin();
    }
    return true;
}

bool AdMgr::PayStar() {
    GameContext* gc = Ctx();
    if (!gc) return false;
    UIActions::CloseADButton.RunFor(PayingAdvert());
    WinLosePaneCallBack* panel = WinLosePaneCallBack::Instance.get();
    // The panel stores the three stars with the top-up of the reward; without it the stars
    // alone are stored.
    if (panel && panel->PanelID == WinLosePaneCallBack::kWinPanel) panel->ADRewardFullStar();
    else gc->SetLevelResult3Stars();
    gc->userProfiles.lastStarAdDatetime = Clock::Now().ToString();
    gc->SaveAll();
    return true;
}

bool AdMgr::PayStamina() {
    GameContext* gc = Ctx();
    if (!gc) return false;
    // The button's action takes one of today's stamina adverts; both go into this save.
    UIActions::WatchedGetStaminaAD.RunFor(PayingAdvert());
    Credit(gc->userProfiles.stamina, kStaminaReward);
    gc->userProfiles.lastStaminaAdDatetime = Clock::Now().ToString();
    gc->SaveAll();
    return true;
}

bool AdMgr::PayStone(RewardType stoneType) {
    // The id is the distance from GreenStone, so the three stone values must stay next to each
    // other in the enum. Any other type falls outside 0 to 2 and is not paid.
    const int id = int(stoneType) - int(RewardType::GreenStone);
    if (id < 0 || id > 2) return false;
    // Tested before getStoneNum is called, because that call uses up a step of the stored
    // sequence.
    if (!WatchADGetStoneEndCallBack) {
        Log::Warning("advert stone: the stone window is gone; nothing paid");
        return false;
    }
    UIActions::CloseADButton.RunFor(PayingAdvert());
    // The call goes through a copy, so the window may clear or replace its callback while it runs.
    watchADGetStone pay = WatchADGetStoneEndCallBack;
    pay(id, getStoneNum());
    if (GameContext* gc = Ctx()) gc->SaveAll();
    return true;
}

bool AdMgr::PayDailyGold() {
    // The tile's own reward credits, counts the view and saves.
    const bool ran = UIActions::WatchedDailyCoinAD.RunFor(PayingAdvert());
    if (!ran) Log::Warning("advert daily gold: the tile is gone; nothing paid");
    return ran;
}

bool AdMgr::PaySign() {
    const int id = PlayerPrefs::GetInt(CURRENT_DOUBLE_RWD_ID, 0);
    const bool ran = UIActions::WatchedSignedDoubleAD.RunFor(PayingAdvert(), id);
    if (ran) {
        // The save depends on the action having run; without it nothing was credited here.
        if (GameContext* gc = Ctx()) gc->SaveAll();
    } else {
        Log::Warning("advert sign-in: the sign-in window is gone; nothing paid");
    }
    return ran;
}

bool AdMgr::PaySkill() {
    // The advert skill belongs to the battle screen; it fires from the placement's done notice.
    Log::Info("advert skill: reward handed to the battle screen");
    return true;
}

bool AdMgr::PayPotion() {
    PotionEffectCtrl* potions = PotionEffectCtrl::ForBattle();
    if (!potions) {
        Log::Warning("advert potion: no potion drinker in this scene; nothing paid");
        return false;
    }
    // The drinker that asked gives the potion on the advert's done notice, so a drinker that
    // has stopped waiting (or a later battle's) never drinks it.
    return true;
}

bool AdMgr::PaySkillAds() {
    UIActions::WatchedDailyCoinAD.RunFor(PayingAdvert());
    return true;
}

// ---- interstitial pacing ----

DateTime CooldownStrategy::interstitialCdTime() const {
    // The end is stored as a plain tick count. Text that is empty, not a number, too large or
    // followed by other characters, such as "12x", gives the default moment, so a damaged value
    // does not hold interstitials back.
    const std::string text = PlayerPrefs::GetString(INTERSTITIAL_CD_TIME, "");
    int64_t ticks = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return DateTime{};
    // A device clock set back never leaves a longer wait than one cool-down.
    const DateTime latest = Clock::Now().AddMinutes(cooldownMinutes_);
    return ticks > latest.ticks ? latest : DateTime::FromTicks(ticks);
}

bool CooldownStrategy::CooledDown() const { return Clock::Now() >= interstitialCdTime(); }

// Stores now plus this strategy's minutes: with three minutes, a play at 12:00 stores 12:03. The
// cool-down strategies share one key, so an end written by one is read by the others too.
bool CooldownStrategy::OnPlayed() {
    PlayerPrefs::SetString(INTERSTITIAL_CD_TIME, std::to_string(Clock::Now().AddMinutes(cooldownMinutes_).ticks));
    return false;
}

namespace {
// Without a context the level is 0, which fails the level test of all four strategies.
int HighestLevel() {
    GameContext* gc = Ctx();
    return gc ? gc->userProfiles.curLevelIndex : 0;
}
}  // namespace

bool Strategy1::CheckCondition() { return HighestLevel() >= 6 && CooledDown(); }
bool Strategy2::CheckCondition() { return HighestLevel() >= kFromLevel && CooledDown(); }
// Level 6 passes without asking the cool-down, the other levels below 100 fail, and from 100 on
// the cool-down decides.
bool Strategy3::CheckCondition() {
    const int level = HighestLevel();
    if (level == 6) return true;
    if (level < 100) return false;
    return CooledDown();
}
bool Strategy4::CheckCondition() { return HighestLevel() > 5; }

std::array<IAdStrategy*, 4> InterstitialStrategy::strategies() {
    // Function statics keep the strategies alive while the game runs, so the plain pointers handed
    // out, currentStrategy among them, stay valid.
    static Strategy1 s1;
    static Strategy2 s2;
    static Strategy3 s3;
    static Strategy4 s4;
    return {&s1, &s2, &s3, &s4};
}

IAdStrategy* InterstitialStrategy::CurrentStrategy() {
    GameContext* gc = Ctx();
    FireBaseRemoteConfig* remote = gc ? gc->remoteConfig.get() : nullptr;
    const int index = (remote ? remote->Get(FireBaseRemoteConfig::INTERSTITIAL_CONFIG) : 1) - 1;
    if (index < 0 || index > 3)
        Log::Error("interstitial strategy index illegal: " + std::to_string(index) + ", fallback to strategy 1");
    currentStrategy = strategies()[1];
    return currentStrategy;
}

/*
 * Runs the tiles that pay gold or diamonds for a watched advert, limited by a count of views left
 * and a cool-down, both kept in PlayerPrefs. While a tile is enabled, a coroutine calls Poll,
 * which turns the saved values into the button state, the timer text and isReady. A tap polls
 * again, then GetCoins or GetGems plays the advert and leaves a callback; that callback credits
 * the reward, starts the cool-down, lowers the count and saves. A tile of type none takes the
 * diamond path and also hides its whole body when it has nothing to offer.
 */
#include "store/ads/ad_coin_ctr.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/contracts/menu_services.h"
#include "core/records/balance.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;
constexpr int kGoldArriveSound = 21, kDiamondArriveSound = 22;

DateTime ReadTicks(const std::string& key) {
    // "0", nothing or anything unreadable is the earliest moment: ready at once.
    const std::string text = PlayerPrefs::GetString(key, "0");
    int64_t ticks = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text has to be a number: "12x" parses as 12 but stops before the end, so it is
    // rejected, as are negative and overflowing values.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || ticks < 0) return DateTime{};
    return DateTime::FromTicks(ticks);
}
// Ticks are 64-bit, so they are stored as text and not through SetInt.
void WriteTicks(const std::string& key, DateTime v) { PlayerPrefs::SetString(key, std::to_string(v.ticks)); }

IAdMgr* Ads() {
    GameContext* gc = GameContext::instance.get();
    return gc ? gc->admgr : nullptr;
}

void Tip(int n) {
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(n);
}

std::string TwoDigits(int v) {
    char b[8];
    // The clamp keeps the result at exactly two characters: 7 gives "07", and 120 would give "99".
    std::snprintf(b, sizeof b, "%02d", std::clamp(v, 0, 99));
    return b;
}
}  // namespace

// For both counters, a missing value reads as the full MAX_ADS_FREE_NUM, and the setters store
// nothing below zero.
int ADCoinCtr::WatchCoinTimes() { return PlayerPrefs::GetInt(GameContext::AD_COIN_WATCH_TIMES, MAX_ADS_FREE_NUM); }
void ADCoinCtr::WatchCoinTimes(int v) { PlayerPrefs::SetInt(GameContext::AD_COIN_WATCH_TIMES, std::max(0, v)); }
int ADCoinCtr::WatchGemsTimes() { return PlayerPrefs::GetInt(GameContext::AD_GEMS_WATCH_TIMES, MAX_ADS_FREE_NUM); }
void ADCoinCtr::WatchGemsTimes(int v) { PlayerPrefs::SetInt(GameContext::AD_GEMS_WATCH_TIMES, std::max(0, v)); }
DateTime ADCoinCtr::CD_Time_Coins() { return ReadTicks(CD_TIME_COINS); }
void ADCoinCtr::CD_Time_Coins(DateTime v) { WriteTicks(CD_TIME_COINS, v); }
DateTime ADCoinCtr::CD_Time_Gems() { return ReadTicks(CD_TIME_GEMS); }
void ADCoinCtr::CD_Time_Gems(DateTime v) { WriteTicks(CD_TIME_GEMS, v); }
int ADCoinCtr::LastTimeStamp() { return PlayerPrefs::GetInt(LAST_TIME_STAMP, 0); }

bool ADCoinCtr::ADIsReady() const {
    IAdMgr* ads = Ads();
    // Gold and diamond tiles play the same daily advert, so one readiness check serves both.
    return ads && ads->IsDailyGoldAdReady();
}

bool ADCoinCtr::CoolDownTime() const { return LastTimeStamp() > Clock::Now().Minute(); }

bool ADCoinCtr::SwitchOn() const {
    GameContext* gc = GameContext::instance.get();
    FireBaseRemoteConfig* remote = gc ? gc->remoteConfig.get() : nullptr;
    // Without a remote configuration the offer counts as switched on; with one, only the value 1
    // enables it.
    return !remote || remote->Get(IsGemTile() ? "daily_gem_ad_enable" : "daily_gold_ad_enable") == 1;
}

// ---- start and polling ----

void ADCoinCtr::Start() {
    if (rType == RewardType::none) {
        Init();
    } else if (Text* n = coinNum.get()) {
        n->text = std::to_string(IsGemTile() ? getGemsNum : getCoinNum);
    }
    ShowTimes(IsGemTile() ? WatchGemsTimes() : WatchCoinTimes());
    StartRoutine();
    // Set last, because OnEnable does nothing until the first start is complete. Later enables
    // restart the polling that OnDisable stopped.
    isInit = true;
}

void ADCoinCtr::OnEnable() {
    if (!isInit) return;
    if (rType == RewardType::none) Init();
    StartRoutine();
}

void ADCoinCtr::OnDisable() { StopAllCoroutines(); }

void ADCoinCtr::StartRoutine() {
    // Stopping first ensures that a tile has one polling routine, even if it is started twice in a
    // row.
    StopAllCoroutines();
    StartCoroutine(CdState());
}

Routine ADCoinCtr::CdState() {
    while (Poll()) co_await WaitForSecondsRealtime{kPollSeconds};
}

bool ADCoinCtr::Poll() {
    const int left = IsGemTile() ? WatchGemsTimes() : WatchCoinTimes();
    Button* watch = b_watch.get();
    Text* cd = t_cdTime.get();
    // With no views left the tile is shut and false ends the coroutine. Polling resumes only
    // through StartRoutine, so a refilled count is noticed at the next enable or at a tap.
    if (left <= 0) {
        isReady = false;
        if (watch) watch->interactable = false;
        if (cd) cd->gameObject()->SetActive(false);
        if (GameObject* dot = i_point.get()) dot->SetActive(false);
        return false;
    }
    // What is left runs from now to the stored end. An end in the past, including the earliest
    // moment given for a missing value, makes the tile ready.
    const TimeSpan remaining = TimeSpan::Between(IsGemTile() ? CD_Time_Gems() : CD_Time_Coins(), Clock::Now());
    if (remaining.ticks <= 0) {
        if (cd) {
            cd->gameObject()->SetActive(false);
            cd->text = "00:00";
        }
        isReady = true;
    } else {
        if (cd) {
            cd->gameObject()->SetActive(true);
            // With 90 seconds left the label reads "01:30".
            cd->text = TwoDigits(remaining.Minutes()) + ":" + TwoDigits(remaining.Seconds());
        }
        isReady = false;
    }
    if (watch) watch->interactable = isReady;
    // The dot follows readiness only on a tile of type none; on the others this method touches it
    // only to hide it when the views run out.
    if (rType == RewardType::none)
        if (GameObject* dot = i_point.get()) dot->SetActive(isReady);
    return true;
}

void ADCoinCtr::Init() {
    // The body needs a diamond view left, a ready advert and the remote switch, all at once. A
    // running cool-down does not hide it; that only disables the button through Poll.
    if (GameObject* body = mUIObject.get()) body->SetActive(WatchGemsTimes() > 0 && ADIsReady() && SwitchOn());
}

void ADCoinCtr::ShowTimes(int left) {
    Text* t = t_times.get();
    if (!t) return;
    std::string text;
    if (auto item = StaticTextLanguagePackageManager::Lookup(DAY_TEXT)) text = item->content;
    const std::string count = std::to_string(std::max(0, left));
    if (text.empty()) {
        text = count;  // no sheet yet: the number alone, never the item's name
    } else {
        // Each '~' in the sheet text becomes the count, so "~ left" with 2 views reads "2 left".
        // The search goes on after the inserted digits.
        for (size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at + count.size()))
            text.replace(at, 1, count);
    }
    t->text = text;
}

// ---- the tap ----

void ADCoinCtr::WatchAD() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(kClickSound);
    // The state is polled twice a second; the tap checks it again.
    Poll();
    // A tap during the cool-down ends here without a tip, as the timer already shows the wait.
    if (!isReady) return;
    switch (rType) {
        case RewardType::coin:
            GetCoins();
            GameAnalytics::Get().DesignEvent("Reward4click");
            break;
        case RewardType::gems:
            GetGems();
            GameAnalytics::Get().DesignEvent("Reward3click");
            break;
        // This type has its own analytics event but is paid through the diamond path, with the
        // diamond count and cool-down.
        case RewardType::none:
            GameAnalytics::Get().DesignEvent("Reward6click");
            GetGems();
            break;
    }
}

void ADCoinCtr::GetCoins() {
    // The count is checked first so that the tip names the real reason; the remote switch and a
    // missing advert share the not-ready tip.
    if (WatchCoinTimes() <= 0) return Tip(kUsedUpTip);
    IAdMgr* ads = Ads();
    if (!ads || !ads->IsDailyGoldAdReady() || !SwitchOn()) return Tip(kNotReadyTip);
    ads->PlayDailyGoldAd();
    Ref<ADCoinCtr> self(this);
    // GetGems assigns the same slot, so the most recent tap decides whether the finished advert
    // pays gold or diamonds.
    UIActions::WatchedDailyCoinAD = [self] {
        if (ADCoinCtr* tile = self.get()) tile->ShowCoinReward();
    };
}

void ADCoinCtr::GetGems() {
    if (WatchGemsTimes() <= 0) return Tip(kUsedUpTip);
    IAdMgr* ads = Ads();
    if (!ads || !ads->IsDailyGoldAdReady() || !SwitchOn()) return Tip(kNotReadyTip);
    ads->PlayDailyGoldAd();
    Ref<ADCoinCtr> self(this);
    UIActions::WatchedDailyCoinAD = [self] {
        if (ADCoinCtr* tile = self.get()) tile->ShowGemReward();
    };
}

// ---- the rewards: the amount, the view and the cool-down saved together ----

void ADCoinCtr::Fly() {
    GameObject* model = coinModel.get();
    GameObject* from = mUIBtn.get();
    Transform* to = coinPos.get();
    // The flight is decoration: if the model, the start or the target is missing it is skipped,
    // and the reward is still paid.
    if (!model || !from || !to) return;
    MoreFlyingGameobject(model, from->transform()->position(), kFlyingIcons, to->position(), 0.5f,
                         IsGemTile() ? kDiamondArriveSound : kGoldArriveSound, false);
}

void ADCoinCtr::ShowCoinReward() {
    GameContext* gc = GameContext::instance.get();
    if (!gc) return;
    isReady = false;
    // The cool-down, the gold and the lowered count are all written before SaveAll, so one save
    // holds them together. Saving earlier could keep the gold but lose the used view. With 3 views
    // left, 2 are stored.
    CD_Time_Coins(Clock::Now().AddMinutes(time));
    Fly();
    Credit(gc->userProfiles.gold, getCoinNum);
    const int left = std::max(0, WatchCoinTimes() - 1);
    WatchCoinTimes(left);
    gc->SaveAll();
    FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, "level_" + std::to_string(gc->userProfiles.curLevelIndex),
                                  "gold", "dailyFreeGoldAd", getCoinNum);
    // The user info is redrawn half a second later, once the icons are on their way. The method is
    // called by its name, so renaming refreshAsset means changing this string too.
    Invoke("refreshAsset", 0.5f);
    ShowTimes(left);
    // Polling at once shows the new timer, or closes the tile after the last view, without waiting
    // for the next round.
    Poll();
}

void ADCoinCtr::ShowGemReward() {
    GameContext* gc = GameContext::instance.get();
    if (!gc) return;
    isReady = false;
    GameAnalytics::Get().DesignEvent("Reward3finish");
    // The end is computed once, so the saved cool-down and the minute in LAST_TIME_STAMP come from
    // the same moment.
    const DateTime end = Clock::Now().AddMinutes(time);
    CD_Time_Gems(end);
    Fly();
    Credit(gc->userProfiles.diamond, getGemsNum);
    const int left = std::max(0, WatchGemsTimes() - 1);
    WatchGemsTimes(left);
    PlayerPrefs::SetInt(LAST_TIME_STAMP, end.Minute());
    gc->SaveAll();
    FireBaseLog::LogResourceEvent(FireBaseLog::GET_GEM, "level_" + std::to_string(gc->userProfiles.curLevelIndex),
                                  "diamond", "dailyFreeDiamondAd", getGemsNum);
    Invoke("refreshAsset", 0.5f);
    ShowTimes(left);
    // Init reads the saved count, so it has to follow the lowering above; after the last view it
    // hides the body.
    if (rType == RewardType::none) Init();
    Poll();
}

void ADCoinCtr::refreshAsset() { MenuServices::Get().RefreshUserInfo(); }

void ADCoinCtr::FirstImageAnimation() {
    Transform* img = firstImage.get();
    if (!img) return;
    // The picture starts at 0.3 of its size and grows to full size in half a second; the InOutBack
    // curve dips slightly below the start and overshoots the end before settling.
    img->localScale = Vector3{0.3f, 0.3f, 1};
    Tween::Scale(img, 1.0f, 0.5f).SetEase(Ease::InOutBack);
}

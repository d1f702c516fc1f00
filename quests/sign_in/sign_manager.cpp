#include "quests/sign_in/sign_manager.h"

#include <algorithm>
#include <optional>

#include "core/backkey/escape_key_ctr.h"
#include "core/contracts/pop_window_hook.h"
#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/contracts/menu_services.h"
#include "core/contracts/quest_services.h"
#include "core/services/fire_base_log.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"

using namespace qv;

namespace {
constexpr int kNotReadyTip = 4;
const char* const kSignDayKey = "mSignDay";
const char* const kTodayKey = "isTodaySign";
const char* const kDateKey = "signDayDate";

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
void ClickSound() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(0);
}
void AddPref(const char* key, int n) {
    if (n > 0) PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + n);
}
}  // namespace

// ---- a tile ----

SignControl::SignItemValue SignControl::RewardOf(int id) {
    SignItemValue v;
    // Milestones, then a five-day round of gold, diamonds, stones, stamina hours and potions
    // that grows every round.
    switch (id) {
        case 13: v.gems = 50; return v;
        case 18: v.stamina = 3; return v;
        case 23: v.greenStone = v.yellowStone = v.purpleStone = 5; return v;
        case 29: v.coins = 1000; v.gems = 100; return v;
        default: break;
    }
    const int round = id / 5 + 1;
    switch (id % 5) {
        case 0: v.coins = 100 * round; break;
        case 1: v.gems = 5 * round; break;
        case 2: v.greenStone = v.yellowStone = v.purpleStone = round; break;
        case 3: v.stamina = 1; break;
        case 4: v.luckMed = v.powerMed = v.magicMed = 1; break;
    }
    return v;
}

void SignControl::GetInfiniteStamina(int hour) {
    GameContext* gc = GameContext::Instance();
    if (!gc || hour <= 0) return;
    UserProfiles& up = gc->userProfiles;
    DateTime now = Clock::Now();
    // Hours still running are added to, not cut short.
    DateTime from = now;
    if (up.isInfinitePower == 1)
        if (std::optional<DateTime> due = DateTime::Parse(up.dueDatetime); due && due->ticks > now.ticks) from = *due;
    up.isInfinitePower = 1;
    if (from.ticks == now.ticks) up.startDatetime = now.ToString();
    up.dueDatetime = from.AddHours(hour).ToString();
    Log::Info("获得" + std::to_string(hour) + "小时无限体力");
}

void SignControl::getReward(int times) {
    GameContext* gc = GameContext::Instance();
    if (!gc) {
        Log::Error("sign-in calendar: no game context; tile " + std::to_string(id) + " not credited");
        return;
    }
    SignItemValue v = RewardOf(id);
    UserProfiles& up = gc->userProfiles;
    const std::string level = "level_" + std::to_string(up.curLevelIndex);
    if (v.coins > 0) {
        up.gold += v.coins * times;
        FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, level, "gold", "sign", v.coins * times);
    }
    if (v.gems > 0) {
        up.diamond += v.gems * times;
        FireBaseLog::LogResourceEvent(FireBaseLog::GET_GEM, level, "diamond", "sign", v.gems * times);
    }
    GetInfiniteStamina(v.stamina);
    up.dmgStone += v.greenStone * times;
    up.hpStone += v.yellowStone * times;
    up.effectStone += v.purpleStone * times;
    AddPref("LuckyPotionAmount", v.luckMed * times);
    AddPref("DamagePotionAmount", v.powerMed * times);
    AddPref("MagicPotionAmount", v.magicMed * times);
    updateUI();
}

void SignControl::updateUI() {
    Show(i_itemBackToday, id == SignManager::signDay && SignManager::isTodaySign == 0);
    Show(i_duihao, id < SignManager::signDay);
}

// ---- the calendar ----

void SignManager::loadSign() {
    signDay = std::clamp(PlayerPrefs::GetInt(kSignDayKey, 0), 0, kDays);
    isTodaySign = PlayerPrefs::GetInt(kTodayKey, 0);
    long long stored = 0;
    try {
        stored = std::stoll(PlayerPrefs::GetString(kDateKey, "0"));
    } catch (...) {
        stored = 0;
    }
    DateTime now = Clock::Now();
    const long long lastDay = DateTime{stored}.Date().ticks / DateTime::kTicksPerDay;
    const long long today = now.Date().ticks / DateTime::kTicksPerDay;
    if (today - lastDay >= 1) {
        PlayerPrefs::SetString(kDateKey, std::to_string(now.ticks));
        isTodaySign = 0;
        PlayerPrefs::SetInt(kTodayKey, 0);
    }
}

void SignManager::Awake() { loadSign(); }

void SignManager::Start() {
    Show(p_sign, false);
    Ref<SignManager> self(this);
    if (Button* b = b_get.get()) b->onClick.AddListener([self] {
            if (SignManager* m = self.get()) m->getReward();
        });
    if (Button* b = b_adsGet.get()) b->onClick.AddListener([self] {
            if (SignManager* m = self.get()) m->getDoubleReward();
        });
    updateUI();
}

bool SignManager::Open() const { return p_sign && p_sign->activeSelf(); }

void SignManager::updateUI() {
    for (auto& tile : signList)
        if (SignControl* t = tile.get()) t->updateUI();
    Show(b_sign, signDay < kDays);
    const bool open = isTodaySign == 0 && signDay < kDays;
    if (Button* b = b_get.get()) b->gameObject()->SetActive(open), b->interactable = !advertPlaying_;
    if (Button* b = b_adsGet.get()) b->gameObject()->SetActive(open), b->interactable = !advertPlaying_;
}

void SignManager::click_openSign() {
    // There is no 31st tile.
    if (signDay >= kDays || QuestServices::Get().HasTutorialThisLevel()) return;
    ClickSound();
    loadSign();
    if (GameObject* w = p_sign.get()) {
        w->transform()->localScale = {1, 1, 1};
        w->SetActive(true);
    }
    updateUI();
    if (!backKeyPushed_) {
        Ref<SignManager> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (SignManager* m = self.get()) {
                m->backKeyPushed_ = false;
                m->click_closeSign(false);
            }
        }, this);
        backKeyPushed_ = true;
    }
    GameAnalytics::Get().DesignEvent("Main_sign");
}

void SignManager::click_closeSign(bool isClick) {
    const bool wasOpen = Open();
    ClickSound();
    Show(p_sign, false);
    if (backKeyPushed_) {
        EscapeKeyCtr::Instance()->RemoveDirections(this);
        backKeyPushed_ = false;
    }
    // The start-up chain hears of it whichever way the calendar closed.
    if (wasOpen) PopWindowHook::Closed(this);
}

void SignManager::setState() {
    signDay = std::min(signDay + 1, kDays);
    isTodaySign = 1;
    PlayerPrefs::SetInt(kSignDayKey, signDay);
    PlayerPrefs::SetInt(kTodayKey, isTodaySign);
    // The goods just credited and the day's mark in one saved step.
    if (GameContext* gc = GameContext::Instance()) gc->SaveAll();
    updateUI();
    MenuServices::Get().RefreshUserInfo();
}

void SignManager::getReward() {
    loadSign();
    if (!Due() || advertPlaying_) return;
    ClickSound();
    if (SignControl* t = signList[size_t(signDay)].get()) t->getReward(1);
    setState();
    GameAnalytics::Get().DesignEvent("Sign_reward");
}

void SignManager::getDoubleReward() {
    loadSign();
    if (!Due() || advertPlaying_) return;
    GameAnalytics::Get().DesignEvent("Reward1click");
    ClickSound();
    GameContext* gc = GameContext::Instance();
    IAdMgr* ads = gc ? gc->admgr : nullptr;
    if (!ads || !ads->IsSignInAdReady()) {
        GamePopOutTips::Instance()->CreatTip(kNotReadyTip);
        return;
    }
    advertPlaying_ = true;
    updateUI();
    Ref<SignManager> self(this);
    const int askedTile = signDay;
    ads->PlaySignInAd([self](bool) {
        if (SignManager* m = self.get()) {
            m->advertPlaying_ = false;
            m->updateUI();
        }
    });
    // The tile asked for, once, even when the reward arrives after the day has turned.
    UIActions::WatchedSignedDoubleAD = [self, askedTile](int) {
        SignManager* m = self.get();
        if (!m || signDay != askedTile) {
            Log::Warning("sign-in calendar: the doubled tile was taken meanwhile; nothing paid twice");
            return;
        }
        if (SignControl* t = m->signList[size_t(askedTile)].get()) t->getReward(2);
        m->setState();
        GameAnalytics::Get().DesignEvent("Reward1finish");
        GameAnalytics::Get().DesignEvent("Sign_reward");
    };
}

/*
 * Keeps the 30-day calendar's progress, pays its tiles and draws its window. Progress is two
 * static values, the count of tiles taken and today's mark, which loadSign reads from the
 * preferences and both ways of claiming reload before they decide. A plain claim goes from the
 * manager to the tile, which credits and animates, and then to setState, which advances the count
 * and saves. A doubled claim first plays an advert; its reward arrives later in the static
 * payDoubleRwd, which works with or without a live window. Goods must be credited before the count
 * moves on, because the count is also the index of the tile being paid.
 */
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
#include "core/services/fire_base_remote_config.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/tween/tween.h"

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
// A zero or negative amount leaves the preference unwritten, so Credit can pass every potion count
// without checking it first.
void AddPref(const char* key, int n) {
    if (n > 0) PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + n);
}
// A sheet text with every "~" replaced by value.
std::string Filled(const std::string& item, int value) {
    std::string s = StaticTextLanguagePackageManager::ContentOr(item);
    const std::string v = std::to_string(value);
    // The search resumes behind the inserted number, so text already filled in is never scanned
    // again.
    for (size_t at = s.find('~'); at != std::string::npos; at = s.find('~', at + v.size())) s.replace(at, 1, v);
    return s;
}
// The sign-in counts as switched on while there is no context or no remote configuration to ask.
bool SignInSwitchOn() {
    GameContext* gc = GameContext::Instance();
    FireBaseRemoteConfig* remote = gc ? gc->remoteConfig.get() : nullptr;
    return !remote || remote->Is_sign_in_enable();
}
}  // namespace

// ---- a tile ----

SignControl::SignItemValue SignControl::RewardOf(int id) {
    // Ids count from zero, so the special cases 13, 18, 23 and 29 are days 14, 19, 24 and 30, the
    // same days NextMilestone names. They return early and replace the round's goods instead of
    // adding to them.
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
    // Integer division numbers the rounds from 1: tile 7 is in round 2 and gives two of each
    // stone, tile 20 is in round 5 and gives 500 coins. Stamina and potions stay at one in every
    // round.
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

// Zero hours change nothing, which lets Credit call this for tiles without stamina.
void SignControl::GetInfiniteStamina(int hour) {
    GameContext* gc = GameContext::Instance();
    if (!gc || hour <= 0) return;
    UserProfiles& up = gc->userProfiles;
    DateTime now = Clock::Now();
    // Hours still running are added to, not cut short.
    DateTime from = now;
    // An end time that has passed or can't be parsed falls back to now. With two hours left and
    // three granted, the new end is five hours away.
    if (up.isInfinitePower == 1)
        if (std::optional<DateTime> due = DateTime::Parse(up.dueDatetime); due && due->ticks > now.ticks) from = *due;
    up.isInfinitePower = 1;
    // The start is rewritten only for a fresh period; an extension keeps the one it began with.
    if (from.ticks == now.ticks) up.startDatetime = now.ToString();
    up.dueDatetime = from.AddHours(hour).ToString();
    Log::Info("获得" + std::to_string(hour) + "小时无限体力");
}

// Changes the profile and the potion preferences but doesn't save the profile; the caller must
// follow with SaveAll once the day is marked. Without a context it returns before anything is
// credited.
void SignControl::Credit(int id, int times) {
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
    // Left out of the multiplication: tile 18 paid with times 2 still grants three hours.
    GetInfiniteStamina(v.stamina);
    up.dmgStone += v.greenStone * times;
    up.hpStone += v.yellowStone * times;
    up.effectStone += v.purpleStone * times;
    AddPref("LuckyPotionAmount", v.luckMed * times);
    AddPref("DamagePotionAmount", v.powerMed * times);
    AddPref("MagicPotionAmount", v.magicMed * times);
    if (v.luckMed > 0) FireBaseLog::LogItemEvent(FireBaseLog::ITEM_GET, level, "luckyPotion", v.luckMed * times);
    if (v.powerMed > 0) FireBaseLog::LogItemEvent(FireBaseLog::ITEM_GET, level, "damagePotion", v.powerMed * times);
    if (v.magicMed > 0) FireBaseLog::LogItemEvent(FireBaseLog::ITEM_GET, level, "magicPotion", v.magicMed * times);
}

// The credit comes first and doesn't depend on the show: a missing icon, target or audio manager
// costs only the animation or the sound.
void SignControl::getReward(int times) {
    Credit(id, times);
    SignItemValue v = RewardOf(id);
    const Vector3 from = transform()->position();
    // The icon and target are references to this tile's members, so the table must not outlive the
    // call. The amount only decides whether a kind flies: 1000 coins and a single potion both send
    // kFlyingIcons icons.
    struct Flight {
        int n;
        const Ref<GameObject>& icon;
        const Ref<Transform>& to;
    } flights[] = {{v.coins, obj_coin, trans_coin},           {v.gems, obj_gems, trans_gems},
                   {v.stamina, obj_stamina, trans_stamina},   {v.greenStone, obj_greenStone, trans_bag},
                   {v.yellowStone, obj_yellowStone, trans_bag}, {v.purpleStone, obj_purpleStone, trans_bag},
                   {v.luckMed, obj_luck, trans_battle},       {v.powerMed, obj_power, trans_battle},
                   {v.magicMed, obj_magic, trans_battle}};
    for (const Flight& f : flights)
        if (f.n > 0 && f.icon && f.to)
            MoreFlyingGameobject(f.icon.get(), from, kFlyingIcons, f.to->position(), 0.5f, kArriveSound, true);
    if (AudioManager* a = AudioManager::Instance()) a->Play(kPaidSound);
    // The counters are refreshed after the same 0.5 that the flights are given. The callback
    // captures nothing, so it doesn't need the tile to exist by then.
    Tween::DelayedCall(0.5f, [] { MenuServices::Get().RefreshUserInfo(); });
    updateUI();
}

// The count of taken tiles is also the id of the next one. With signDay 5, tiles 0 to 4 are
// ticked, tile 5 is marked while today is open, and its caption says 6.
void SignControl::updateUI() {
    Show(i_itemBackToday, id == SignManager::signDay && SignManager::isTodaySign == 0);
    Show(i_duihao, id < SignManager::signDay);
    if (Text* t = t_dayName.get()) t->text = Filled("key_daySignName", id + 1);
}

// ---- the calendar ----

void SignManager::loadSign() {
    // A stored count outside the calendar is pulled back into 0 to 30, where 30 means that every
    // tile is taken.
    signDay = std::clamp(PlayerPrefs::GetInt(kSignDayKey, 0), 0, kDays);
    isTodaySign = PlayerPrefs::GetInt(kTodayKey, 0);
    long long stored = 0;
    try {
        // Text that isn't a number, or is too large for one, makes stoll throw. It then counts as
        // date 0, as a missing preference does, and today opens.
        stored = std::stoll(PlayerPrefs::GetString(kDateKey, "0"));
    } catch (...) {
        stored = 0;
    }
    DateTime now = Clock::Now();
    // Whole calendar days are compared, not elapsed hours: from 23:50 to 00:10 is one day. A clock
    // set back gives a negative difference and keeps the stored mark.
    const long long lastDay = DateTime{stored}.Date().ticks / DateTime::kTicksPerDay;
    const long long today = now.Date().ticks / DateTime::kTicksPerDay;
    if (today - lastDay >= 1) {
        PlayerPrefs::SetString(kDateKey, std::to_string(now.ticks));
        isTodaySign = 0;
        PlayerPrefs::SetInt(kTodayKey, 0);
    }
}

int SignManager::Today() { return int(Clock::Now().Date().ticks / DateTime::kTicksPerDay); }

// The result is a day number, one above the tile id: 13 taken gives 14, 14 taken gives 19, and 24
// or more gives 30.
int SignManager::NextMilestone(int taken) {
    const int n = taken + 1;
    return n <= 14 ? 14 : n <= 19 ? 19 : n <= 24 ? 24 : 30;
}

void SignManager::Awake() {
    live = Ref<SignManager>(this);
    loadSign();
}

void SignManager::OnDestroy() {
    // Another calendar may have registered itself before this one is destroyed; its entry must
    // stay.
    if (live.get() == this) live = {};
}

void SignManager::Start() {
    Show(p_sign, false);
    // The remote switch keeps the entrance away; the calendar's state is kept for its return.
    if (!SignInSwitchOn()) Show(b_sign, false);
    // The listeners hold a Ref instead of a bare this, so a click after the calendar is gone finds
    // null and does nothing.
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
    Show(b_sign, signDay < kDays && SignInSwitchOn());
    const bool open = isTodaySign == 0 && signDay < kDays;
    Show(i_point, open);
    if (Text* t = t_signTips.get()) t->text = Filled("key_signNextInfor", NextMilestone(signDay));
    // The comma keeps both assignments under the one null check. During an advert the buttons stay
    // visible but can't be pressed.
    if (Button* b = b_get.get()) b->gameObject()->SetActive(open), b->interactable = !advertPlaying_;
    if (Button* b = b_adsGet.get()) b->gameObject()->SetActive(open), b->interactable = !advertPlaying_;
}

void SignManager::click_openSign() {
    // There is no 31st tile.
    if (signDay >= kDays || QuestServices::Get().HasTutorialThisLevel()) return;
    // Switched off remotely: not offered by anyone, the entrance nor the start-up chain.
    if (!SignInSwitchOn()) return;
    ClickSound();
    // The day may have turned since the state was last read, so it is read again before the window
    // is drawn.
    loadSign();
    if (GameObject* w = p_sign.get()) {
        w->transform()->localScale = {1, 1, 1};
        w->SetActive(true);
    }
    // Exactly one view shows: the first for 0 to 13 tiles taken, the second for 14 to 23, the
    // third from 24 on.
    Show(view_get_1, signDay < 14);
    Show(view_get_2, signDay >= 14 && signDay < 24);
    Show(view_get_3, signDay >= 24);
    updateUI();
    // Opening an already open calendar must not register a second back-key action.
    if (!backKeyPushed_) {
        Ref<SignManager> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (SignManager* m = self.get()) {
                // Cleared before closing, so click_closeSign doesn't call RemoveDirections from
                // within the back key's own callback.
                m->backKeyPushed_ = false;
                m->click_closeSign(false);
            }
        }, this);
        backKeyPushed_ = true;
    }
    GameAnalytics::Get().DesignEvent("Main_sign");
}

void SignManager::click_closeSign(bool isClick) {
    // Read before the window is hidden, since Open would be false afterwards. Closing a calendar
    // that is already closed then reports nothing to the chain.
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

// Call only after the tile has been credited: this moves signDay to the next tile, and the save
// below must include the goods.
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
    // Due also proves that signDay is below 30, which makes the index below valid. A plain claim
    // is refused during an advert because it would take the very tile the double was asked for.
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
    // The callback only releases the buttons, whatever its argument says; payment comes through
    // WatchedSignedDoubleAD.
    ads->PlaySignInAd([self](bool) {
        if (SignManager* m = self.get()) {
            m->advertPlaying_ = false;
            m->updateUI();
        }
    });
    // The tile asked for, once, even when the reward arrives after the day has turned or the
    // menu was rebuilt.
    const int askedTile = signDay, askedDay = Today();
    UIActions::WatchedSignedDoubleAD = [askedTile, askedDay](int) { payDoubleRwd(askedTile, askedDay); };
}

void SignManager::payDoubleRwd(int askedTile, int askedDay) {
    loadSign();
    // This also makes payment happen once: the first call moves signDay past askedTile, so a
    // repeated reward for the same tile stops here.
    if (signDay != askedTile || askedTile >= kDays) {
        Log::Warning("sign-in calendar: the doubled tile was taken meanwhile; nothing paid twice");
        return;
    }
    SignManager* m = live.get();
    // Either branch credits the tile exactly once; a live window merely adds the flying icons and
    // the sound.
    SignControl* tile = m ? m->signList[size_t(askedTile)].get() : nullptr;
    if (tile) tile->getReward(2);
    else SignControl::Credit(askedTile, 2);
    signDay = askedTile + 1;
    // A reward that arrives on a later day counts for the day it was asked on: today stays open.
    if (askedDay >= Today()) isTodaySign = 1;
    PlayerPrefs::SetInt(kSignDayKey, signDay);
    PlayerPrefs::SetInt(kTodayKey, isTodaySign);
    if (GameContext* gc = GameContext::Instance()) gc->SaveAll();
    if (m) m->updateUI();
    MenuServices::Get().RefreshUserInfo();
    GameAnalytics::Get().DesignEvent("Reward1finish");
    GameAnalytics::Get().DesignEvent("Sign_reward");
}

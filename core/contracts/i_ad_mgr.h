#pragma once
// The advert manager's operations, as the rest of the game sees them. The store makes the
// manager; the unit ids are settings every advert caller shares. What a rewarded advert pays
// is the store's business: a caller asks whether its placement is ready and plays it, and the
// store pays once, saved in the same step, when that advert's reward arrives.
//
// Every Play of a rewarded placement takes an optional `done`, run exactly once: true right
// after the placement was paid, false when the advert could not be shown, was left early or
// never answered. It is the caller's own notice (hold the caller by a weak reference in it);
// the payment itself never depends on it. Without an advert manager done(false) comes at once.
#include <functional>
#include <string>

#include "core/time/game_time.h"

namespace qv {
class GameObject;
}

// The placement that asked for a rewarded advert; the names are sent to analytics.
enum class RewardType {
    Resurrection = 0,
    Gold = 1,
    Star = 2,
    Energy = 3,
    GreenStone = 4,
    YellowStone = 5,
    PurpleStone = 6,
    DailyGold = 7,
    SignIn = 8,
    Skill = 9,
    Potion = 10,
    Skill_Ads = 11,
};
const char* RewardTypeName(RewardType t);

// The advert requested last that was accepted for showing; 0 after a refused play. Shared by
// every kind of slot.
struct AdRewardSlots {
    static inline long requestedAdvert = 0;
};

// A one-shot action that a window parks for the reward of the advert it has just played. The
// slot remembers which advert that was: the reward of that advert runs it once and empties it;
// the reward of any other advert (an earlier one arriving late, say) never runs it, and a
// refused play parks nothing that could run.
template <class... A> class AdRewardSlot {
public:
    AdRewardSlot& operator=(std::function<void(A...)> action) {
        action_ = std::move(action);
        advert_ = action_ ? RequestedAdvert() : 0;
        return *this;
    }
    AdRewardSlot& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    explicit operator bool() const { return bool(action_); }
    void Clear() {
        action_ = nullptr;
        advert_ = 0;
    }
    // Runs the action when it was parked for this advert; the slot is empty afterwards either
    // way when it was. True when it ran.
    bool RunFor(long advert, A... args) {
        if (!action_ || advert == 0 || advert != advert_) return false;
        std::function<void(A...)> once = std::move(action_);
        Clear();
        once(args...);
        return true;
    }
    static long& RequestedAdvert() { return AdRewardSlots::requestedAdvert; }

private:
    std::function<void(A...)> action_;
    long advert_ = 0;
};

// The slots a window parks its reward action in, right after it played its advert.
struct UIActions {
    static inline AdRewardSlot<> WatchedGetStaminaAD;      // the stamina advert button
    static inline AdRewardSlot<> CloseADButton;            // the gold, star and stone advert buttons
    static inline AdRewardSlot<> WatchedDailyCoinAD;       // the store's free gold and diamond tiles
    static inline AdRewardSlot<int> WatchedSignedDoubleAD;  // the sign-in windows: the day's reward id
    // The tutorial's typewriter: run when its text has printed (no advert).
    static inline std::function<void()> PrintingFinished;

    // Empties the advert slots (a new advert was accepted, or a test starts clean).
    static void ClearAdvertSlots() {
        WatchedGetStaminaAD.Clear();
        CloseADButton.Clear();
        WatchedDailyCoinAD.Clear();
        WatchedSignedDoubleAD.Clear();
    }
};

class IAdMgr {
public:
    using Done = std::function<void(bool rewarded)>;

    virtual ~IAdMgr() = default;

    // Readiness of each placement: the remote switch, a loaded advert and the placement's rule.
    virtual bool IsSkillAdReady() { return false; }
    virtual bool IsRewardBasedVideoLoaded() = 0;  // a rewarded advert is loaded; nothing else
    virtual bool IsStaminaAdReady() { return false; }
    virtual bool IsGoldAdReady() { return false; }
    virtual bool IsReviveAdReady() { return false; }
    virtual bool IsStarAdReady() { return false; }
    virtual bool IsStoneAdReady() { return false; }
    virtual bool IsDailyGoldAdReady() { return false; }
    virtual bool IsSignInAdReady() { return false; }
    virtual bool IsPotionAdReady() { return false; }
    // An interstitial may be shown now: the pacing rule, a loaded one, adverts not removed.
    virtual bool IsInterstitialAdAvailable() { return false; }
    // Shows the interstitial; callers test IsInterstitialAdAvailable first.
    virtual void PlayInterstitialAd() {}

    // The rewarded placements.
    virtual void PlaySkillAd(Done done = {}) { Refuse(done); }
    virtual void PlayGetFreeSkill_Ads(Done done = {}) { Refuse(done); }
    virtual void PlayGainStaminaAd(Done done = {}) { Refuse(done); }
    virtual void PlayGainGoldAd(Done done = {}) { Refuse(done); }
    virtual void PlayGainStarAd(Done done = {}) { Refuse(done); }
    virtual void PlayReviveAd(Done done = {}) { Refuse(done); }
    virtual void SubscribeReviveAd(Done done = {}) { PlayReviveAd(std::move(done)); }
    virtual void PlaySoneAd(RewardType stoneType, Done done = {}) { Refuse(done); }
    virtual void PlayDailyGoldAd(Done done = {}) { Refuse(done); }
    virtual void PlaySignInAd(Done done = {}) { Refuse(done); }
    virtual void PlayPotionAd(Done done = {}) { Refuse(done); }

    // What is left of the stone advert's cool-down (positive while it cools down).
    virtual TimeSpan GetStoneTimeSpan() { return {}; }
    // The win panel's gold advert amount: the chapter's advert gold.
    virtual int GetADGoldAmount() { return 0; }
    // An advert covers the screen now.
    virtual bool AdvertShowing() { return false; }

    // The rewarded and interstitial unit ids ("advert.rewarded_unit",
    // "advert.interstitial_unit"); empty when the settings have none.
    static std::string RewardedUnitId();
    static std::string InterstitialUnitId();

private:
    static void Refuse(const Done& done) {
        if (done) done(false);
    }
};

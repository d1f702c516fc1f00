#pragma once
// The advert mediation service: one rewarded and one interstitial unit, each initialised,
// requested, tested for readiness and shown by unit id. Its events reach the callbacks
// between frames (the HostMessages phase), in the order the service raised them; a unit is
// ready exactly when its loaded event was delivered and it has not been shown since.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

enum class AdEventKind {
    SdkInitialized,
    InterstitialLoaded,
    InterstitialFailed,
    InterstitialDismissed,
    RewardedLoaded,
    RewardedFailed,      // the request found no advert
    RewardedPlayFailed,  // shown while not loaded
    RewardedExpired,
    RewardedReward,
    RewardedClosed,
    Impression,
};

struct AdEvent {
    AdEvent() = default;
    AdEvent(AdEventKind k, std::string unit, int error = 0) : kind(k), adUnitId(std::move(unit)), errorCode(error) {}

    AdEventKind kind = AdEventKind::SdkInitialized;
    std::string adUnitId;
    int errorCode = 0;           // failures
    std::string label;           // reward
    float amount = 0;            // reward
    std::string impressionJson;  // impression
};

struct AdCallbacks {
    std::function<void(const std::string& adUnitId)> onSdkInitialized;
    std::function<void(const std::string& adUnitId)> onInterstitialLoaded;
    std::function<void(const std::string& adUnitId, int errorCode)> onInterstitialFailed;
    std::function<void(const std::string& adUnitId)> onInterstitialDismissed;
    std::function<void(const std::string& adUnitId)> onRewardedLoaded;
    std::function<void(const std::string& adUnitId, int errorCode)> onRewardedFailed;
    std::function<void(const std::string& adUnitId, int errorCode)> onRewardedPlayFailed;
    std::function<void(const std::string& adUnitId)> onRewardedExpired;
    std::function<void(const std::string& adUnitId, const std::string& label, float amount)> onRewardedReward;
    std::function<void(const std::string& adUnitId)> onRewardedClosed;
    std::function<void(const std::string& adUnitId, const std::string& impressionJson)> onImpression;
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& adUnitId) = 0;
    virtual void LoadInterstitialAdapters(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadRewardedAdapters(const std::vector<std::string>& adUnitIds) = 0;
    virtual void RequestInterstitial(const std::string& adUnitId) = 0;
    virtual void RequestRewarded(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual bool HasRewardedLoaded(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;

    // An advert covers the screen (the renderer draws its panel).
    virtual bool AdvertShowing() const { return false; }
    // The player leaves the advert early (back key, close button): no reward.
    virtual void Close() {}

    // Set by the game; read when an event is delivered.
    AdCallbacks callbacks;

    // The service in use; the desktop one until Set. Set(nullptr) gives a fresh desktop one.
    static AdService& Get();
    static void Set(std::unique_ptr<AdService> service);

protected:
    AdService() = default;
    // Queues the event for the next frame, or for `frame`.
    void Raise(const AdEvent& e, int frame = -1);
    // Queues a step of this service; it is skipped when the service is gone by then.
    void Later(std::function<void()> fn, int frame = -1);
    // Calls the matching callback now.
    void Dispatch(const AdEvent& e);

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

const char* AdEventName(AdEventKind k);

}  // namespace qv

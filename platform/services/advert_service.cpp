/*
 * Holds the one advert service in use and carries its events to the game's callbacks. A service
 * calls Raise, which goes through Later into the HostMessages queue; when the message runs,
 * Dispatch picks the callback for the event's kind. Replacing the service destroys the old one,
 * and its queued steps then do nothing.
 */
#include "platform/services/advert_service.h"

#include "platform/host/host_messages.h"
#include "platform/services/desktop_advert_service.h"

namespace qv {
namespace {
// A local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::unique_ptr<AdService>& Current() {
    static std::unique_ptr<AdService> s;
    return s;
}
}  // namespace

AdService& AdService::Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<DesktopAdService>();
    return *s;
}
// The old service is destroyed here, so references from an earlier Get become invalid. Callbacks
// belong to the service object and are not carried over to the new one.
void AdService::Set(std::unique_ptr<AdService> service) {
    Current() = service ? std::move(service) : std::make_unique<DesktopAdService>();
}

void AdService::Later(std::function<void()> fn, int frame) {
    // A weak pointer watches the service without keeping it alive. It expires with the service, so
    // fn, which may hold this, is then not called.
    std::weak_ptr<int> alive = alive_;
    auto step = [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    };
    if (frame < 0) HostMessages::Post(std::move(step));
    else HostMessages::PostAt(frame, std::move(step));
}

void AdService::Raise(const AdEvent& e, int frame) {
    // The event is copied, so the caller's may be a temporary. Callbacks are looked up on
    // delivery: one set after Raise but before then is still called.
    Later([this, e] { Dispatch(e); }, frame);
}

void AdService::Dispatch(const AdEvent& e) {
    const AdCallbacks& c = callbacks;
    // An event whose callback is empty is dropped. A new kind needs a case here and in
    // AdEventName.
    switch (e.kind) {
        case AdEventKind::SdkInitialized: if (c.onSdkInitialized) c.onSdkInitialized(e.adUnitId); break;
        case AdEventKind::InterstitialLoaded: if (c.onInterstitialLoaded) c.onInterstitialLoaded(e.adUnitId); break;
        case AdEventKind::InterstitialFailed:
            if (c.onInterstitialFailed) c.onInterstitialFailed(e.adUnitId, e.errorCode);
            break;
        case AdEventKind::InterstitialDismissed:
            if (c.onInterstitialDismissed) c.onInterstitialDismissed(e.adUnitId);
            break;
        case AdEventKind::RewardedLoaded: if (c.onRewardedLoaded) c.onRewardedLoaded(e.adUnitId); break;
        case AdEventKind::RewardedFailed: if (c.onRewardedFailed) c.onRewardedFailed(e.adUnitId, e.errorCode); break;
        case AdEventKind::RewardedPlayFailed:
            if (c.onRewardedPlayFailed) c.onRewardedPlayFailed(e.adUnitId, e.errorCode);
            break;
        case AdEventKind::RewardedExpired: if (c.onRewardedExpired) c.onRewardedExpired(e.adUnitId); break;
        case AdEventKind::RewardedReward:
            if (c.onRewardedReward) c.onRewardedReward(e.adUnitId, e.label, e.amount);
            break;
        case AdEventKind::RewardedClosed: if (c.onRewardedClosed) c.onRewardedClosed(e.adUnitId); break;
        case AdEventKind::Impression: if (c.onImpression) c.onImpression(e.adUnitId, e.impressionJson); break;
    }
}

const char* AdEventName(AdEventKind k) {
    switch (k) {
        case AdEventKind::SdkInitialized: return "SdkInitialized";
        case AdEventKind::InterstitialLoaded: return "InterstitialLoaded";
        case AdEventKind::InterstitialFailed: return "InterstitialFailed";
        case AdEventKind::InterstitialDismissed: return "InterstitialDismissed";
        case AdEventKind::RewardedLoaded: return "RewardedLoaded";
        case AdEventKind::RewardedFailed: return "RewardedFailed";
        case AdEventKind::RewardedPlayFailed: return "RewardedPlayFailed";
        case AdEventKind::RewardedExpired: return "RewardedExpired";
        case AdEventKind::RewardedReward: return "RewardedReward";
        case AdEventKind::RewardedClosed: return "RewardedClosed";
        case AdEventKind::Impression: return "Impression";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace qv

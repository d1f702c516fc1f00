/*
 * Plays adverts on a timer and reports their progress as events. A request puts the unit in a
 * loaded set, a show takes it out again and starts the countdown, and a frame hook counts down
 * until Finish raises the closing events. One advert at a time can be on screen for each service,
 * whichever its format. The live services form a linked list, so that a single hook can tick them
 * all.
 */
#include "platform/services/desktop_advert_service.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/host/host_messages.h"

namespace qv {
namespace {
constexpr int kErrorNoFill = 3;  // shown while nothing is loaded
constexpr int kErrorBusy = 4;    // shown while another advert is on screen

// A plain pointer, not a container: services destroyed at exit must not touch a static
// that may already be gone.
DesktopAdService* g_live = nullptr;
bool g_hooked = false;
}  // namespace

// A length of zero or less falls back to 3 seconds.
DesktopAdService::DesktopAdService(double advertSeconds) : seconds_(advertSeconds > 0 ? advertSeconds : 3.0) {
    HostMessages::Install();
    // The hook is added once per process and stays after the services are gone; it then walks an
    // empty list.
    if (!g_hooked) {
        g_hooked = true;
        // Before the messages of the frame, so an advert's end is delivered in the same phase.
        Engine::AddHook(FramePhase::HostMessages, [] { TickAll(); }, -10);
    }
    next_ = g_live;
    g_live = this;
}

DesktopAdService::~DesktopAdService() {
    // The walk holds the address of each link rather than the node, so removing the head of the
    // list needs no special case.
    for (DesktopAdService** p = &g_live; *p; p = &(*p)->next_)
        if (*p == this) {
            *p = next_;
            break;
        }
}

void DesktopAdService::TickAll() {
    for (DesktopAdService* s = g_live; s; s = s->next_) s->Tick();
}

void DesktopAdService::Initialize(const std::string& adUnitId) {
    Log::Info("advert: desktop stand-in initialised for unit " + adUnitId);
    Raise({AdEventKind::SdkInitialized, adUnitId});
}
void DesktopAdService::LoadInterstitialAdapters(const std::vector<std::string>&) {}
void DesktopAdService::LoadRewardedAdapters(const std::vector<std::string>&) {}

void DesktopAdService::RequestInterstitial(const std::string& adUnitId) {
    // The unit becomes ready only when this deferred step runs, so IsInterstitialReady is still
    // false straight after a first request. It enters the set before the event is dispatched, so a
    // handler of the event can show it at once.
    Later([this, adUnitId] {
        interstitialReady_.insert(adUnitId);
        Dispatch({AdEventKind::InterstitialLoaded, adUnitId});
    });
}
void DesktopAdService::RequestRewarded(const std::string& adUnitId) {
    Later([this, adUnitId] {
        rewardedLoaded_.insert(adUnitId);
        Dispatch({AdEventKind::RewardedLoaded, adUnitId});
    });
}
bool DesktopAdService::IsInterstitialReady(const std::string& adUnitId) const {
    return interstitialReady_.count(adUnitId) > 0;
}
bool DesktopAdService::HasRewardedLoaded(const std::string& adUnitId) const {
    return rewardedLoaded_.count(adUnitId) > 0;
}

void DesktopAdService::ShowInterstitial(const std::string& adUnitId) {
    // The order of the tests matters: while another advert is up, the erase is skipped and the
    // loaded unit is kept for later. Otherwise the erase both checks for the unit and uses it up,
    // so each show needs its own request. After one request, a first show starts, a second during
    // it fails with 4, and a third after it ends fails with 3.
    if (showing_ != Format::None || !interstitialReady_.erase(adUnitId)) {
        Log::Warning("advert: interstitial " + adUnitId + " not shown: " +
                     (showing_ != Format::None ? "another advert is on screen" : "none loaded"));
        Raise({AdEventKind::InterstitialFailed, adUnitId, showing_ != Format::None ? kErrorBusy : kErrorNoFill});
        return;
    }
    Start(Format::Interstitial, adUnitId);
}

void DesktopAdService::ShowRewarded(const std::string& adUnitId) {
    if (showing_ != Format::None || !rewardedLoaded_.erase(adUnitId)) {
        Log::Warning("advert: rewarded " + adUnitId + " not shown: " +
                     (showing_ != Format::None ? "another advert is on screen" : "none loaded"));
        Raise({AdEventKind::RewardedPlayFailed, adUnitId, showing_ != Format::None ? kErrorBusy : kErrorNoFill});
        return;
    }
    Start(Format::Rewarded, adUnitId);
}

void DesktopAdService::Start(Format f, const std::string& adUnitId) {
    showing_ = f;
    unit_ = adUnitId;
    remaining_ = seconds_;
    const char* format = f == Format::Rewarded ? "rewarded" : "interstitial";
    Log::Info(std::string("advert: ") + format + " " + adUnitId + " on screen for " + std::to_string(seconds_) + " s");
    nlohmann::json impression{{"adUnitId", adUnitId}, {"adUnitFormat", format},   {"networkName", "desktop"},
                              {"publisherRevenue", 0.0}, {"currency", "USD"}, {"precision", "estimated"}};
    // The impression is raised at the start, so an advert closed early has reported one too.
    AdEvent e{AdEventKind::Impression, adUnitId};
    e.impressionJson = impression.dump();
    Raise(e);
}

void DesktopAdService::Close() {
    if (showing_ == Format::None) return;
    // Without a tick there is no frame to name, so -1 leaves the events to the next frame.
    Finish(false, -1);
}

void DesktopAdService::Tick() {
    if (showing_ == Format::None) return;
    remaining_ -= Time::unscaledDeltaTime;
    // The small tolerance absorbs rounding: in doubles, 1.0 less ten steps of 0.1 leaves about
    // 1.4e-16, which would otherwise cost an extra frame.
    if (remaining_ <= 1e-9) Finish(true, Time::frameCount);
}

void DesktopAdService::Finish(bool ranToEnd, int frame) {
    // Format and unit are copied because the state is reset before the events are raised; by then
    // the service already accepts another show.
    const Format f = showing_;
    const std::string unit = unit_;
    showing_ = Format::None;
    unit_.clear();
    remaining_ = 0;
    if (f == Format::Rewarded) {
        if (ranToEnd) {
            Log::Info("advert: rewarded " + unit + " ran to its end; reward paid");
            AdEvent reward{AdEventKind::RewardedReward, unit};
            reward.label = "reward";
            reward.amount = 1;
            // The reward goes out before the closed event, so a listener knows whether it was
            // earned when the close arrives.
            Raise(reward, frame);
        } else {
            Log::Info("advert: rewarded " + unit + " closed before its end; no reward");
        }
        Raise({AdEventKind::RewardedClosed, unit}, frame);
    } else {
        Log::Info("advert: interstitial " + unit + (ranToEnd ? " ran to its end" : " closed"));
        Raise({AdEventKind::InterstitialDismissed, unit}, frame);
    }
}

}  // namespace qv

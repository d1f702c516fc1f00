#include "battle/potions/potion_advert.h"

#include <memory>

#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "platform/services/advert_service.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/services/fire_base_remote_config.h"

using namespace qv;

namespace {

// The callbacks the service had before we listened; put back when the advert is over.
struct Listening {
    AdCallbacks previous;
    bool active = false;
};
Listening& State() {
    static Listening s;
    return s;
}

void Restore() {
    Listening& s = State();
    if (!s.active) return;
    s.active = false;
    AdService::Get().callbacks = s.previous;
}
}  // namespace

bool PotionAdvert::IsReady() {
    GameContext* ctx = GameContext::instance.get();
    if (!ctx) return false;
    // The switch defaults to on; it counts only once the remote settings know it.
    if (FireBaseRemoteConfig* rc = ctx->remoteConfig.get()) {
        if (!rc->Is_potion_ad_enable()) {
            Log::Info("remote config disabled potion ad");
            return false;
        }
    }
    return ctx->admgr && ctx->admgr->IsRewardBasedVideoLoaded();
}

bool PotionAdvert::Showing() { return AdService::Get().AdvertShowing(); }

void PotionAdvert::StopListening() { Restore(); }

void PotionAdvert::Play(std::function<void()> onRewarded, std::function<void()> onClosed,
                        std::function<void()> onFailed) {
    const std::string unit = IAdMgr::RewardedUnitId();
    if (unit.empty()) {
        Log::Error("potion advert: no rewarded unit id");
        if (onFailed) onFailed();
        return;
    }
    Restore();
    AdService& service = AdService::Get();
    Listening& s = State();
    s.previous = service.callbacks;
    s.active = true;
    // Our part of each wrapper runs for this advert only; the wrappers themselves stay until
    // the next advert or StopListening puts the old callbacks back (never from inside one).
    auto live = std::make_shared<bool>(true);
    AdCallbacks prev = s.previous;
    AdCallbacks mine = prev;
    mine.onRewardedReward = [prev, live, onRewarded](const std::string& id, const std::string& label, float amount) {
        if (prev.onRewardedReward) prev.onRewardedReward(id, label, amount);
        if (*live && onRewarded) onRewarded();
    };
    mine.onRewardedClosed = [prev, live, onClosed](const std::string& id) {
        if (prev.onRewardedClosed) prev.onRewardedClosed(id);
        if (!*live) return;
        *live = false;
        if (onClosed) onClosed();
    };
    mine.onRewardedPlayFailed = [prev, live, onFailed](const std::string& id, int code) {
        if (prev.onRewardedPlayFailed) prev.onRewardedPlayFailed(id, code);
        if (!*live) return;
        *live = false;
        Log::Warning("potion advert could not be shown (error " + std::to_string(code) + ")");
        if (onFailed) onFailed();
    };
    service.callbacks = mine;
    service.ShowRewarded(unit);
}

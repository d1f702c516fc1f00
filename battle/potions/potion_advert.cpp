/*
 * Forwards a potion advert request to the context's manager and brings the answer back to the
 * latest asker only. Each Play makes its own shared flag, held both by Listening and by the
 * pending answer; StopListening, or a newer Play, sets it to false and so silences the older
 * request without the manager knowing.
 */
#include "battle/potions/potion_advert.h"

#include <memory>

#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "platform/engine/log.h"

namespace {
IAdMgr* Ads() {
    GameContext* ctx = GameContext::instance.get();
    return ctx ? ctx->admgr : nullptr;
}
// The advert asked for last; dropping it makes its outcome go unheard.
std::shared_ptr<bool>& Listening() {
    static std::shared_ptr<bool> live;
    return live;
}
}  // namespace

bool PotionAdvert::IsReady() {
    IAdMgr* ads = Ads();
    return ads && ads->IsPotionAdReady();
}

bool PotionAdvert::Showing() {
    IAdMgr* ads = Ads();
    return ads && ads->AdvertShowing();
}

void PotionAdvert::StopListening() {
    if (auto& live = Listening()) *live = false;
    Listening().reset();
}

void PotionAdvert::Play(std::function<void()> onRewarded, std::function<void()> onClosed,
                        std::function<void()> onFailed) {
    // Retires the previous request even if this one then fails for want of a manager.
    StopListening();
    IAdMgr* ads = Ads();
    if (!ads) {
        qv::Log::Error("potion advert: no advert manager");
        if (onFailed) onFailed();
        return;
    }
    auto live = std::make_shared<bool>(true);
    Listening() = live;
    // The manager answers once: paid, or not (refused, left early, never answered).
    ads->PlayPotionAd([live, onRewarded, onClosed](bool rewarded) {
        // False means the request was dropped or already answered, so a repeated answer does
        // nothing.
        if (!*live) return;
        *live = false;
        if (rewarded) {
            if (onRewarded) onRewarded();
        } else if (onClosed) {
            onClosed();
        }
    });
}

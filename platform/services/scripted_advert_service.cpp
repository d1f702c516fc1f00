/*
 * Records advert calls as "Method:unit" strings and plays back events chosen by the test. Shows
 * and closes only flip the showing flag; events come solely from Fire and FireAt.
 */
#include "platform/services/scripted_advert_service.h"

namespace qv {

void ScriptedAdService::LoadInterstitialAdapters(const std::vector<std::string>& ids) {
    // One record per unit, so an empty list leaves no trace.
    for (const auto& id : ids) Record("LoadInterstitialAdapters", id);
}
void ScriptedAdService::LoadRewardedAdapters(const std::vector<std::string>& ids) {
    for (const auto& id : ids) Record("LoadRewardedAdapters", id);
}
void ScriptedAdService::ShowInterstitial(const std::string& adUnitId) {
    Record("ShowInterstitial", adUnitId);
    // Readiness is not checked, and no event follows by itself.
    showing = true;
}
void ScriptedAdService::ShowRewarded(const std::string& adUnitId) {
    Record("ShowRewarded", adUnitId);
    showing = true;
}
void ScriptedAdService::Close() {
    Record("Close", "");
    showing = false;
}

void ScriptedAdService::FireAt(int frame, const AdEvent& e) {
    Later(
        [this, e] {
            // Cleared before the dispatch, so handlers already see AdvertShowing as false.
            if (e.kind == AdEventKind::RewardedClosed || e.kind == AdEventKind::InterstitialDismissed) showing = false;
            Dispatch(e);
        },
        frame);
}

int ScriptedAdService::Count(const std::string& method) const {
    int n = 0;
    // The colon makes the match cover the whole method name: "Show" does not count
    // "ShowRewarded:".
    const std::string prefix = method + ":";
    for (const auto& c : calls_)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void ScriptedAdService::Record(const std::string& method, const std::string& arg) {
    calls_.push_back(method + ":" + arg);
}

}  // namespace qv

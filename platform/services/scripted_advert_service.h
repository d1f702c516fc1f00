#pragma once
// Adverts for tests: records every call, reports readiness as the test sets it, and raises
// the events the test asks for, at the next frame or at a chosen one.
#include <string>
#include <vector>

#include "platform/services/advert_service.h"

namespace qv {

class ScriptedAdService : public AdService {
public:
    void Initialize(const std::string& adUnitId) override { Record("Initialize", adUnitId); }
    void LoadInterstitialAdapters(const std::vector<std::string>& ids) override;
    void LoadRewardedAdapters(const std::vector<std::string>& ids) override;
    void RequestInterstitial(const std::string& adUnitId) override { Record("RequestInterstitial", adUnitId); }
    void RequestRewarded(const std::string& adUnitId) override { Record("RequestRewarded", adUnitId); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    bool HasRewardedLoaded(const std::string&) const override { return rewardedLoaded; }
    void ShowInterstitial(const std::string& adUnitId) override;
    void ShowRewarded(const std::string& adUnitId) override;
    bool AdvertShowing() const override { return showing; }
    void Close() override;

    // Readiness of every unit, as the test wants it.
    bool rewardedLoaded = false;
    bool interstitialReady = false;
    bool showing = false;  // set by a show, cleared by Close and by Fire of a close or dismiss

    void Fire(const AdEvent& e) { FireAt(-1, e); }
    void FireAt(int frame, const AdEvent& e);

    // "Method:unit" for each call, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    int Count(const std::string& method) const;

private:
    void Record(const std::string& method, const std::string& arg);
    std::vector<std::string> calls_;
};

}  // namespace qv

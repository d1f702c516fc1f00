#pragma once
// Adverts on the desktop: every request loads at once (the loaded event comes next frame);
// showing one covers the window for a few seconds of unscaled time. A rewarded advert that
// runs to its end pays its reward and closes; one closed earlier (Close, the back key)
// closes without reward. An interstitial is dismissed at its end or when closed.
#include <set>
#include <string>

#include "platform/services/advert_service.h"

namespace qv {

class DesktopAdService : public AdService {
public:
    enum class Format { None, Interstitial, Rewarded };

    explicit DesktopAdService(double advertSeconds = 3.0);
    ~DesktopAdService() override;

    void Initialize(const std::string& adUnitId) override;
    void LoadInterstitialAdapters(const std::vector<std::string>& adUnitIds) override;
    void LoadRewardedAdapters(const std::vector<std::string>& adUnitIds) override;
    void RequestInterstitial(const std::string& adUnitId) override;
    void RequestRewarded(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    bool HasRewardedLoaded(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void ShowRewarded(const std::string& adUnitId) override;

    bool AdvertShowing() const override { return showing_ != Format::None; }
    void Close() override;

    Format showingFormat() const { return showing_; }
    const std::string& showingUnit() const { return unit_; }
    // Unscaled seconds left of the advert on screen.
    double remaining() const { return remaining_; }

private:
    static void TickAll();
    void Tick();
    void Start(Format f, const std::string& adUnitId);
    void Finish(bool ranToEnd, int frame);

    double seconds_;
    DesktopAdService* next_ = nullptr;  // the live desktop services, ticked by one frame hook
    std::set<std::string> interstitialReady_, rewardedLoaded_;
    Format showing_ = Format::None;
    std::string unit_;
    double remaining_ = 0;
};

}  // namespace qv

/*
 * Answers the core's StoreServices interface by forwarding each call to the store class that does
 * the work, so core code needs only the interface. The catalogue, panels and icon are looked up
 * anew on each call and may be absent, in which case the call does nothing or only logs.
 * InstallStoreServices registers the one instance and has to run before the core can reach the
 * store through it.
 */
#include "store/store_services_impl.h"

#include "core/context/game_context.h"
#include "core/contracts/store_services.h"
#include "core/services/fire_base_log.h"
#include "core/util/ui_helpers.h"
#include "platform/engine/game_object.h"
#include "store/ads/ad_mgr.h"
#include "store/ads/android_ad_mob_mgr.h"
#include "store/get_piggy_panel.h"
#include "store/piggy_bank_icon.h"
#include "store/piggy_panel.h"
#include "store/player_purchase.h"
#include "store/services/facebook_utils.h"
#include "store/store_config.h"
#include "store/subscription_mgr.h"

namespace {
class GameStoreServices : public StoreServices {
public:
    IAdMgr* AddAdvertManager(qv::GameObject* contextObject) override {
        // Adds a new component on each call with an object; a null object gives null.
        return contextObject ? contextObject->AddComponent<AndroidAdMobMgr>() : nullptr;
    }
    void InitStore() override {
        GameContext* gc = GameContext::instance.get();
        // Taken from the context's storeConfig object here, whereas the host callbacks below go
        // through StoreConfig::Get.
        StoreConfig* catalogue = gc && gc->storeConfig ? gc->storeConfig->GetComponent<StoreConfig>() : nullptr;
        // Runs before billing starts, and also when there is no catalogue, so the stored
        // subscription end does not depend on one.
        SubscriptionMgr::CheckStoredEnd();
        if (catalogue) catalogue->InitStore();
        else qv::Log::Warning("GameContext: no store catalogue set; billing not started");
    }
    void OnBuyComplete(const std::string& resultJson) override {
        // The granted goods returned by the catalogue are dropped here; the page learns of them
        // through StoreConfig::onGranted.
        if (StoreConfig* catalogue = StoreConfig::Get()) catalogue->OnBuyComplete(resultJson);
        else qv::Log::Error("purchase result with no store catalogue: nothing granted");
    }
    void OnTransactionsUpdated(const std::string& text) override {
        if (StoreConfig* catalogue = StoreConfig::Get()) catalogue->OnTransactionsUpdated(text);
    }
    void OnSubscriptionEnded(const std::string& why) override { SubscriptionMgr::EndSubscription(why); }
    void ResetStoneRecord() override { AdMgr::ResetStoneRecord(); }

    bool IsCheckFollowSucceed() override { return FacebookUtils::IsCheckFollowSucceed(); }
    void OnFacebookRewarded(int gold) override {
        // The follow and login rewards share one payout call and differ only in the reason passed
        // along.
        FacebookUtils::OnFacebookRewarded(gold, FireBaseLog::REASON_SOCIAL_FOLLOW);
    }
    void OnSocialLoginRewarded(int gold) override {
        FacebookUtils::OnFacebookRewarded(gold, FireBaseLog::REASON_SOCIAL_LOGIN);
    }
    void TerminateFacebookFollowCheck() override { FacebookUtils::TerminateFacebookFollowCheck(); }

    bool PurchaseCheck(int price, std::function<void()> deliver, std::function<void()> goStoreExtra,
                       std::function<void()> extra) override {
        GameContext* gc = GameContext::instance.get();
        // Without a context there is no diamond balance to test, so the answer is false and none
        // of the three callbacks is passed on.
        if (!gc) return false;
        return PlayerPurchase::purchaseCheck(gc->userProfiles.diamond, price, deliver, goStoreExtra, extra);
    }

    float PiggyMaxValue() override { return PiggyPanel::maxValue; }
    void ShowPiggyPanel() override {
        // This panel is reached through its own Instance, while the one below is searched for in
        // the scene.
        if (PiggyPanel* panel = PiggyPanel::Instance.get()) panel->Show();
    }
    void ShowGetPiggyPanel() override {
        if (GetPiggyPanel* get = UIHelpers::FindObjectInScene<GetPiggyPanel>()) get->Show();
    }
    void ShowPiggyBankIcon(qv::GameObject* icon) override {
        if (PiggyBankIcon* i = icon ? icon->GetComponent<PiggyBankIcon>() : nullptr) i->Show();
    }
};
}  // namespace

void InstallStoreServices() {
    // A function-local static, so the registered address stays valid after this returns, and a
    // second call registers the same object again.
    static GameStoreServices store;
    StoreServices::Register(&store);
}

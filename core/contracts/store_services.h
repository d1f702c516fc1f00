#pragma once
// What the core, the battle and the level screens ask of the store, the adverts and the
// social services. The store registers its implementation when the game starts;
// unregistered, every call logs once and does nothing (no adverts, no billing, no piggy
// bank).
#include <functional>
#include <string>

namespace qv {
class GameObject;
}
class IAdMgr;

class StoreServices {
public:
    virtual ~StoreServices() = default;

    // The advert manager, made as a component of the context's object; null when none.
    virtual IAdMgr* AddAdvertManager(qv::GameObject* contextObject) { return nullptr; }
    // Starts billing; prices then arrive as host messages.
    virtual void InitStore() {}
    // The host's purchase result (JSON) and transaction update, as they reach the context.
    virtual void OnBuyComplete(const std::string& resultJson) {}
    virtual void OnTransactionsUpdated(const std::string& text) {}
    // The host's word that the VIP subscription expired or was cancelled.
    virtual void OnSubscriptionEnded(const std::string& why) {}
    // The day's stone-advert count back to 0.
    virtual void ResetStoneRecord() {}

    // The social page's follow reward: more than 3 s since the page was opened and the check
    // not ended; paying it (credited with the caller's flag, saved, shown); ending the check.
    virtual bool IsCheckFollowSucceed() { return false; }
    virtual void OnFacebookRewarded(int gold) {}
    virtual void TerminateFacebookFollowCheck() {}
    // The first social login's reward: credited, saved and shown like the follow reward.
    virtual void OnSocialLoginRewarded(int gold) {}

    // The piggy bank: its cap, its panel (when the scene has one), the obtain-piggy panel and
    // the icon of an end panel.
    virtual float PiggyMaxValue() { return 100; }
    virtual void ShowPiggyPanel() {}
    virtual void ShowGetPiggyPanel() {}
    virtual void ShowPiggyBankIcon(qv::GameObject* icon) {}

    // A diamond purchase. With fewer diamonds than price: goStoreExtra runs (when given), the
    // player is sent to the diamond store and nothing is spent (false). Otherwise extra runs
    // (when given), the price is taken, deliver runs and everything is saved in that one
    // step (true). Unregistered, nothing is sold.
    virtual bool PurchaseCheck(int price, std::function<void()> deliver, std::function<void()> goStoreExtra = {},
                               std::function<void()> extra = {}) {
        return false;
    }

    static StoreServices& Get();
    // Returns the one registered before (null unregisters).
    static StoreServices* Register(StoreServices* store);
    static bool Registered();
};

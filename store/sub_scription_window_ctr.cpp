/*
 * Switches one window between the subscription plans and the subscriber view. Opening fills the
 * price labels, lets ShowBtn pick the view from the subscription state, then registers the back
 * key and shows the object; closing hides it and takes the entry away. Refresh reaches the window
 * through the shared instance and picks the view again.
 */
#include "store/sub_scription_window_ctr.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/contracts/pop_window_hook.h"
#include "core/sounds/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "store/purchase_list_control.h"
#include "store/store_config.h"
#include "store/subscription_mgr.h"
#include "store/vip_daily_bonus_panel_ctrl.h"

using namespace qv;

void SubScriptionWindowCtr::OpenWindow() {
    for (size_t i = 0; i < prices.size(); ++i)
        if (prices[i]) prices[i]->text = PurchaseListControl::PriceOr(SubscriptionMgr::subtypes[i], prices[i]->text);
    ShowBtn();
    // An already open window skips this, so a repeated open does not add a second back-key entry
    // for the same owner.
    if (!gameObject()->activeSelf()) {
        Ref<SubScriptionWindowCtr> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            if (SubScriptionWindowCtr* w = self.get()) w->CloseWindow();
        }, this);
    }
    gameObject()->SetActive(true);
    transform()->localScale = Vector3{1, 1, 1};
}

void SubScriptionWindowCtr::CloseWindow() {
    if (!gameObject()->activeSelf()) return;
    if (AudioManager* a = AudioManager::Instance()) a->Play(0);
    gameObject()->SetActive(false);
    EscapeKeyCtr::Instance()->RemoveDirections(this);
    PopWindowHook::Closed(this);
}

void SubScriptionWindowCtr::ShowBtn() {
    const bool vip = SubscriptionMgr::isSubscribed();
    if (SubGo) SubGo->SetActive(!vip);
    if (VipGetGO) VipGetGO->SetActive(vip);
    if (bonus) bonus->InitPanel();
}

void SubScriptionWindowCtr::OnClickSub(int idx) {
    // The index picks a product id from a three-entry array, so -1 and 3 are both dropped here.
    if (idx < 0 || idx >= int(SubscriptionMgr::subtypes.size())) return;
    if (StoreConfig* s = StoreConfig::Get()) s->SendBuyRequest(SubscriptionMgr::subtypes[size_t(idx)]);
}

void SubScriptionWindowCtr::Refresh() {
    if (SubScriptionWindowCtr* w = instance.get()) w->ShowBtn();
}

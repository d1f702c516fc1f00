/*
 * Takes diamonds for a good and shows goods that were already credited. purchaseCheck tests the
 * balance, runs the optional extra step, tests again, and then pays, delivers, saves and redraws
 * in that order; a balance that is too low goes to SendToDiamondStore instead. ShowDetail credits
 * nothing itself.
 */
#include "store/player_purchase.h"

#include "core/context/game_context.h"
#include "core/contracts/menu_services.h"
#include "core/sounds/audio_manager.h"
#include "menu/widgets/player_get_asset_display.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/engine/log.h"
#include "store/store_menu_hub.h"

namespace {
void SendToDiamondStore(const std::function<void()>& goStoreExtraAction) {
    if (goStoreExtraAction) goStoreExtraAction();
    StoreMenuHub& hub = StoreMenuHub::Get();
    hub.ClosePanel();
    hub.BackToMainMenu();
    hub.GotoDiamondStore();
}
}  // namespace

bool PlayerPurchase::purchaseCheck(int& playerDiamonds, int price, const std::function<void()>& deliveryGoods,
                                   const std::function<void()>& goStoreExtraAction,
                                   const std::function<void()>& extraAction) {
    // A price of -50 would pass both balance tests and add 50 diamonds at the subtraction.
    if (price < 0) {
        qv::Log::Error("diamond purchase with a negative price refused");
        return false;
    }
    if (playerDiamonds < price) {
        SendToDiamondStore(goStoreExtraAction);
        return false;
    }
    // With 100 diamonds, a price of 80 and a step that spends 30, the first test passes, but the
    // second sees 70 and opens the store.
    if (extraAction) extraAction();
    // The extra step may have spent some: the price is checked again against what is left.
    if (playerDiamonds < price) {
        SendToDiamondStore(goStoreExtraAction);
        return false;
    }
    playerDiamonds -= price;
    // Payment and delivery both come before the save; a save between them could put a paid but
    // undelivered good on the disk.
    if (deliveryGoods) deliveryGoods();
    // The diamonds and the goods reach the disk together.
    if (GameContext* gc = GameContext::instance.get()) gc->SaveAll();
    qv::PlayerPrefs::Save();
    StoreMenuHub::Get().RefreshUserInfo();
    return true;
}

void PlayerPurchase::ShowDetail(const AwardsForPlayer& awards) {
    PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
    if (!popUp) {
        qv::Log::Warning("no reward pop-up in this scene; the goods are credited without it");
        MenuServices::Get().RefreshUserInfo();
        return;
    }
    AudioManager::Instance()->Play(PlayerGetAssetDisplay::kShownSound);
    popUp->SetTextDisplay(PlayerGetAssetDisplay::kPurchase)->SetActive()->SetAwardsContent(awards)->SetContentsImageInfo();
    popUp->FullScreenClick().AddListener([] { MenuServices::Get().RefreshUserInfo(); });
}

#include "store/player_purchase.h"

#include "core/context/game_context.h"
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
    if (price < 0) {
        qv::Log::Error("diamond purchase with a negative price refused");
        return false;
    }
    if (playerDiamonds < price) {
        SendToDiamondStore(goStoreExtraAction);
        return false;
    }
    if (extraAction) extraAction();
    // The extra step may have spent some: the price is checked again against what is left.
    if (playerDiamonds < price) {
        SendToDiamondStore(goStoreExtraAction);
        return false;
    }
    playerDiamonds -= price;
    if (deliveryGoods) deliveryGoods();
    if (GameContext* gc = GameContext::instance.get()) gc->SaveAll();
    StoreMenuHub::Get().RefreshUserInfo();
    return true;
}

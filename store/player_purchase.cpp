#include "store/player_purchase.h"

#include "core/context/game_context.h"
#include "core/contracts/menu_services.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

bool PlayerPurchase::purchaseCheck(int& playerDiamonds, int price, const std::function<void()>& deliveryGoods,
                                   const std::function<void()>& goStoreExtraAction,
                                   const std::function<void()>& extraAction) {
    if (price < 0) {
        qv::Log::Error("purchase refused: negative price " + std::to_string(price));
        return false;
    }
    if (playerDiamonds < price) {
        if (goStoreExtraAction) goStoreExtraAction();
        MenuServices::Get().GotoDiamondStore();
        return false;
    }
    if (extraAction) extraAction();
    playerDiamonds -= price;
    if (deliveryGoods) deliveryGoods();
    // The diamonds and the goods reach the disk together.
    if (GameContext* gc = GameContext::instance.get()) gc->SaveAll();
    qv::PlayerPrefs::Save();
    MenuServices::Get().RefreshUserInfo();
    return true;
}

#include "store/player_purchase.h"

#include "core/contracts/menu_services.h"
#include "core/sounds/audio_manager.h"
#include "menu/widgets/player_get_asset_display.h"
#include "platform/engine/log.h"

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

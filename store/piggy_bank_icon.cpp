#include "store/piggy_bank_icon.h"

#include "core/context/game_context.h"
#include "platform/engine/game_object.h"

void PiggyBankIcon::Show() {
    gameObject()->SetActive(false);
    GameContext* gc = GameContext::Instance();
    if (gc && gc->userProfiles.piggyBankGem >= 0) gameObject()->SetActive(true);
}

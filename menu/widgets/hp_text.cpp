#include "menu/widgets/hp_text.h"

#include "core/context/game_context.h"
#include "platform/engine/game_object.h"

using namespace qv;

void HpText::Update() {
    GameContext* gc = GameContext::instance.get();
    if (!gc) return;
    bool infinite = gc->userProfiles.isInfinitePower == 1;
    // Only on a change: SetActive runs enable callbacks down the subtree.
    if (GameObject* sign = textInifinite.get(); sign && sign->activeSelf() != infinite) sign->SetActive(infinite);
    if (GameObject* number = text.get(); number && number->activeSelf() == infinite) number->SetActive(!infinite);
}

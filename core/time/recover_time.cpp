/*
 * Drives stamina recovery from a repeating call, copies the returned countdown into the text
 * beside it and then has the menu refresh its stamina.
 */
#include "core/time/recover_time.h"

#include "core/contracts/menu_services.h"

#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

using namespace qv;

void RecoverTime::Awake() { text_ = GetComponent<Text>(); }

void RecoverTime::Start() { InvokeRepeating("Tick", 0, kInterval); }

void RecoverTime::Tick() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    std::string countdown = gc->UpdateStaminaRecover();
    if (Text* t = text_.get()) t->text = countdown;
    // Only the object's active state changes; the repeating call goes on, so a later tick can show
    // it again.
    if (GameObject* full = powerFullFlag.get()) gameObject()->SetActive(!full->activeSelf());
    MenuServices::Get().RefreshStamina();
}

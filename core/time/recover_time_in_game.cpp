/*
 * Advances stamina recovery on a repeating call and writes the countdown and the stamina count to
 * their texts. Both Tick and Update hide the object while the full marker is active.
 */
#include "core/time/recover_time_in_game.h"

#include <string>

#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

using namespace qv;

void RecoverTimeInGame::Awake() { text_ = GetComponent<Text>(); }

void RecoverTimeInGame::Start() { InvokeRepeating("Tick", 0, kInterval); }

void RecoverTimeInGame::Tick() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    std::string countdown = gc->UpdateStaminaRecover();
    if (Text* t = text_.get()) t->text = countdown;
    // Read after the recovery step, so both panels show the count that step left.
    std::string stamina = std::to_string(gc->userProfiles.stamina);
    if (Text* t = HpWinPanel.get()) t->text = stamina;
    if (Text* t = HpLosePanle.get()) t->text = stamina;
    // Also here: repeating calls still run while the object is hidden, Update does not.
    if (GameObject* full = powerFullFlag.get()) gameObject()->SetActive(!full->activeSelf());
}

// Follows the marker every frame instead of waiting up to 0.3 s for a tick. Once the object is
// hidden, only Tick can bring it back.
void RecoverTimeInGame::Update() {
    if (GameObject* full = powerFullFlag.get()) gameObject()->SetActive(!full->activeSelf());
}

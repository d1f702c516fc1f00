/*
 * Switches a monster's shield on and off by checking its owner each frame. The absorber and its
 * particles change together.
 */
#include "battle/units/po_fa_dun_ctrl.h"

#include "battle/units/base_unit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

void PoFaDunCtrl::Update() {
    if (!owner || !colliderObj || !particleObj) {
        // Once: the monster fights on without its shield.
        if (!reported_) Log::Error("PoFaDunCtrl: properties not config correctly!");
        reported_ = true;
        return;
    }
    // An owner in grass that is no sheep matches neither branch, so the shield keeps its present
    // state.
    if (owner->IsSheep()) DisableAbsorb();
    else if (!owner->IsInGrass()) EnableAbsorb();
}

void PoFaDunCtrl::DisableAbsorb() {
    // The state is tested first, so SetActive is called only on a change.
    if (colliderObj && colliderObj->activeSelf()) colliderObj->SetActive(false);
    if (particleObj && particleObj->activeSelf()) particleObj->SetActive(false);
}

void PoFaDunCtrl::EnableAbsorb() {
    if (colliderObj && !colliderObj->activeSelf()) colliderObj->SetActive(true);
    if (particleObj && !particleObj->activeSelf()) particleObj->SetActive(true);
}

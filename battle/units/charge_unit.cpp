/*
 * Makes units fall on the hero once they are low enough. Attack sets isCharge and starts
 * FallEachFrame; from then on moveForward is ignored, so the board step and the fall never compete
 * for the height.
 */
#include "battle/units/charge_unit.h"

#include "core/sounds/sound_manager.h"
#include "platform/engine/transform.h"

using namespace qv;

// ---- the charging monster ----

void ChargeUnit::moveForward() {
    if (isCharge) return;
    BaseUnit::moveForward();
}

// Grass does not stop a charger.
bool ChargeUnit::CheckAttackCondition() { return transform()->position().y < -chargeRange; }

bool ChargeUnit::PreCheckAttackCondition() { return CheckAttackCondition(); }

void ChargeUnit::Attack() {
    if (IsSheep()) return;
    tryAttack();
    Charge();
}

void ChargeUnit::Charge() {
    // A second FallEachFrame running beside the first would double the distance per frame.
    if (isCharge) return;
    if (SoundManager* s = SoundManager::instance.get()) s->PlayAt(transform()->position(), chargeSound);
    SetFrontSorting();
    isCharge = true;
    StartCoroutine(FallEachFrame(chargeSpeed));
}

// ---- the charging boss ----

void ChargeBossUnit::moveForward() {
    if (isCharge) return;
    BaseUnit::moveForward();
}

bool ChargeBossUnit::CheckAttackCondition() { return transform()->position().y < -chargeRange; }

bool ChargeBossUnit::PreCheckAttackCondition() { return CheckAttackCondition(); }

void ChargeBossUnit::Attack() {
    // A sheep neither charges nor sets isCharge, so it keeps walking and can charge once the buff
    // is gone.
    if (IsSheep() || isCharge) return;
    tryAttack();
    if (SoundManager* s = SoundManager::instance.get()) s->PlayAt(transform()->position(), chargeSound);
    SetFrontSorting();
    isCharge = true;
    StartCoroutine(FallEachFrame(chargeSpeed));
}

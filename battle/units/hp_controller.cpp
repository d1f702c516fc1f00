/*
 * Start finds the sprite's material and Update writes the fill to it, doing nothing if either is
 * missing.
 */
#include "battle/units/hp_controller.h"

#include "platform/engine/game_object.h"
#include "platform/ui/material.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

void HpController::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    HpMat = spriteRenderer ? spriteRenderer->material() : nullptr;
}

void HpController::Update() {
    if (HpMat && spriteRenderer) HpMat->SetFloat("_Range", FillAmout);
}

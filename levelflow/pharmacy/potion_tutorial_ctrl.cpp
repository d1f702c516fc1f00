/*
 * Shows and hides the ring and the hand, and while the hand is visible moves it up and down around
 * the height noted in Open.
 */
#include "levelflow/pharmacy/potion_tutorial_ctrl.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

using namespace qv;

void PotionTutorialCtrl::Open() {
    if (GameObject* m = mask.get()) m->SetActive(true);
    if (GameObject* p = pointerAnimation.get()) {
        // Noted only while the hand is hidden; once shown, Update has moved it, and a second Open
        // would take a mid-bob height as the rest.
        if (!p->activeSelf()) restY_ = p->transform()->localPosition.y;
        p->SetActive(true);
    }
    clock_ = 0;
}

void PotionTutorialCtrl::Close() {
    if (GameObject* p = pointerAnimation.get()) {
        if (p->activeSelf()) p->transform()->localPosition.y = restY_;
        p->SetActive(false);
    }
    if (GameObject* m = mask.get()) m->SetActive(false);
}

bool PotionTutorialCtrl::Opened() const {
    return mask && mask->activeSelf() && pointerAnimation && pointerAnimation->activeSelf();
}

// The hand goes down onto the slot and back, on real time (the panel may stop the game's).
void PotionTutorialCtrl::Update() {
    GameObject* p = pointerAnimation.get();
    if (!p || !p->activeSelf()) return;
    clock_ += Time::unscaledDeltaTime;
    // t runs from 0 to 1 every 0.8 s: at 0.4 s it is 0.5, the sine is 1 and the hand is 14 below
    // its rest.
    const float t = std::fmod(clock_, kBobSeconds) / kBobSeconds;
    p->transform()->localPosition.y = restY_ - kBobPixels * std::sin(t * 3.14159265f);
}

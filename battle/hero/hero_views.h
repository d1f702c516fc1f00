#pragma once
// What the hero asks of the battle screen's super-shot and spell buttons. The hero keeps the
// counts and turns full energy into charges; the buttons only draw and sound, so a screen
// without them changes nothing in the battle.
#include "platform/engine/component.h"

class SuperShotButtonView : public qv::Component {
public:
    // The bar at cur of max; gainedCharges were just added to the profile's super shots.
    virtual void ShowEnergy(int cur, int max, int gainedCharges) = 0;
    virtual void SetFullEnergy() = 0;
    // The charge count changed: the usable look while a charge is held, else the grey one.
    virtual void CheckBlack() {}
};

class SpellButtonView : public qv::Component {
public:
    virtual void PlayGainMPSound() = 0;
    virtual void PlayFullSound() = 0;
    // A full spell bar became a charge.
    virtual void GetOneMore() = 0;
    // The charge count changed: the usable look while a charge is held, else the grey one.
    virtual void CheckBlack() {}
};

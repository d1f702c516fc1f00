#pragma once
// Fires and counts the hero's volleys: the volley flag, the counts, and the recall of the
// shots still in flight.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class BulletsManager : public qv::Component {
public:
    static inline qv::Ref<BulletsManager> instance;

    bool isShooting = false;      // a volley is out: from the launch to the monsters' move step
    int currentBulletTotal = 0;   // shots in the volley being counted
    int totalDeactiveBullets = 0; // shots of the volley back so far

    bool IsShooting() const { return isShooting; }
    void IsShooting(bool v) { isShooting = v; }
    int TotalDeactiveBullets() const { return totalDeactiveBullets; }

    // Stops the volley and calls back every shot still in flight.
    void cancelAliveBullets();

    void Awake() override;
    void OnDestroy() override;

private:
    qv::Coroutine shootCoroutine;
};

#pragma once
// The battle's in-battle upgrades: here the part the monsters and the turn loop read, the
// critical-hit chance and the pending heal.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class BattleUpgrade : public qv::Component {
public:
    static inline qv::Ref<BattleUpgrade> Instance;

    float currentCrtRate = 0;  // critical-hit chance in percent; the scene sets the start
    bool isHealing = false;    // a heal was chosen and is not applied yet

    void Awake() override;
    void OnDestroy() override;
};

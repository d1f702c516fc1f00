#include "battle/combos/battle_upgrade.h"

void BattleUpgrade::Awake() {
    // The first one to wake is the battle's.
    if (BattleUpgrade* live = Instance.get(); live && live != this && !live->destroyRequested()) return;
    Instance = this;
}

void BattleUpgrade::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

#include "battle/units/treasure_chest_unit.h"

void TreasureChestUnit::die() {
    if (isDead) return;
    BaseUnit::die();
}

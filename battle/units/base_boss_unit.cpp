/*
 * Boss reach sits in two fields: inherited attack checks read attackLineY, IsReachEnd reads
 * attackY.
 */
#include "battle/units/base_boss_unit.h"

void BaseBossUnit::Init() {
    BaseUnit::Init();
    attackLineY = -5.5f;
}

bool BaseBossUnit::IsReachEnd() { return LocalY() <= attackY; }

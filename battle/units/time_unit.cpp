#include "battle/units/time_unit.h"

#include "battle/board/grid_manager.h"

void TimeUnit::die() {
    // Set on every call, also while it is already dying.
    if (GridManager* grid = GridManager::instance.get()) grid->IsTimeMobKilled(true);
    BaseUnit::die();
}

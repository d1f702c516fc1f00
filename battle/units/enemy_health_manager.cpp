/*
 * Looks up a monster's rate: id 2 gives 2.5 x 20 = 50.
 */
#include "battle/units/enemy_health_manager.h"

#include <cmath>

int EnemyHealthManager::GetEnemyHp(int ID) {
    if (ID < 0 || ID >= int(EnemysHpRate.size())) return 0;
    return int(std::lround(EnemysHpRate[size_t(ID)] * float(BaseHp)));
}

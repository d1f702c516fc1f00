#include "battle/potions/shot_pool_bonus.h"

#include "platform/engine/log.h"

using namespace qv;

// The shot pools arrive with the hero's shot skill; until then the bonuses only log.
namespace ShotPoolBonus {

int RaiseDamageFromFirst(int bonus) {
    Log::Warning("shot bonus: no shot pools yet (damage +" + std::to_string(bonus) + ")");
    return 0;
}

void SetDamage(int damage) { Log::Warning("shot bonus: no shot pools yet (damage " + std::to_string(damage) + ")"); }

void GrowPools(int extra) { Log::Warning("shot bonus: no shot pools yet (+" + std::to_string(extra) + " shots)"); }

}  // namespace ShotPoolBonus

/*
 * Changes the damage and the size of the current skill's two shot pools. The launcher and its
 * skill are looked up afresh on each call, so a bonus lands on whichever skill is current at that
 * moment. When there is no pool to work on, the bonus is dropped, with a warning from the raising
 * and growing functions and silently from SetDamage.
 */
#include "battle/potions/shot_pool_bonus.h"

#include "battle/shots/bullet.h"
#include "battle/shots/bullet_skill.h"
#include "battle/shots/bullets_manager.h"
#include "platform/engine/log.h"

using namespace qv;

namespace {
BulletSkill* Skill() {
    BulletsManager* shots = BulletsManager::instance.get();
    return shots ? shots->curSkill.get() : nullptr;
}
// Empty entries are skipped, so the reference shot is the first one that still exists.
Bullet* FirstNormal(BulletSkill* skill) {
    for (const Ref<Bullet>& b : skill->normalBullets)
        if (b) return b.get();
    return nullptr;
}
}  // namespace

namespace ShotPoolBonus {

int RaiseDamageFromFirst(int bonus) {
    BulletSkill* skill = Skill();
    Bullet* first = skill ? FirstNormal(skill) : nullptr;
    if (!first) {
        Log::Warning("shot bonus: no shot pool (damage +" + std::to_string(bonus) + " lost)");
        return 0;
    }
    // The first shot sets the level for all: at 5 with a bonus of 2, normal shots become 7 and
    // super shots 14, whatever they had before.
    const int damage = first->damage + bonus;
    SetDamage(damage);
    return damage;
}

int RaiseFirstDamage(int bonus) {
    BulletSkill* skill = Skill();
    Bullet* first = skill ? FirstNormal(skill) : nullptr;
    if (!first) {
        Log::Warning("shot bonus: no shot pool (first shot +" + std::to_string(bonus) + " lost)");
        return 0;
    }
    // Only this one shot changes. A later RaiseDamageFromFirst starts from the raised value and
    // spreads it to both pools.
    first->damage += bonus;
    return first->damage;
}

void SetDamage(int damage) {
    BulletSkill* skill = Skill();
    // Zero or negative damage is ignored and the pools keep their values.
    if (!skill || damage <= 0) return;
    for (const Ref<Bullet>& b : skill->normalBullets)
        if (b) b->damage = damage;
    for (const Ref<Bullet>& b : skill->superBullets)
        if (b) b->damage = 2 * damage;
}

void GrowPools(int extra) {
    BulletSkill* skill = Skill();
    if (!skill) {
        Log::Warning("shot bonus: no shot pool (+" + std::to_string(extra) + " shots lost)");
        return;
    }
    // The resize calls take a total, not an increase: with 6 extra, pools of 10 and 4 are asked to
    // become 16 and 10.
    skill->ResizeBulletList(int(skill->normalBullets.size()) + extra);
    skill->ResizeSuperBulletList(int(skill->superBullets.size()) + extra);
}

void GrowPoolsAfterNextVolley(int extra) {
    BulletsManager* shots = BulletsManager::instance.get();
    if (!shots) {
        Log::Warning("shot bonus: no volley launcher (+" + std::to_string(extra) + " shots lost)");
        return;
    }
    // One-shot hook: the launcher runs it when a volley has fully come back.
    Ref<BulletsManager> launcher(shots);
    // The pool sizes are read when the hook runs, not now, so growth that happens in between is
    // kept. The hook then clears itself, or every later volley would add the shots again.
    shots->OnUpgradeBulletAmount = [launcher, extra] {
        GrowPools(extra);
        if (launcher) launcher->OnUpgradeBulletAmount = nullptr;
    };
}

}  // namespace ShotPoolBonus

/*
 * Turns monsters' turns into casts: Init fetches the skill and sets its owner,
 * CheckAttackCondition advances the counter, and Attack casts from the unit's own position. The
 * check changes state, so an extra call in a turn would bring the next cast forward.
 */
#include "battle/units/caster_units.h"

#include "battle/skills/mob_skill.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/transform.h"
#include "platform//engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

MobSkill* CasterSkill(BaseUnit& unit) {
    MobSkill* skill = unit.GetComponentInChildren<MobSkill>(true);
    if (!skill) {
        Log::Error("monster " + unit.gameObject()->name + " casts but has no monster skill; it casts nothing");
        return nullptr;
    }
    skill->owner = &unit;
    return skill;
}

// With coolDown 2 the calls leave 1, then 2, then find 3 above the limit, reset to 0 and return
// true. With coolDown 0 each call returns true.
bool CastCounter::Count() {
    int a = currentCoolDown + 1;
    if (coolDown < a) {
        currentCoolDown = 0;
        return true;
    }
    currentCoolDown = a;
    return false;
}

void CastCounter::Cast(BaseUnit& unit) {
    unit.tryAttack();
    Vector3 at = unit.transform()->position();
    if (skillScript) skillScript->Cast(at);
    if (SoundManager* s = SoundManager::instance.get()) s->PlayAt(at, skillSound);
}

// ---- the ordinary caster ----

void MagicianUnit::Init() {
    BaseUnit::Init();
    caster.skillScript = CasterSkill(*this);
}

// In grass the counter stands still.
bool MagicianUnit::CheckAttackCondition() { return !IsInGrass() && caster.Count(); }

void MagicianUnit::Attack() {
    // Count has already restarted by the time it reports true, so a cast skipped as a sheep is
    // lost, not postponed.
    if (!IsSheep()) caster.Cast(*this);
}

// ---- the summoner ----

void SummonBossUnit::Init() {
    BaseBossUnit::Init();
    caster.skillScript = CasterSkill(*this);
}

bool SummonBossUnit::CheckAttackCondition() { return caster.Count(); }

void SummonBossUnit::Attack() { caster.Cast(*this); }

// ---- the casting boss ----

void MagicianBossUnit::Init() {
    BaseBossUnit::Init();
    caster.skillScript = CasterSkill(*this);
}

bool MagicianBossUnit::CheckAttackCondition() { return !IsInGrass() && caster.Count(); }

void MagicianBossUnit::Attack() {
    if (!IsSheep()) caster.Cast(*this);
}

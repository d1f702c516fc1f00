#include "battle/abilities/ability_event.h"

#include "battle/board/grid_manager.h"
#include "battle/board/stub_unit.h"
#include "battle/shots/bullet_skill.h"
#include "battle/shots/bullets_manager.h"
#include "battle/units/base_unit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pool.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

using namespace qv;

namespace {
constexpr const char* kEffectPool = "sfxPool";

// The effect on the unit: a child while it lasts; the unit hands it back to the pool's object
// just before the pool takes it back.
void ShowEffect(BaseUnit& unit, const std::string& effectName, float lifetime) {
    if (effectName.empty()) return;
    SpawnPool* pool = PoolManager::Pools(kEffectPool);
    if (!pool) return;
    Transform* t = unit.transform();
    GameObject* fx = pool->Spawn(effectName, t->position(), t->rotation(), t);
    if (!fx) return;
    unit.ReturnEffectToPool(fx->transform(), lifetime - 0.1f);
    pool->Despawn(fx, lifetime);
}
}  // namespace

void HealEvent::OnEventTriggered(BaseUnit& target) const {
    target.Currenthp(target.Currenthp() + hpRecover);
    target.updateHpBar();
    ShowEffect(target, effectName, effectMaxTimeToAlive);
}

void HpDecreaseHalfEvent::OnEventTriggered(BaseUnit& target) const {
    target.takeDamage(skillname, target.Currenthp() / 2, Vector2{}, false);
}

void SplashDamageEvent::OnEventTriggered(BaseUnit& target) const {
    BulletsManager* bm = BulletsManager::instance.get();
    BulletSkill* skill = bm ? bm->curSkill.get() : nullptr;
    if (!skill) return;
    target.takeDamage(skillname, skill->Damage, Vector2{}, false);
}

void SummonMobEvent::OnEventTriggered(StubUnit& stub) const {
    if (unitPrefabs.empty() || !GridManager::instance) return;
    int id = unitPrefabs[size_t(Random::Range(0, int(unitPrefabs.size())))];
    const GameObject* tmpl = GridManager::instance->getMobPrefabByIndex(id);
    BaseUnit* mob = tmpl ? GridManager::instance->SpawnOnStub(&stub, tmpl) : nullptr;
    if (mob) ShowEffect(*mob, effectName, effectMaxTimeToAlive);
}

void DieInstantlyEvent::OnEventTriggered(BaseUnit& target) const {
    Log::Info("触发了即死被动");
    target.die();
}

/*
 * Takes one buff on one monster from add to removal: it counts the turns, keeps the pooled lasting
 * effect and passes each stage on to the shared template.
 */
#include "battle/buffs/buff_entity.h"

#include "battle/units/base_unit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pool.h"
#include "platform/engine/transform.h"

using namespace qv;

namespace {
constexpr const char* kEffectPool = "sfxPool";
constexpr float kEndEffectLife = 0.9f;
}  // namespace

BuffEntity::BuffEntity(std::shared_ptr<const BuffTemplate> t) : buffTempl(std::move(t)) {
    if (buffTempl) {
        type = buffTempl->type;
        timeleft = buffTempl->TTL;
    }
}

void BuffEntity::OnAdd(BaseUnit& unit) {
    if (!buffTempl) return;
    buffTempl->OnAdd(*this, unit);
    if (buffTempl->effectName.empty()) return;
    if (SpawnPool* pool = PoolManager::Pools(kEffectPool)) {
        Transform* t = unit.transform();
        sfxgo = pool->Spawn(buffTempl->effectName, t->position(), t->rotation(), t);
    }
}

void BuffEntity::OnEffect(BaseUnit& unit) {
    // Checked before the tick: a TTL of 2 ticks at 2 and at 1 and is removed on the third call,
    // while a TTL of 0 never ticks.
    if (timeleft <= 0) {
        // Needs this entity to be owned by a shared_ptr already; one on the stack would throw
        // here.
        unit.RemoveBuff(shared_from_this());
        return;
    }
    if (buffTempl) buffTempl->OnEffect(*this, unit);
    --timeleft;
}

void BuffEntity::OnRemove(BaseUnit& unit) {
    SpawnPool* pool = nullptr;
    if (GameObject* fx = sfxgo.get()) {
        pool = PoolManager::Pools(kEffectPool);
        if (pool) {
            // Reparented before despawning, so the pooled effect no longer hangs under a monster
            // that may be destroyed.
            fx->transform()->SetParent(pool->transform());
            pool->Despawn(fx);
        }
        sfxgo = nullptr;
    }
    if (buffTempl && !buffTempl->endEffectName.empty()) {
        if (!pool) pool = PoolManager::Pools(kEffectPool);
        if (pool) {
            Transform* t = unit.transform();
            if (GameObject* end = pool->Spawn(buffTempl->endEffectName, t->position(), t->rotation()))
                pool->Despawn(end, kEndEffectLife);
        }
    }
    if (buffTempl) buffTempl->OnRemove(*this, unit);
}

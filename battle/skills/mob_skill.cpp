/*
 * Casts a monster's area skill: Cast gathers the living, visible monsters around a point, and
 * CastLogic waits for the effect before running the inherited patch triggers on them and on a
 * stub. Start replaces the base version, so it patches without looking up an area or setting a use
 * limit.
 */
#include "battle/skills/mob_skill.h"

#include "battle/board/grid_manager.h"
#include "battle/board/stub_unit.h"
#include "battle/skills/skill_effect_player.h"
#include "battle/units/base_unit.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

using namespace qv;

namespace {
constexpr float kStubSearchDistance = 1000;
}

void MobSkill::Start() {
    targets.clear();
    patchedList.clear();
    PatchAll();
}

void MobSkill::Cast(Vector3 position) {
    if (skillAudio && SoundManager::instance) SoundManager::instance->PlayAt(position, skillAudio);
    // Range() is treated as a width and trimmed by a tenth: 1.5 gives a search radius of 0.675.
    for (Collider2D* c : Physics2D::OverlapCircleAll(Vector2(position), Range() * 0.9f * 0.5f, Physics2D::AllLayers)) {
        BaseUnit* u = c->GetComponentInParent<BaseUnit>();
        if (!u || u->isDead || u->IsInGrass() || u == owner.get()) continue;
        bool known = false;
        // A monster with several colliders in the circle is listed once, so its triggers run once.
        for (const auto& t : targets) known = known || t.get() == u;
        if (!known) targets.emplace_back(u);
    }
    StartCoroutine(CastLogic());
}

Routine MobSkill::CastLogic() {
    co_await WaitForSeconds{mainEffect ? mainEffect->GetDuration() : forceLogicDelay};
    // Monsters that died or disappeared during the wait are passed over.
    for (size_t i = 0; i < targets.size(); ++i)
        if (BaseUnit* t = targets[i].get(); t && !t->isDead) RunTrigger(t);
    if (GridManager* grid = GridManager::instance.get(); grid && owner)
        if (StubUnit* stub = grid->FindStub(owner->transform(), kStubSearchDistance)) RunTriggerStub(stub);
    targets.clear();
    skillState = SkillState::isUseable;
}

#pragma once
// The area skill some monsters cast when they attack: it deals no damage of its own; its
// patches' triggers act on the monsters around the caster and on the nearest free cell.
#include "battle/skills/simple_skill.h"
#include "platform/engine/routine.h"

class MobSkill : public SimpleSkill {
public:
    bool isCastOnStub = false;
    float forceLogicDelay = 0.5f;  // the wait when the skill has no main effect
    qv::Ref<BaseUnit> owner;       // the monster casting it; set by the monster

    void Start() override;
    void Cast(qv::Vector3 position) override;

private:
    qv::Routine CastLogic();
};

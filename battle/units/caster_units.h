#pragma once
// The casters: on their cool-down they cast their own monster skill (a child's MobSkill)
// at themselves. With coolDown n the skill comes on every (n + 1)-th monsters' turn. The
// summoner casts even as a sheep and knows no grass; the magicians do neither.
#include "battle/units/base_boss_unit.h"
#include "platform/engine/object.h"

namespace qv {
class AudioClip;
}
class MobSkill;

// The unit's own monster skill, its owner set to the unit; null (logged) without one.
MobSkill* CasterSkill(BaseUnit& unit);

struct CastCounter {
    CastCounter() = default;
    CastCounter(float radius, int targets) : AiblityRadius(radius), targetNum(targets) {}
    float AiblityRadius = 3;  // not read: the skill's own range decides whom a cast reaches
    int targetNum = 1;        // not read
    int coolDown = 1;
    qv::AudioClip* skillSound = nullptr;
    qv::Ref<MobSkill> skillScript;
    int currentCoolDown = 0;

    // The turn's count: true when it would pass coolDown (the counter starts again).
    bool Count();
    void Cast(BaseUnit& unit);
};

class MagicianUnit : public BaseUnit {
public:
    CastCounter caster;
    void Init() override;
    bool CheckAttackCondition() override;
    void Attack() override;
};

class SummonBossUnit : public BaseBossUnit {
public:
    CastCounter caster;
    void Init() override;
    bool CheckAttackCondition() override;
    void Attack() override;
};

class MagicianBossUnit : public BaseBossUnit {
public:
    CastCounter caster{6, 2};
    void Init() override;
    bool CheckAttackCondition() override;
    void Attack() override;
};

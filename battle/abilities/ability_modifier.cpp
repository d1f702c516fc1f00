#include "battle/abilities/ability_modifier.h"

#include <algorithm>

#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_effect_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"

using namespace qv;

void AttackIncreasePlus::OnActive(SimpleSkill& s) const { s.Damage += increase; }

void AttackPercentIncrease::OnActive(SimpleSkill& s) const { s.Damage = int((1 + increaseRate) * float(s.Damage)); }

void AttackConsumeDecrease::OnActive(SimpleSkill& s) const { s.Consume = std::max(0, s.Consume - consume); }

void AttackRangeIncrease::OnActive(SimpleSkill& s) const { s.Range(s.Range() + rangePlus); }

void GZEnergyDecrease::OnActive(SimpleSkill& s) const { s.EnergyCost -= minus; }

void CastLimitInLevel::OnActive(SimpleSkill& s) const { s.useLimit += plus; }

void VisualEffectChange::OnActive(SimpleSkill& s) const {
    const Prefab* p = Resources::Load(skillEffectPrefab);
    if (!p) {
        Log::Error("VisualEffectChange: no effect template at " + skillEffectPrefab);
        return;
    }
    GameObject* copy = Instantiate(p, s.transform());
    copy->transform()->localPosition = Vector3::zero();
    s.SetModifierEffect(this, copy);
    s.mainEffect = copy->GetComponentInChildren<SkillEffectPlayer>(true);
}

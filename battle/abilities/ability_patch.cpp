#include "battle/abilities/ability_patch.h"

#include "battle/abilities/ability_event.h"
#include "battle/abilities/ability_modifier.h"
#include "battle/buffs/buff_entity.h"
#include "battle/units/base_unit.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

using namespace qv;

bool AbilityTrigger::IsTriggered() const { return Random::value() <= probability; }

bool AbilityTrigger::ExecuteTrigger(BaseUnit& target) const {
    if (!IsTriggered()) return false;
    OnTriggered(target);
    return true;
}

void AbilityTrigger::OnTriggered(BaseUnit& unit) const {
    if (unit.immune) return;
    for (const auto& e : abilityEvents)
        if (e) e->OnEventTriggered(unit);
    for (const auto& b : abilityBuffs)
        if (b) unit.AddBuff(std::make_shared<BuffEntity>(b));
}

void AbilityTrigger::ExecuteTriggerOnStub(StubUnit& stub) const {
    for (const auto& e : abilityEvents)
        if (e) e->OnEventTriggered(stub);
}

bool AbilityPatch::HasTriggers() const {
    for (const auto& t : abilityTriggers)
        if (t) return true;
    return false;
}

void AbilityPatch::ApplyModifers(SimpleSkill& skill) const {
    for (const auto& m : abilityModifers)
        if (m) m->OnActive(skill);
}

void AbilityPatch::ApplyTriggers(SimpleSkill&, BaseUnit& target) const {
    for (const auto& t : abilityTriggers)
        if (t) t->ExecuteTrigger(target);
}

void AbilityPatch::ApplyTriggersOnStub(SimpleSkill&, StubUnit& stub) const {
    for (const auto& t : abilityTriggers)
        if (t) t->ExecuteTriggerOnStub(stub);
}

bool AbilityUtils::probabilityTest(float proba) {
    if (proba > 1) {
        Log::Error("Cann't use a number larger than 1 to test probability");
        return true;
    }
    return Random::value() < proba;
}

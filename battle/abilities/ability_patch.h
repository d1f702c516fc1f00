#pragma once
// A skill patch: modifiers that change the skill's numbers once when it is applied, and
// triggers that fire on each unit the skill hits. Triggers pass a probability test, then run
// their events and offer their buffs to the unit.
#include <memory>
#include <string>
#include <vector>

class AbilityEvent;
class AbilityModifier;
class BaseUnit;
class BuffTemplate;
class SimpleSkill;
class StubUnit;

class AbilityTrigger {
public:
    float probability = 0;  // 0 to 1
    std::vector<std::shared_ptr<const AbilityEvent>> abilityEvents;
    std::vector<std::shared_ptr<const BuffTemplate>> abilityBuffs;

    // The probability test (a draw of 0..1, both ends included, at or below probability),
    // then OnTriggered. True when it fired.
    bool ExecuteTrigger(BaseUnit& target) const;
    // Events, then buffs offered to the unit; nothing for an immune unit.
    void OnTriggered(BaseUnit& unit) const;
    // Events only, with no probability test.
    void ExecuteTriggerOnStub(StubUnit& stub) const;
    bool IsTriggered() const;
};

class AbilityPatch {
public:
    std::string patchIcon;
    int consumePoint = 0;
    std::vector<std::shared_ptr<const AbilityModifier>> abilityModifers;
    std::vector<std::shared_ptr<const AbilityTrigger>> abilityTriggers;

    bool HasTriggers() const;
    void ApplyModifers(SimpleSkill& skill) const;
    void ApplyTriggers(SimpleSkill& skill, BaseUnit& target) const;
    void ApplyTriggersOnStub(SimpleSkill& sill, StubUnit& stub) const;
};

struct AbilityUtils {
    // A draw of 0..1 strictly below proba; above 1 logs an error and passes.
    static bool probabilityTest(float proba);
};

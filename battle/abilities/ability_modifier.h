#pragma once
// Changes a patch makes to a skill's numbers once, when the skill applies the patch. Assets
// are shared: they change the skill they are applied to, never themselves.
#include <string>

class SimpleSkill;

class AbilityModifier {
public:
    virtual ~AbilityModifier() = default;
    virtual void OnActive(SimpleSkill& ability) const = 0;
};

class AttackIncreasePlus : public AbilityModifier {
public:
    int increase = 25;
    void OnActive(SimpleSkill& ability) const override;
};

class AttackPercentIncrease : public AbilityModifier {
public:
    float increaseRate = 0.25f;
    void OnActive(SimpleSkill& ability) const override;
};

class AttackConsumeDecrease : public AbilityModifier {
public:
    int consume = 0;
    void OnActive(SimpleSkill& ability) const override;
};

class AttackRangeIncrease : public AbilityModifier {
public:
    float rangePlus = 0;
    void OnActive(SimpleSkill& ability) const override;
};

class GZEnergyDecrease : public AbilityModifier {
public:
    int minus = 0;
    void OnActive(SimpleSkill& ability) const override;
};

class CastLimitInLevel : public AbilityModifier {
public:
    int plus = 0;
    void OnActive(SimpleSkill& ability) const override;
};

// Gives the skill another main effect: a copy of skillEffectPrefab under the skill. The copy
// belongs to the skill it was made for, so one asset serves any number of skills.
class VisualEffectChange : public AbilityModifier {
public:
    std::string skillEffectPrefab;  // object template path
    void OnActive(SimpleSkill& ability) const override;
};

#pragma once
// Upgrade definitions kept for the designers and empty placeholders; the battle reads none
// of them.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}
class AbilityPatch;
class BulletSkill;
class SimpleSkill;

class BaseAbility {
public:
    qv::Ref<BulletSkill> skillToUpgrade;
    std::vector<std::shared_ptr<const AbilityPatch>> patches;
    std::vector<int> cost;
    int patch1Repeat = 5;
    std::vector<int> updgradeState;
};

class MagicAbility {
public:
    qv::Ref<SimpleSkill> skillToUpgrade;
    std::vector<std::shared_ptr<const AbilityPatch>> patches;
    std::vector<int> cost;
    std::vector<int> updgradeState;
};

class AbilityDataObjects {
public:
    qv::Ref<qv::GameObject> arcane, arcaneUltra, arcaneActive, fire, fireUltra, fireActive;
};

class ISkill {
public:
    virtual ~ISkill() = default;
    virtual void preCast() = 0;
    virtual void cast() = 0;
    virtual void onCast() = 0;
    virtual void onFinished() = 0;
};

class AbilityAdapter : public ISkill {
public:
    void preCast() override {}
    void cast() override {}
    void onCast() override {}
    void onFinished() override {}
};

class AbilityMgr : public qv::Component {};
class AbilityUpgradeController : public qv::Component {};

class AttackMgr : public qv::Component {
public:
    enum class AttackType { normal = 0, overload = 1 };
    AttackType curAttackType = AttackType::normal;
    void switchAttackType(AttackType toType) { curAttackType = toType; }
};

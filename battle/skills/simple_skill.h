#pragma once
// A skill: a damage value, a target area, the patches in force and a main effect; it can be
// cast at a point. Used as it is, it is the hero's area spell: the spell mode moves it to the
// finger and casts it on release; the cast hits every monster under the area at the skill's
// hit times, then hands the turn back to the monsters.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"

namespace qv {
class AudioClip;
class GameObject;
}  // namespace qv
class AbilityModifier;
class AbilityPatch;
class BaseUnit;
class SkillAreaTrigger;
class SkillEffectPlayer;
class StubUnit;

class SimpleSkill : public qv::Component {
public:
    enum class SkillState { isUseable = 0, isCasting = 1 };
    using PatchList = std::vector<std::shared_ptr<const AbilityPatch>>;

    static inline const std::string kAreaName = "Range";
    static constexpr float kCastDelay = 0.3f;    // from the release to the effect and the hits
    static constexpr float kClearDelay = 1.0f;   // from the last hit to the monsters' turn

    // ---- designer values ----
    std::string skillName = "unamed";  // the element: "arcane", "fire", ...
    int Damage = 10;
    int Consume = 10;
    int useLimit = 2;
    int useLeft = 0;
    float range = 1.5f;
    int defaultEnergyCost = 30;
    int EnergyCost = 100;
    std::vector<float> hitTimestamps;  // seconds after the effect starts; at least one
    qv::AudioClip* skillAudio = nullptr;
    PatchList DefaultPatches;
    PatchList upgradePatches;

    // ---- state ----
    PatchList patchedList;  // the patches in force
    SkillState skillState = SkillState::isUseable;
    qv::Ref<SkillEffectPlayer> mainEffect;
    qv::Ref<qv::GameObject> skillArea;     // the child "Range"
    qv::Ref<SkillAreaTrigger> targetArea;  // on skillArea
    std::vector<qv::Ref<BaseUnit>> targets;

    virtual float Range() const { return range; }
    virtual void Range(float value);
    virtual void Cast(qv::Vector3 position);

    void Start() override;

    // Applies every patch. Running it again starts from the skill's own numbers, not from the
    // patched ones, so a template patched at each battle's start never drifts; a number set
    // from outside since (a hero upgrade) is kept as the new base.
    void PatchAll();
    void Patch(const std::shared_ptr<const AbilityPatch>& patch);
    // The triggers of every patch in force on a monster hit; never on a boss.
    void RunTrigger(BaseUnit* target);
    void RunTriggerStub(StubUnit* stub);
    void OnAimingAt(qv::Vector3 position);
    void ClearSkillState();

    // The main effect a modifier made for this skill, replacing the one it made before.
    void SetModifierEffect(const AbilityModifier* by, qv::GameObject* effect);

    template <class M> static void Methods(M& m) {
        m.add("InvokeSkillLogic", &SimpleSkill::InvokeSkillLogic);
        m.add("SingleSkillEvent", &SimpleSkill::SingleSkillEvent);
        m.add("ClearSkillState", &SimpleSkill::ClearSkillState);
    }
    QV_METHODS(SimpleSkill)

protected:
    void ApplyAreaScale();
    void FindArea();

private:
    // The numbers patches change that no set-up writes afresh before patching.
    struct Numbers {
        int Damage, Consume;
        float range;
        qv::Ref<SkillEffectPlayer> mainEffect;
    };
    Numbers Current() const;
    void Restore(const Numbers& n);

    void InvokeSkillLogic();
    void SingleSkillEvent();

    std::vector<std::pair<const AbilityModifier*, qv::Ref<qv::GameObject>>> modifierEffects_;
    bool patchedOnce_ = false;
    Numbers unpatched_{}, patched_{};
};

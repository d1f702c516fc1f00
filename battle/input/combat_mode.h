#pragma once
// The input modes of the player's part of a turn. Exactly one is current; the battle driver
// hands it the first touch of every frame after all objects have updated (a frame without a
// touch arrives as a touch beginning at the screen origin). Plain classes, not components.
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class TestGameManager;
class BulletsManager;
class SkillMgr;
class HitEffectManager;
class GridManager;
class AimLine;
class SimpleSkill;

class CombatMode {
public:
    float radius = 0.2f;
    qv::Ref<TestGameManager> context;
    qv::Ref<BulletsManager> bulletsMgr;
    qv::Ref<SkillMgr> skillMgr;
    qv::Ref<HitEffectManager> effectMgr;
    qv::Ref<GridManager> gridMgr;
    qv::Ref<AimLine> aimline;

    virtual ~CombatMode() = default;
    virtual void enterMode() {}
    virtual void updateMode() {}
    virtual void exitMode() {}
    virtual void onTouchBegin() {}
    // Aims: a circle cast along the finger's direction sets the line's length, turn and legality.
    virtual void onTouchContinue(qv::Vector3 screenPos);
    virtual void onTouchEnd(qv::Vector3 screenPos) {}

    // Takes the battle's singletons and the aim line under "Hero".
    void initContext();

    // The radius of the aiming cast and the layers it meets (the default layer only).
    static constexpr float kAimRadius = 0.2f;
    static constexpr int kAimLayerMask = 1;

protected:
    bool InteractFinished() const;
    // The launch force of a release at screenPos, or nothing when the release must be ignored.
    bool ReleaseForce(qv::Vector3 screenPos, qv::Vector2& force) const;
};

class NormalMode : public CombatMode {
public:
    void enterMode() override;
    void exitMode() override {}
    void onTouchEnd(qv::Vector3 screenPos) override;
};

class SuperMode : public CombatMode {
public:
    void enterMode() override;
    void exitMode() override {}
    void onTouchContinue(qv::Vector3 screenPos) override;
    void onTouchEnd(qv::Vector3 screenPos) override;
};

class SkillMode : public CombatMode {
public:
    void enterMode() override;
    void exitMode() override;
    void onTouchContinue(qv::Vector3 screenPos) override;
    void onTouchEnd(qv::Vector3 screenPos) override;

    bool IsCasting() const { return isCasting; }
    void SetCasting(bool v) { isCasting = v; }
    // The spell's cast zone in world units, edges included.
    static bool InCastZone(qv::Vector3 p) { return p.x >= -3 && p.x <= 3 && p.y >= -2 && p.y <= 4; }

private:
    qv::Ref<SimpleSkill> skillScript;
    bool isCasting = false;
};

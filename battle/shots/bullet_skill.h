#pragma once
// The hero's shot skill: the damage of one shot, the shots per volley (the magazine), the
// element buff that hits may spread to neighbours, and the two pools of shot objects the
// volleys fire. The game context keeps one per hero as a template; each battle builds fresh
// pools in its own scene from the selected one.
#include <memory>
#include <vector>

#include "battle/skills/simple_skill.h"
#include "core/heroes/shot_template.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Collider2D;
}
class Bullet;
class BaseUnit;
class BuffTemplate;

class BulletSkill : public SimpleSkill, public ShotTemplate {
public:
    void SetMagazine(int shots) override { Magazine(shots); }
    void SetDamage(int damage) override { Damage = damage; }
    void SetEffectRate(int rate) override { EffectRate(rate); }

    using BulletList = std::vector<qv::Ref<Bullet>>;

    static constexpr float kBuiltEffectRange = 0.7f;
    static constexpr float kStormReach = 10;     // times effectRange: the storm's row-wide reach
    static constexpr float kSuperSpread = 1.5f;  // times effectRange for a super shot

    // ---- designer values ----
    qv::Ref<qv::GameObject> bulletsPrefab;      // the normal shot object (a hidden template)
    qv::Ref<qv::GameObject> superBulletPrefab;  // the super shot object
    std::shared_ptr<const BuffTemplate> buff;   // the hero's element; "storm" spreads along the row

    // ---- state ----
    BulletList normalBullets, superBullets;
    int magazine = 6;
    int effectRate = 0;      // a roll of 0..99 at or below it spreads
    float effectRange = 1;
    BulletList oneShotNormalBullets, oneShotSuperBullets;

    int Magazine() const { return magazine; }
    // Grows both pools of the running battle to the new size; pools never shrink.
    void Magazine(int value);
    int EffectRate() const { return effectRate; }
    void EffectRate(int v) { effectRate = v; }
    float EffectRange() const { return effectRange; }
    void EffectRange(float v) { effectRange = v; }

    // Fresh pools in the current scene, the patches applied.
    void InitSkill();
    void InitNormalBulletList(int length);
    void InitSuperBulletList(int length);
    void ResizeBulletList(int length);
    void ResizeSuperBulletList(int length);

    void OnNormalHit(BaseUnit* target, qv::Vector3 hitPoint, bool isBlock);
    void OnSuperHit(BaseUnit* target, qv::Vector3 hitPoint, bool isBlock);
    // Rolls the spread chance; on success the monster is offered the buff.
    void TriggerEffect(BaseUnit* tgt);
    // The buff for a monster of the same row as the one hit.
    void TriggerStormEffect(BaseUnit* originTgt, BaseUnit* tgt);
    void InitOneShotMode(int bAmount);
    void UpdateSuperBulletDamage();

    // The skill sets itself up through InitSkill, never as a spell.
    void Start() override {}

private:
    Bullet* MakeShot(const qv::GameObject* from, bool super, int damage);
    void DropFinishedPools();
    void Spread(BaseUnit* target, qv::Vector3 hitPoint, float radius);
    bool Qualifies(BaseUnit* unit, BaseUnit* hit) const;
    void GiveBuff(BaseUnit* tgt);

    std::vector<qv::Collider2D*> overlap_;  // reused by the spread queries
};

/*
 * Builds the shot objects a hero fires and decides which monsters near a hit receive the hero's
 * buff. InitSkill fills the normal and super pools through MakeShot, which wires each shot's OnHit
 * back to this skill. A hit then runs through OnNormalHit or OnSuperHit into Spread, which queries
 * the colliders around the point, filters them with Qualifies and hands out buffs. The skill can
 * outlive the shots of a battle, so resizing first drops pools whose shots are gone. The one-shot
 * pools are copied from the regular ones, which must exist first.
 */
#include "battle/shots/bullet_skill.h"

#include <cmath>

#include "battle/buffs/buff_entity.h"
#include "battle/buffs/buff_mgr.h"
#include "battle/buffs/buff_template.h"
#include "battle/shots/bullet.h"
#include "battle/units/base_boss_unit.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

using namespace qv;

namespace {
// Monsters of one row share their height; a little slack covers float drift of the moves.
constexpr float kSameRowSlack = 0.05f;
const std::string kStormBuff = "storm";
}  // namespace

void BulletSkill::Magazine(int value) {
    magazine = value;
    // Before a battle the menu sets the magazine on the template: pools left from a finished
    // battle are gone, and new ones are built by the next battle, never in the menu.
    DropFinishedPools();
    // An empty pool stays empty here: only InitSkill gives it its first shots, and it reads the
    // magazine stored above.
    if (!normalBullets.empty()) ResizeBulletList(value);
    if (!superBullets.empty()) ResizeSuperBulletList(value);
}

// The first shot stands for its whole pool: when its reference reads null, the scene that held the
// shots is gone and the entries are dropped together.
void BulletSkill::DropFinishedPools() {
    for (BulletList* pool : {&normalBullets, &superBullets, &oneShotNormalBullets, &oneShotSuperBullets})
        if (!pool->empty() && !pool->front()) pool->clear();
}

void BulletSkill::InitSkill() {
    EnergyCost = defaultEnergyCost;
    if (GameContext* gc = GameContext::instance.get()) useLimit = gc->userProfiles.guoZaiAmount;
    InitNormalBulletList(magazine);
    InitSuperBulletList(magazine);
    // The shots already carry their damage: a patch that changes Damage reaches later
    // readers of it, not this battle's shots.
    PatchAll();
    // Set after PatchAll, so 0.7 holds whatever the patches did to the range, while useLeft picks
    // up a limit they changed.
    effectRange = kBuiltEffectRange;
    useLeft = useLimit;
}

// Returns a hidden, ready shot, or null after logging. Callers skip a null, so a pool can end up
// shorter than the length asked for.
Bullet* BulletSkill::MakeShot(const GameObject* from, bool super, int damage) {
    if (!from) {
        Log::Error(std::string("BulletSkill ") + skillName + ": no " + (super ? "super " : "") + "shot template");
        return nullptr;
    }
    GameObject* g = Instantiate(from);
    Bullet* shot = g ? g->GetComponent<Bullet>() : nullptr;
    if (!shot) {
        Log::Error("BulletSkill: the shot template " + from->name + " carries no Bullet");
        // The copy is already in the scene, so it has to be destroyed when it cannot serve as a
        // shot.
        if (g) Destroy(g);
        return nullptr;
    }
    shot->Instiate(this);
    shot->type = super ? Bullet::bulletType::ultra : Bullet::bulletType::normal;
    // The handlers hold a Ref and test it, so a shot that hits after the skill is gone spreads
    // nothing instead of calling into a dead object.
    Ref<BulletSkill> self(this);
    if (super)
        shot->OnHit = [self](BaseUnit* t, Vector3 p, bool b) {
            if (self) self->OnSuperHit(t, p, b);
        };
    else
        shot->OnHit = [self](BaseUnit* t, Vector3 p, bool b) {
            if (self) self->OnNormalHit(t, p, b);
        };
    shot->damage = damage;
    g->SetActive(false);
    return shot;
}

void BulletSkill::InitNormalBulletList(int length) {
    normalBullets.clear();
    for (int i = 0; i < length; ++i)
        if (Bullet* b = MakeShot(bulletsPrefab.get(), false, Damage)) normalBullets.emplace_back(b);
}

void BulletSkill::InitSuperBulletList(int length) {
    superBullets.clear();
    for (int i = 0; i < length; ++i)
        if (Bullet* b = MakeShot(superBulletPrefab.get(), true, 2 * Damage)) superBullets.emplace_back(b);
}

void BulletSkill::ResizeBulletList(int length) {
    DropFinishedPools();
    // With 6 shots and a length of 8, two are added; with a length of 4, add is -2 and the loop
    // does not run.
    int add = length - int(normalBullets.size());
    // New shots carry any damage raise the pool already has.
    int dmg = normalBullets.empty() ? Damage : normalBullets.front()->damage;
    for (int i = 0; i < add; ++i)
        if (Bullet* b = MakeShot(bulletsPrefab.get(), false, dmg)) normalBullets.emplace_back(b);
}

void BulletSkill::ResizeSuperBulletList(int length) {
    DropFinishedPools();
    int add = length - int(superBullets.size());
    int dmg = superBullets.empty() ? 2 * Damage : superBullets.front()->damage;
    for (int i = 0; i < add; ++i)
        if (Bullet* b = MakeShot(superBulletPrefab.get(), true, dmg)) superBullets.emplace_back(b);
}

// ---- element spread ----

bool BulletSkill::Qualifies(BaseUnit* unit, BaseUnit* hit) const {
    // The monster that was hit is left out, since the spread is for its neighbours. A null unit,
    // from a collider whose object has no BaseUnit, is rejected here too.
    if (!unit || unit == hit || unit->isDead || unit->IsInGrass()) return false;
    if (dynamic_cast<BaseBossUnit*>(unit)) return false;
    if (BuffMgr* m = unit->GetBuffMgr(); m && m->IsBuffExist(BuffTemplate::SHD)) return false;
    // A two-life monster lying as a tomb has a trigger collider, which the query skips.
    return true;
}

void BulletSkill::GiveBuff(BaseUnit* tgt) {
    if (!buff || !tgt) return;
    tgt->AddBuff(std::make_shared<BuffEntity>(buff));
}

void BulletSkill::TriggerEffect(BaseUnit* tgt) {
    // Rolled separately for each neighbour: at a rate of 30, rolls 0 to 30 give the buff and 31 to
    // 99 do not.
    if (Random::Range(0, 100) <= effectRate) GiveBuff(tgt);
}

void BulletSkill::TriggerStormEffect(BaseUnit* originTgt, BaseUnit* tgt) {
    if (!originTgt || !tgt) return;
    float dy = tgt->transform()->position().y - originTgt->transform()->position().y;
    if (std::fabs(dy) <= kSameRowSlack) GiveBuff(tgt);
}

void BulletSkill::Spread(BaseUnit* target, Vector3 hitPoint, float radius) {
    if (!buff) return;
    if (buff->buffName == kStormBuff) {
        // One roll for the whole row.
        if (Random::Range(0, 100) > effectRate) return;
        // The radius argument is not used for the storm, so normal and super hits reach equally
        // far: 0.7 * 10 = 7 units. The circle is only a first cut; TriggerStormEffect then keeps
        // the monsters within 0.05 of the height of the one hit.
        Physics2D::OverlapCircleNonAlloc(hitPoint, effectRange * kStormReach, overlap_);
        for (Collider2D* c : overlap_) {
            BaseUnit* u = c ? c->gameObject()->GetComponent<BaseUnit>() : nullptr;
            if (Qualifies(u, target)) TriggerStormEffect(target, u);
        }
        return;
    }
    Physics2D::OverlapCircleNonAlloc(hitPoint, radius, overlap_);
    for (Collider2D* c : overlap_) {
        BaseUnit* u = c ? c->gameObject()->GetComponent<BaseUnit>() : nullptr;
        if (Qualifies(u, target)) TriggerEffect(u);
    }
}

void BulletSkill::OnNormalHit(BaseUnit* target, Vector3 hitPoint, bool) { Spread(target, hitPoint, effectRange); }

void BulletSkill::OnSuperHit(BaseUnit* target, Vector3 hitPoint, bool) {
    // At the built range of 0.7 this is a radius of 1.05, against 0.7 for a normal hit.
    Spread(target, hitPoint, kSuperSpread * effectRange);
}

// ---- the one-shot mode ----

void BulletSkill::InitOneShotMode(int bAmount) {
    oneShotNormalBullets.clear();
    oneShotSuperBullets.clear();
    // Checked before the arithmetic below, which divides by bAmount and reads the first shot of
    // both pools. The one-shot pools are already cleared, so a refusal leaves them empty.
    if (bAmount <= 0 || normalBullets.empty() || superBullets.empty() || !normalBullets.front() ||
        !superBullets.front()) {
        Log::Error("BulletSkill: the one-shot mode needs both pools");
        return;
    }
    // The normal pool's damage shared among bAmount shots; each super shot carries the whole pool's.
    int normalDmg = int(normalBullets.size()) / bAmount * normalBullets.front()->damage;
    int superDmg = int(superBullets.size()) * superBullets.front()->damage;
    for (int i = 0; i < bAmount; ++i) {
        // The copies come from live pool shots instead of the prefabs; MakeShot then sets their
        // type, handler and damage anew.
        if (Bullet* b = MakeShot(normalBullets.front()->gameObject(), false, normalDmg)) oneShotNormalBullets.emplace_back(b);
        if (Bullet* b = MakeShot(superBullets.front()->gameObject(), true, superDmg)) oneShotSuperBullets.emplace_back(b);
    }
}

void BulletSkill::UpdateSuperBulletDamage() {
    Bullet* tmpl = bulletsPrefab ? bulletsPrefab->GetComponent<Bullet>() : nullptr;
    // Counts the normal shots but not the damage raises they carry: the base is the template
    // shot's own damage, or Damage when the template has no Bullet. A base of 10 with 6 shots
    // gives 60.
    int dmg = (tmpl ? tmpl->damage : Damage) * int(normalBullets.size());
    for (auto& b : superBullets)
        if (b) b->damage = dmg;
}

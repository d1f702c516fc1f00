/*
 * Carries a skill from its patched numbers through aiming to the end of the cast. Start finds the
 * area and the effect, then lets PatchAll apply the patches. OnAimingAt moves the skill, and Cast
 * copies the monsters the area has collected, sets the damage and starts a chain of timed calls:
 * InvokeSkillLogic, one SingleSkillEvent per hit time, then ClearSkillState. Those calls go by
 * name through the method table, so a renamed method must be renamed there and in its Invoke.
 */
#include "battle/skills/simple_skill.h"

#include <algorithm>

#include "battle/abilities/ability_patch.h"
#include "battle/hero/hero_controller.h"
#include "battle/shots/bullets_manager.h"
#include "battle/skills/skill_area_trigger.h"
#include "battle/skills/skill_effect_player.h"
#include "battle/turn_loop.h"
#include "battle/units/base_boss_unit.h"
#include "battle/units/base_unit.h"
#include "battle/units/spine_animation_controller.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/heroes/hero_values.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

using namespace qv;

void SimpleSkill::Range(float value) {
    range = value;
    ApplyAreaScale();
}

void SimpleSkill::ApplyAreaScale() {
    if (GameObject* area = skillArea.get()) area->transform()->localScale = Vector3(range, range, range);
}

void SimpleSkill::FindArea() {
    Transform* t = transform()->Find(kAreaName);
    // Without a child of that name both references become null, and the later steps then skip the
    // area.
    skillArea = t ? t->gameObject() : nullptr;
    targetArea = t ? t->gameObject()->GetComponent<SkillAreaTrigger>() : nullptr;
}

void SimpleSkill::Start() {
    EnergyCost = defaultEnergyCost;
    if (GameContext* gc = GameContext::instance.get()) useLimit = gc->userProfiles.skillAmount;
    targets.clear();
    FindArea();
    if (targetArea) targetArea->stopScanning();
    // A copy of a live skill would still point at the original's effect.
    if (!mainEffect || !mainEffect->transform()->IsChildOf(transform()))
        mainEffect = GetComponentInChildren<SkillEffectPlayer>(true);
    patchedList.clear();
    PatchAll();
    // Set after PatchAll, so a limit changed by a patch would count; the scale below likewise
    // picks up a range that a patch wrote directly.
    useLeft = useLimit;
    if (HeroController::instance) HeroController::instance->SetSpellUseLeftText(useLeft);
    ApplyAreaScale();
}

SimpleSkill::Numbers SimpleSkill::Current() const { return {Damage, Consume, range, mainEffect}; }

void SimpleSkill::Restore(const Numbers& n) {
    Damage = n.Damage;
    Consume = n.Consume;
    // Goes through the setter so that the area's scale follows the restored range.
    Range(n.range);
    mainEffect = n.mainEffect;
}

// Example: Damage 10 patched to 20 is remembered as 10 and 20. If it is still 20 at the next run,
// it goes back to 10 before patching; if an upgrade has set it to 15, then 15 becomes the new
// base. Defaults are applied before upgrades, so an upgrade with triggers displaces a default that
// has them.
void SimpleSkill::PatchAll() {
    if (patchedOnce_) {
        // What still holds the last patched value goes back to its own; what was set anew
        // since is the new base.
        Numbers now = Current(), base = now;
        if (now.Damage == patched_.Damage) base.Damage = unpatched_.Damage;
        if (now.Consume == patched_.Consume) base.Consume = unpatched_.Consume;
        if (now.range == patched_.range) base.range = unpatched_.range;
        if (now.mainEffect == patched_.mainEffect) base.mainEffect = unpatched_.mainEffect;
        Restore(base);
    }
    unpatched_ = Current();
    patchedList = PatchList();
    for (const auto& p : DefaultPatches)
        if (p) Patch(p);
    for (const auto& p : upgradePatches)
        if (p) Patch(p);
    patched_ = Current();
    patchedOnce_ = true;
}

void SimpleSkill::Patch(const std::shared_ptr<const AbilityPatch>& patch) {
    if (!patch) return;
    patch->ApplyModifers(*this);
    // At most one patch with triggers is in force: the last one applied.
    if (patch->HasTriggers()) {
        // Walks backwards so that an erase does not shift entries still to be checked. The
        // displaced patch loses its triggers, but the number changes it already made stay.
        for (size_t i = patchedList.size(); i-- > 0;)
            if (patchedList[i] && patchedList[i]->HasTriggers()) patchedList.erase(patchedList.begin() + long(i));
    }
    patchedList.push_back(patch);
}

void SimpleSkill::RunTrigger(BaseUnit* target) {
    if (!target || dynamic_cast<BaseBossUnit*>(target)) return;
    // A trigger may destroy the monster; the loop checks this reference before each patch and
    // stops once it is null.
    Ref<BaseUnit> keep(target);
    for (size_t i = 0; i < patchedList.size() && keep; ++i)
        if (patchedList[i]) patchedList[i]->ApplyTriggers(*this, *target);
}

void SimpleSkill::RunTriggerStub(StubUnit* stub) {
    if (!stub) return;
    for (const auto& p : patchedList)
        if (p) p->ApplyTriggersOnStub(*this, *stub);
}

void SimpleSkill::OnAimingAt(Vector3 position) {
    // Aiming is ignored unless the skill is useable. The first accepted call starts the scan, and
    // later ones just move the skill.
    if (skillState != SkillState::isUseable) return;
    if (!targetArea && skillArea) targetArea = skillArea->GetComponent<SkillAreaTrigger>();
    if (targetArea && !targetArea->IsScanning()) targetArea->startScanning();
    transform()->SetPosition(position);
}

void SimpleSkill::Cast(Vector3 position) {
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->CurrentCombo(gm->CurrentCombo() + 1);
    targets.clear();
    // The cast works on its own copy, so monsters entering or leaving the area afterwards do not
    // change who is hit.
    if (targetArea) targets.assign(targetArea->targets.begin(), targetArea->targets.end());
    GameContext* gc = GameContext::instance.get();
    if (gc) {
        if (skillName == "fire") gc->OnSpellFire();
        else if (skillName == "arcane") gc->OnSpellArcance();
        else gc->OnSpellLightning();
    }
    transform()->SetPosition(position);
    if (targetArea) targetArea->stopScanning();
    for (const auto& t : targets)
        if (t && t->animationController) t->animationController->resetColor();
    // A cast deals twice a full volley of the playing hero; patches do not change it.
    if (gc) Damage = 2 * HeroVolleyDamage(*gc, gc->curCharID);
    if (HeroController::instance) HeroController::instance->trySkill();
    Invoke("InvokeSkillLogic", kCastDelay);
}

void SimpleSkill::InvokeSkillLogic() {
    if (mainEffect) mainEffect->Play();
    if (skillAudio && SoundManager::instance) SoundManager::instance->PlayAt(transform()->position(), skillAudio);
    for (float t : hitTimestamps) Invoke("SingleSkillEvent", t);
    // The last entry is taken as the latest, so hitTimestamps must be in ascending order. With
    // times 0.2 and 0.5 this runs 1.5 seconds after the effect starts, 1.8 after the cast.
    Invoke("ClearSkillState", (hitTimestamps.empty() ? 0.f : hitTimestamps.back()) + kClearDelay);
}

void SimpleSkill::SingleSkillEvent() {
    if (hitTimestamps.empty()) return;
    // Damage is shared over the hits and the remainder is dropped: 50 over three hits gives 16
    // each, 48 in all.
    int dmg = Damage / int(hitTimestamps.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        BaseUnit* t = targets[i].get();
        // A dying monster is left alone: hitting it again would count combo steps twice.
        if (!t || t->isDead) continue;
        t->takeDamage(skillName, dmg, Vector2{}, false);
        // The hit may have killed or removed the monster, so both are checked again before its
        // triggers run.
        if (targets[i] && !t->isDead) RunTrigger(t);
    }
}

void SimpleSkill::ClearSkillState() {
    skillState = SkillState::isUseable;
    // Hiding the area also makes SkillAreaTrigger::OnDisable empty its list, so the next aim
    // starts with no old targets.
    if (skillArea) skillArea->SetActive(false);
    // The spell's end hands the turn to the monsters (unless a chest already claimed it).
    if (BulletsManager::instance) BulletsManager::instance->ResumeAllCurrentBullets();
}

void SimpleSkill::SetModifierEffect(const AbilityModifier* by, GameObject* effect) {
    // One effect is kept per modifier, matched by address. Patching again therefore replaces the
    // old object instead of piling up copies.
    for (auto& [mod, obj] : modifierEffects_) {
        if (mod != by) continue;
        if (obj) Destroy(obj.get());
        obj = effect;
        return;
    }
    modifierEffects_.emplace_back(by, effect);
}

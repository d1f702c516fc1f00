/*
 * Maintains the list of monsters under the spell's area, which SimpleSkill::Cast copies. Enter and
 * stay events both go through Collect, and an exit removes the monster and its highlight.
 * startScanning and stopScanning switch the sprite and the flag but leave the list alone.
 */
#include "battle/skills/skill_area_trigger.h"

#include <algorithm>

#include "battle/skills/simple_skill.h"
#include "battle/units/base_unit.h"
#include "battle/units/spine_animation_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {
const std::string kBrickTag = "Brick";
}

void SkillAreaTrigger::Start() { owner = GetComponentInParent<SimpleSkill>(); }

void SkillAreaTrigger::OnDisable() {
    // Colours are reset before the list is emptied, since afterwards nothing here knows which
    // monsters were highlighted.
    for (const auto& t : targets)
        if (t && t->animationController) t->animationController->resetColor();
    targets.clear();
}

bool SkillAreaTrigger::Has(const BaseUnit* u) const {
    return std::any_of(targets.begin(), targets.end(), [u](const Ref<BaseUnit>& t) { return t.get() == u; });
}

void SkillAreaTrigger::Collect(Collider2D* other) {
    if (!other || !other->CompareTag(kBrickTag)) return;
    BaseUnit* u = other->GetComponentInParent<BaseUnit>();
    // Stay events repeat, so a monster already listed is skipped. They also let one that was
    // hidden in grass be collected once it is visible, without entering again.
    if (!u || u->IsInGrass() || Has(u)) return;
    targets.emplace_back(u);
    if (u->animationController) u->animationController->highlightWhenSelect();
}

void SkillAreaTrigger::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->CompareTag(kBrickTag)) return;
    BaseUnit* u = other->GetComponentInParent<BaseUnit>();
    if (!u || !Has(u)) return;
    targets.erase(std::remove_if(targets.begin(), targets.end(), [u](const Ref<BaseUnit>& t) { return t.get() == u; }),
                  targets.end());
    if (u->animationController) u->animationController->resetColor();
}

void SkillAreaTrigger::startScanning() {
    if (render) render->SetEnabled(true);
    isScanning = true;
}

void SkillAreaTrigger::stopScanning() {
    if (render) render->SetEnabled(false);
    isScanning = false;
}

void SkillAreaTrigger::reset() {
    stopScanning();
    targets.clear();
}

void SkillAreaTrigger::SetRange(int r) {
    // 3 gives scale 1.9 and 4 gives 2.9; any other value falls back to the 2x2 scale, 0.9.
    float s = r == 4 ? range4x4Scale : r == 3 ? range3x3Scale : range2x2Scale;
    transform()->localScale = Vector3(s, s, s);
}

/*
 * Turns touches into shots or spell casts during the player's part of a turn. For shots, each
 * continued touch casts a circle and stores the outcome in the AimLine, and the release reads that
 * legality back through ReleaseForce, so a release depends on the aim before it. A successful
 * release or cast sets IsUserInteractFinished, which makes the shot modes ignore input while it
 * stays set. Spells bypass the aim line and use a fixed cast zone and their own casting flag.
 */
#include "battle/input/combat_mode.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/board/grid_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/aim_line.h"
#include "battle/shots/bullets_manager.h"
#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_area_trigger.h"
#include "battle/skills/skill_mgr.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "battle/units/spine_animation_controller.h"
#include "core/context/game_context.h"
#include "core/util/tavrin_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/camera.h"

using namespace qv;

namespace {
UserProfiles* Profile() {
    GameContext* gc = GameContext::instance.get();
    return gc ? &gc->userProfiles : nullptr;
}
}  // namespace

// ---- the base: aiming ----

void CombatMode::initContext() {
    context = TestGameManager::instance.get();
    bulletsMgr = BulletsManager::instance.get();
    skillMgr = SkillMgr::instance.get();
    effectMgr = HitEffectManager::instance.get();
    gridMgr = GridManager::instance.get();
    // The search includes inactive children because the aim line is created hidden.
    if (GameObject* hero = GameObject::Find("Hero")) aimline = hero->GetComponentInChildren<AimLine>(true);
}

bool CombatMode::InteractFinished() const {
    // Works before initContext by falling back to the singleton; with no manager at all, the
    // interaction counts as finished and input is ignored.
    TestGameManager* gm = context ? context.get() : TestGameManager::instance.get();
    return !gm || gm->IsUserInteractFinished;
}

void CombatMode::onTouchContinue(Vector3 screenPos) {
    if (InteractFinished()) return;
    AimLine* line = aimline.get();
    Camera* cam = Camera::main();
    if (!line || !cam) return;
    Vector3 w = cam->ScreenToWorldPoint(screenPos);
    Vector2 point(w.x, w.y);
    Vector3 o3 = line->transform()->position();
    Vector2 origin(o3.x, o3.y);
    Vector2 dir = (point - origin).normalized();
    // Measured from the line's present up axis because setDirection rotates by a relative angle.
    // If the line points straight up and the finger is 30 degrees to the right, turn is -30; the
    // same touch next frame gives 0.
    float turn = Vector2::SignedAngle(line->transform()->up(), dir);

    radius = kAimRadius;
    RaycastHit2D hit;
    // A finger exactly on the origin has no direction; the cast is skipped and the empty hit makes
    // the aim illegal below.
    if (dir.sqrMagnitude() > 0) {
        // At its walking limit the hero stands closer to a side wall than the cast's radius:
        // a wall the circle starts in is not in the way.
        const bool startIn = Physics2D::queriesStartInColliders;
        Physics2D::queriesStartInColliders = false;
        hit = Physics2D::CircleCast(origin, radius, dir, Physics2D::Infinity, kAimLayerMask);
        // This setting is shared by other physics queries, so the earlier value is put back right
        // after the cast.
        Physics2D::queriesStartInColliders = startIn;
    }
    // The field is closed all round; a cast that meets nothing aims nowhere.
    if (!hit) {
        line->ExitLegalDir();
        return;
    }
    // The circle must get at least one radius above the origin before it hits. With the origin at
    // y = -3 and radius 0.2, a centroid at -2.5 is legal and one at -2.9 is not, which rules out
    // flat and downward shots.
    if (hit.centroid.y >= origin.y + radius) line->EnterLegalDir();
    else line->ExitLegalDir();
    line->setLength(Vector2::Distance(origin, hit.centroid));
    line->setDirection(turn);
}

// Direction is taken from the hero's position and scaled to BallSpeed, so finger distance has no
// effect: an offset of (3, 4) at speed 10 gives (6, 8). Use force only when this returns true,
// since some failures leave it untouched and a zero result also returns false.
bool CombatMode::ReleaseForce(Vector3 screenPos, Vector2& force) const {
    if (InteractFinished()) return false;
    AimLine* line = aimline.get();
    if (!line || !line->IsDirLegal()) return false;
    Camera* cam = Camera::main();
    HeroController* hero = HeroController::instance.get();
    TestGameManager* gm = context.get();
    if (!cam || !hero || !gm) return false;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(screenPos.x, screenPos.y, 10));
    Vector3 h = hero->transform()->position();
    force = Vector2(w.x - h.x, w.y - h.y).normalized() * gm->BallSpeed;
    return force.sqrMagnitude() > 0;
}

// ---- normal shots ----

void NormalMode::enterMode() {
    if (aimline) aimline->changeSpriteStyle(0);
    if (bulletsMgr) bulletsMgr->switchBulletType(BulletsManager::BulletType::normal);
    // Drops the legality left by an earlier aim, so a release before any new aim fires nothing.
    if (aimline) aimline->ExitLegalDir();
}

void NormalMode::onTouchEnd(Vector3 screenPos) {
    Vector2 force;
    if (!ReleaseForce(screenPos, force)) return;
    // Needs no null test, because ReleaseForce fails when context is missing.
    context->IsUserInteractFinished = true;
    Log::Info("终止操作");
    if (bulletsMgr) bulletsMgr->launchBullets(force);
    if (aimline) aimline->hide();
}

// ---- super shots ----

void SuperMode::enterMode() {
    if (aimline) aimline->changeSpriteStyle(1);
    if (bulletsMgr) bulletsMgr->switchBulletType(BulletsManager::BulletType::super);
    if (aimline) aimline->hide();
}

void SuperMode::onTouchContinue(Vector3 screenPos) {
    // The base aims first, so the pose chosen below follows the legality of this very touch.
    CombatMode::onTouchContinue(screenPos);
    if (InteractFinished()) return;
    HeroController* hero = HeroController::instance.get();
    if (!hero) return;
    if (aimline && aimline->IsDirLegal()) hero->TryPreGZ();
    else if (hero->curState != HeroController::HeroST::move) hero->tryIdle();  // a walk ends on its own
}

void SuperMode::onTouchEnd(Vector3 screenPos) {
    Vector2 force;
    if (!ReleaseForce(screenPos, force)) return;
    if (bulletsMgr) bulletsMgr->launchBullets(force);
    if (UserProfiles* p = Profile()) {
        p->guoZaiAmount -= 1;
        // Stops the count at 0: 3 becomes 2, while 0 would become -1 and is set back.
        if (p->guoZaiAmount <= 0) p->guoZaiAmount = 0;
        if (HeroController* hero = HeroController::instance.get()) hero->SetGZUseLeftText(p->guoZaiAmount);
    }
    if (aimline) aimline->hide();
    context->IsUserInteractFinished = true;
    Log::Info("终止操作");
}

// ---- spells ----

void SkillMode::enterMode() {
    if (aimline) aimline->hide();
    SkillMgr* mgr = skillMgr ? skillMgr.get() : SkillMgr::instance.get();
    // The spell is fixed on entry; choosing another one in the manager has no effect here until
    // the mode is entered again.
    skillScript = mgr ? mgr->curSkillScript.get() : nullptr;
}

void SkillMode::onTouchContinue(Vector3 screenPos) {
    // Set by a cast and left alone by enterMode and exitMode, so SetCasting(false) must be called
    // before another spell can be aimed.
    if (isCasting) return;
    SimpleSkill* skill = skillScript.get();
    if (!skill) return;
    Vector3 p = TavrinUtils::screenToWorld(screenPos);
    skill->OnAimingAt(p);
    if (HeroController* hero = HeroController::instance.get()) hero->TryPreSkill();
    if (GameObject* area = skill->skillArea.get()) {
        // The spell is told the aim point even outside the zone; just its area marker is hidden
        // there.
        bool in = InCastZone(p);
        if (area->activeSelf() != in) area->SetActive(in);
    }
}

void SkillMode::onTouchEnd(Vector3 screenPos) {
    if (isCasting) return;
    SimpleSkill* skill = skillScript.get();
    if (!skill) {
        Log::Error("SkillMode: no spell selected; nothing to cast");
        return;
    }
    Vector3 p = TavrinUtils::screenToWorld(screenPos);
    // A release outside the zone costs no charge and leaves the player free to aim again. A point
    // at (3, 4) still casts, one at (3.1, 0) does not.
    if (!InCastZone(p)) return;
    skill->Cast(p);
    isCasting = true;
    if (UserProfiles* prof = Profile()) {
        // The spell button lets the player in only with a charge left; a charge count never
        // goes below 0 even when a tutorial step opens the mode without one.
        prof->skillAmount = prof->skillAmount > 0 ? prof->skillAmount - 1 : 0;
        if (HeroController* hero = HeroController::instance.get()) hero->SetSpellUseLeftText(prof->skillAmount);
    }
    if (context) context->IsUserInteractFinished = true;
}

void SkillMode::exitMode() {
    SimpleSkill* skill = skillScript.get();
    if (!skill) return;
    if (SkillAreaTrigger* area = skill->targetArea.get()) {
        for (auto& u : area->targets) {
            // Targets can be gone by now, so empty references are skipped. Colours are reset
            // before the list is cleared, as the list is what leads back to the tinted units.
            if (!u) continue;
            if (auto* anim = u->gameObject()->GetComponentInChildren<SpineAnimationController>(true)) anim->resetColor();
        }
        area->targets.clear();
    }
    if (skill->skillArea) skill->skillArea->SetActive(false);
}

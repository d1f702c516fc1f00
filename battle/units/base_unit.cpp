/*
 * Runs a monster from set-up to removal. Start finds the visual, computes hit points, makes the
 * buff table and then fills the bar, in that order because each step reads what the earlier ones
 * set. A board step slides the unit down and then decides on the warning; an attack only moves it,
 * and the hero is hurt when the unit's trigger meets "Finish". Shots and spells go through
 * takeDamage, which can call die at once, while buff damage only raises a flag. A kill leaves the
 * grid through die and a delayed _die, a unit that got through leaves by BottomDie.
 */
#include "battle/units/base_unit.h"

#include "battle/board/board_move.h"
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/board/grid_manager.h"
#include "battle/buffs/buff_entity.h"
#include "battle/buffs/buff_mgr.h"
#include "battle/combos/battle_upgrade.h"
#include "battle/effects/camera_shake_effect.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/hero/hero_controller.h"
#include "battle/level_result.h"
#include "battle/turn_loop.h"
#include "battle/units/explode_unit.h"
#include "battle/units/hp_bar.h"
#include "battle/units/spine_animation_controller.h"
#include "battle/units/treasure_chest_unit.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pool.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {
// Colours of the floating number for an ordinary named hit; sheep and critical hits show red
// whatever the skill.
constexpr Color kArcaneColor{0.539f, 0.167f, 0.882f, 1};
constexpr Color kFireColor{1, 0.843f, 0, 1};
constexpr Color kPlainColor{0.117f, 0.564f, 1, 1};
constexpr float kMoveTime = 0.3f;
constexpr float kLightningShown = 0.7f;
constexpr float kFinishShake = 0.2f;
constexpr float kWarningRaise = 0.3f;
// A charge that found no "Finish" on its way stops far below the board.
constexpr float kChargeFloor = -30;

// Both managers can be absent, so callers test the result; a missing one costs the effect or sound
// but leaves the damage and death rules unchanged.
HitEffectManager* Fx() { return HitEffectManager::instance.get(); }
SoundManager* Sound() { return SoundManager::instance.get(); }
}  // namespace

GameObject* BaseUnit::Avatar() const { return avatar.get(); }
GameObject* BaseUnit::WarningView() const { return warningView.get(); }
GameObject* BaseUnit::LightningBody() const { return lightningBody.get(); }

// ---- set-up ----

void BaseUnit::Start() {
    // The avatar comes first because tryIdle needs its controller, and Init precedes initHpBar
    // because the bar copies maxHp and currenthp.
    InitAvatar();
    Init();
    initHpBar();
    tryIdle();
}

void BaseUnit::InitAvatar() {
    animationController = GetComponentInChildren<SpineAnimationController>(true);
    // The avatar is the very object that carries the controller, which is why revertAvatar can
    // later fetch the controller from it directly.
    avatar = animationController ? animationController->gameObject() : nullptr;
    // Markers made earlier come along when a live unit is copied: take the own ones.
    warningView = transform()->Find(kWarningName) ? transform()->Find(kWarningName)->gameObject() : nullptr;
    lightningBody = transform()->Find(kLightningName) ? transform()->Find(kLightningName)->gameObject() : nullptr;
}

// Raises the designer's maxHp by factor times level and starts the unit at full health,
// overwriting the preset currenthp. The bonus is added to the field itself, so a second call would
// add it again. Overrides call this first, then set their own values.
void BaseUnit::Init() {
    float factor = 1;
    int level = 0;
    if (GameContext* ctx = GameContext::instance.get()) {
        factor = ctx->hpFactor;
        level = ctx->userProfiles.curGameLevelIndex;
    }
    // Halves go to the even neighbour.
    maxHp = maxHp + int(std::nearbyint(factor * float(level)));
    // With maxHp 100 and factor 1.25, level 2 gives 2.5, rounded to 2, so 102; level 6 gives 7.5,
    // rounded to 8, so 108. Without a context the bonus is 0.
    currenthp = maxHp;
    buffMgr = std::make_shared<BuffMgr>(this, MAX_BUFF_INSTANCE);
}

void BaseUnit::initHpBar() {
    hpbar = GetComponentInChildren<HPBar>(true);
    if (!hpbar) return;
    hpbar->MaxValue(maxHp);
    hpbar->CurrentValue(currenthp);
}

void BaseUnit::updateHpBar() {
    if (hpbar) hpbar->CurrentValue(currenthp);
}

// ---- buffs ----

bool BaseUnit::IsShielded() const { return buffMgr && buffMgr->IsBuffExist(BuffTemplate::BuffType::SHD); }
// False until Init has made the buff table. The sheep state is stored nowhere else: damage, sounds
// and effects ask for it at the moment they need it.
bool BaseUnit::IsSheep() const { return buffMgr && buffMgr->IsBuffExist(BuffTemplate::BuffType::TRA); }

// A buff whose type is already on the unit is dropped, so the running one is neither replaced nor
// renewed. Treasure chests take no buffs here, and explode units refuse TRA, the type that IsSheep
// looks for.
void BaseUnit::AddBuff(const std::shared_ptr<BuffEntity>& buf) {
    if (!buf || !buffMgr) return;
    if (buffMgr->IsBuffExist(buf->getType())) return;
    if (dynamic_cast<TreasureChestUnit*>(this)) return;
    if (dynamic_cast<ExplodeUnit*>(this) && buf->getType() == BuffTemplate::BuffType::TRA) return;
    buffMgr->AddBuff(buf);
}

void BaseUnit::RemoveBuff(const std::shared_ptr<BuffEntity>& buf) {
    if (buffMgr && buf) buffMgr->RemoveBuff(buf);
}

void BaseUnit::RemoveAllBuff() {
    if (buffMgr) buffMgr->RemoveAll();
}

void BaseUnit::ExecuteBuffs() {
    if (buffMgr) buffMgr->UpdateAll();
}

// ---- damage ----

void BaseUnit::CountCombo() {
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->CurrentCombo(gm->CurrentCombo() + 1);
}

// Called from die behind its isDead test, so a unit counts as one kill however often it is hit
// afterwards.
void BaseUnit::CountKill() {
    TestGameManager* gm = TestGameManager::instance.get();
    if (gm && gm->currentLevelResult) gm->currentLevelResult->AddKill(1);
}

// The rate is a percentage: 25 makes about a quarter of the hits critical. Without a BattleUpgrade
// it is 0, and no roll from 0 upward is below that.
static bool RollCritical() {
    float rate = BattleUpgrade::Instance ? BattleUpgrade::Instance->currentCrtRate : 0.f;
    return Random::Range(0.f, 100.f) < rate;
}

// Damage from a named skill. A shield swallows the hit before any number, combo or hit point
// changes. Otherwise sheep is tested before the critical roll, so the two factors never multiply.
// Only an ordinary hit plays a hit animation here, chosen by skill name; the other overload plays
// the plain one for every survivor.
void BaseUnit::takeDamage(const std::string& skillname, int ballDamage, Vector2 hitPoint, bool isBlock) {
    // A zero point stands for "no point given" and is replaced by the unit's own position.
    if (hitPoint == Vector2{0, 0}) hitPoint = transform()->position();
    if (HitEffectManager* fx = Fx()) fx->PlayHitEffect(hitPoint);
    if (IsShielded()) {
        if (SoundManager* s = Sound()) s->PlayShieldHit(transform());
        return;
    }
    int d;
    Color color;
    if (IsSheep()) {
        d = int(sheepDmgFactor * float(ballDamage));
        if (SoundManager* s = Sound()) s->PlayCrtHit(transform());
        color = Color::red();
    } else if (RollCritical()) {
        // The cast cuts the fraction off: 5 damage times 1.5 is 7.5 and costs 7 hit points, while
        // a sheep at factor 2 loses 10.
        d = int(critFactor * float(ballDamage));
        if (SoundManager* s = Sound()) s->PlayCrtHit(transform());
        color = Color::red();
    } else {
        d = ballDamage;
        if (SoundManager* s = Sound()) s->PlayHit(transform(), int(armorType));
        if (skillname == kSkillArcane) {
            tryArcaneHit();
            color = kArcaneColor;
        } else if (skillname == kSkillFire) {
            tryFireHit();
            color = kFireColor;
        } else {
            tryHit();
            color = kPlainColor;
        }
    }
    currenthp -= d;
    if (HitEffectManager* fx = Fx()) fx->PlayDamgeNumber(transform(), d, color);
    CountCombo();
    if (currenthp <= 0) {
        // Clamped before die and the bar update, so that neither sees a negative value.
        currenthp = 0;
        die();
        gameObject()->SendMessage("OnMobBeatToDie");
    }
    updateHpBar();
}

// Damage without a skill name, with the same shield, sheep and critical order. The hit animation
// waits until the hit points are known, so a killing blow goes straight to the death animation.
void BaseUnit::takeDamage(int ballDamage, Vector2 hitPoint, bool isBlock) {
    if (hitPoint == Vector2{0, 0}) hitPoint = transform()->position();
    if (HitEffectManager* fx = Fx()) fx->PlayHitEffect(hitPoint);
    if (IsShielded()) {
        if (SoundManager* s = Sound()) s->PlayShieldHit(transform());
        return;
    }
    int d;
    bool red = true;
    if (IsSheep()) {
        d = int(sheepDmgFactor * float(ballDamage));
        if (SoundManager* s = Sound()) s->PlayCrtHit(transform());
    } else if (RollCritical()) {
        d = int(critFactor * float(ballDamage));
        if (SoundManager* s = Sound()) s->PlayCrtHit(transform());
    } else {
        d = ballDamage;
        red = false;
        if (SoundManager* s = Sound()) s->PlayHit(transform(), int(armorType));
    }
    currenthp -= d;
    if (HitEffectManager* fx = Fx()) {
        if (red) fx->PlayDamgeNumber(transform(), d, Color::red());
        else fx->PlayDamgeNumber(transform(), d);
    }
    if (currenthp <= 0) {
        CountCombo();
        currenthp = 0;
        die();
        gameObject()->SendMessage("OnMobBeatToDie");
    } else {
        tryHit();
        CountCombo();
    }
    updateHpBar();
}

void BaseUnit::takeDelayDamage(int dmg, float delay) { StartCoroutine(DelayedDamage(dmg, delay)); }

// Shield, sheep and critical are judged when the delay ends, not when the damage was ordered, so a
// shield gained during the wait still blocks it.
Routine BaseUnit::DelayedDamage(int dmg, float delay) {
    co_await WaitForSeconds{delay};
    takeDamage(dmg, transform()->position(), false);
}

// Damage from a buff skips the shield test, both factors and the combo count: the given amount is
// always taken in full.
void BaseUnit::takeBufDmg(int dmg, Color color) {
    if (HitEffectManager* fx = Fx()) fx->PlayDamgeNumber(transform(), dmg, color);
    currenthp -= dmg;
    tryHit();
    if (currenthp <= 0) {
        // Dies after every buff of the tick has run.
        willDieAfterBuffExecute = true;
        currenthp = 0;
    }
    updateHpBar();
}

// ---- death and removal ----

BoxCollider2D* BaseUnit::BoxCollider() const { return GetComponent<BoxCollider2D>(); }

// Starts the death once: the isDead test keeps later calls from counting a second kill or
// scheduling a second removal. The unit stays on the grid until _die runs.
void BaseUnit::die() {
    if (isDead) return;
    isDead = true;
    if (IsSheep()) PlaySheepDieSound();
    else PlayDieSound();
    if (hpbar) hpbar->gameObject()->SetActive(false);
    float t = animationController ? animationController->playDie() : 0.f;
    CountKill();
    // Called by name, so _die must stay registered in Methods. If playDie returns 0.8, removal
    // comes after 0.9 seconds; without a controller, after 0.1.
    Invoke("_die", t + 0.1f);
    // The body stays visible during the death animation, but its box no longer takes part in
    // collisions.
    if (BoxCollider2D* box = BoxCollider()) box->SetEnabled(false);
}

void BaseUnit::_die() {
    if (HitEffectManager* fx = Fx()) {
        if (IsSheep()) fx->PlaySheepDieEffect(transform()->position());
        else fx->PlayMobDieEffect(transform()->position());
    }
    if (GridManager* grid = GridManager::instance.get()) grid->removeEnemy(gameObject());
}

// Removal of a unit that reached the hero: at once, with no death animation and no kill counted.
void BaseUnit::BottomDie() {
    if (HitEffectManager* fx = Fx()) fx->PlayHitWallMere(transform()->position());
    if (GridManager* grid = GridManager::instance.get()) grid->removeEnemy(gameObject());
}

// "Bottom" goes through the ordinary death and leaves the hero unhurt. "Finish" is where the hero
// pays: damage hit points, or just 1 for a sheep.
void BaseUnit::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Bottom")) {
        die();
    } else if (other->CompareTag("Finish")) {
        if (reachedFinish_) return;
        // Set before the hero is hurt, so another "Finish" contact costs nothing more. The same
        // flag ends the loop in FallEachFrame.
        reachedFinish_ = true;
        HeroController* hero = HeroController::instance.get();
        if (IsSheep()) {
            if (hero) hero->takeDamage(1, transform());
            if (SoundManager* s = Sound()) s->PlaySheepCrashWall(transform());
        } else {
            if (SoundManager* s = Sound()) s->PlayCrashWall(transform());
            if (hero) hero->takeDamage(damage, transform());
        }
        BottomDie();
        if (CameraShakeEffect* shake = CameraShakeEffect::OfMainCamera()) shake->Trigger(kFinishShake);
    }
}

// ---- the board step ----

float BaseUnit::LocalY() const { return transform()->localPosition.y; }

void BaseUnit::moveForward() {
    // A charging unit is already moved every frame by FallEachFrame; a slide on top would have two
    // routines writing its height.
    if (isChargeing) return;
    tryWalk();
    if (GameContext* ctx = GameContext::instance.get())
        if (LevelData* data = ctx->GetCurrentGameLevelData(); data && data->speed > 1)
            if (HitEffectManager* fx = Fx()) fx->PlayRunDustEffect(transform());
    float d = TestGameManager::CellDistance();
    StartCoroutine(MoveDown(d));
}

// The warning is decided only after the slide, from the final height. With a cell of 1, a unit
// going from -5 to -6 meets the default line and shows it, unless it is in grass.
Routine BaseUnit::MoveDown(float distance) {
    co_await BoardMove::SlideDown(transform(), distance, kMoveTime);
    tryIdle();
    if (PreCheckAttackCondition()) ShowAttackWarning();
    else HideAttackWarning();
}

bool BaseUnit::IsReachEnd() { return LocalY() <= attackLineY; }

// Unlike IsReachEnd, this also requires the unit to be out of grass, so a hidden unit at the line
// does not attack.
bool BaseUnit::CheckAttackCondition() { return !isInGrass && LocalY() <= attackLineY; }

// Kept apart from CheckAttackCondition because casters override that one with a counter that
// advances on each call; asking it for the warning would use up cool-down turns.
bool BaseUnit::PreCheckAttackCondition() { return !isInGrass && LocalY() <= attackLineY; }

void BaseUnit::SetFrontSorting() {
    if (animationController)
        if (SpriteRenderer* r = animationController->VisualRenderer()) r->sortingOrder = 2;
}

// From local height -6 the unit hops to -5.7, then drops to -9, since both targets are taken from
// the starting height. It deals no damage itself: that happens in OnTriggerEnter2D during the
// drop.
void BaseUnit::Sprint() {
    SetFrontSorting();
    if (hpbar) hpbar->gameObject()->SetActive(false);
    Transform* t = transform();
    float y = t->localPosition.y;
    // Down across the "Finish" line in front of the hero.
    Tween::NewSequence()
        .Append(Tween::LocalMoveY(t, y + 0.3f, 0.1f))
        .Append(Tween::LocalMoveY(t, y - 3.f, 1.f))
        .SetTarget(t);
}

void BaseUnit::Attack() { Sprint(); }

// ---- the attack warning ----

void BaseUnit::ShowAttackWarning() {
    if (!warningView) {
        const Prefab* p = Resources::Load(kWarningTemplate);
        if (!p) return;
        GameObject* g = Instantiate(p, transform());
        g->name = kWarningName;
        g->transform()->SetPosition(transform()->position() + Vector3{0, kWarningRaise, 0});
        warningView = g;
    }
    warningView->SetActive(true);
}

void BaseUnit::HideAttackWarning() {
    if (warningView) warningView->SetActive(false);
}

// ---- grass, charge, lightning, substitute visual ----

void BaseUnit::EnterGrass() {
    isInGrass = true;
    RemoveAllBuff();
    gameObject()->layer = kGrassLayer;
}

void BaseUnit::LeaveGrass() {
    isInGrass = false;
    gameObject()->layer = 0;
}

void BaseUnit::BuffCharge() {
    tryWalk();
    if (SoundManager* s = Sound()) s->PlayAt(transform()->position(), BuffChargeSound);
    SetFrontSorting();
    StartCoroutine(ChargeDown());
    // From here on moveForward does nothing, and the fall alone sets the height.
    isChargeing = true;
}

Routine BaseUnit::ChargeDown() { return FallEachFrame(BuffChargeSpeed); }

Routine BaseUnit::FallEachFrame(float step) {
    // The fall ends at "Finish" or at the floor. With a step of 0.1 from height 0, the floor is
    // about 300 unpaused frames away.
    while (transform()->localPosition.y > kChargeFloor && !reachedFinish_) {
        // A fixed step per frame: it stands still while the game is paused.
        if (!BattleFrame::IsPaused()) transform()->localPosition.y -= step;
        co_await NextFrame{};
    }
}

Routine BaseUnit::SlideTo(Vector3 target, float seconds) {
    Vector3 start = transform()->localPosition;
    Vector3 left = target - start;
    while (true) {
        Vector3 step = (target - start) * (Time::deltaTime / seconds);
        // Stops before a step that would reach or pass the target. The small margin absorbs
        // rounding, which could otherwise cost an extra frame, and it also ends a slide that
        // starts at its target.
        if (step.magnitude() + 1e-5f >= left.magnitude()) break;
        transform()->localPosition = transform()->localPosition + step;
        left = target - transform()->localPosition;
        co_await NextFrame{};
    }
    transform()->localPosition = target;
    tryIdle();
    if (PreCheckAttackCondition()) ShowAttackWarning();
    else HideAttackWarning();
}

// The first strike copies the given object onto the unit; later strikes reuse that copy and ignore
// the argument.
void BaseUnit::HitByLightning(const GameObject* lightningGO) {
    if (!lightningBody) {
        if (!lightningGO) return;
        GameObject* g = Instantiate(lightningGO, transform());
        g->name = kLightningName;
        if (avatar) g->transform()->SetPosition(avatar->transform()->position());
        g->transform()->localScale = {1, 1, 1};
        lightningBody = g;
    }
    lightningBody->SetActive(true);
    StartCoroutine(HideLater(lightningBody, kLightningShown));
}

Routine BaseUnit::HideLater(Ref<GameObject> obj, float delay) {
    co_await WaitForSeconds{delay};
    // Tested after the wait, because the object may have gone in the meantime.
    if (obj) obj->SetActive(false);
}

// Shows a substitute visual while keeping the original for revertAvatar. The original is hidden
// only if the substitute has a controller; otherwise it stays visible and keeps receiving the
// animation requests.
void BaseUnit::SetAvatar(GameObject* change) {
    if (!change) return;
    secondAvatar = change;
    if (avatar) change->transform()->SetPosition(avatar->transform()->position());
    change->transform()->SetParent(transform());
    if (auto* ctrl = change->GetComponentInChildren<SpineAnimationController>(true)) {
        animationController = ctrl;
        if (avatar) avatar->SetActive(false);
    } else {
        Log::Error("no spine controller foound");
    }
}

void BaseUnit::revertAvatar() {
    if (avatar) {
        avatar->SetActive(true);
        // The controller is switched back before the substitute is destroyed, so animation
        // requests do not go to an object on its way out.
        animationController = avatar->GetComponent<SpineAnimationController>();
    }
    if (secondAvatar) Destroy(secondAvatar.get());
    secondAvatar = nullptr;
}

void BaseUnit::ReturnEffectToPool(Transform* effect, float delay) { StartCoroutine(ReturnLater(effect, delay)); }

// Returning means hanging the effect under the pool's transform; it is neither destroyed nor
// switched off here.
Routine BaseUnit::ReturnLater(Ref<Transform> effect, float delay) {
    co_await WaitForSeconds{delay};
    if (!effect) co_return;
    if (SpawnPool* pool = PoolManager::Pools(HitEffectManager::kEffectPool)) effect->SetParent(pool->transform());
}

// ---- animation requests ----

void BaseUnit::tryIdle() {
    curState = UnitState::idle;
    if (animationController) animationController->playIdle();
}

// Walk and attack requests leave curState as it was; only idle and the hit variants set it.
void BaseUnit::tryWalk() {
    if (animationController) animationController->playWalk();
}

void BaseUnit::tryAttack() {
    if (animationController) animationController->playAttack();
}

void BaseUnit::tryHit() {
    curState = UnitState::hit;
    if (animationController) animationController->playHit();
}

void BaseUnit::tryArcaneHit() {
    curState = UnitState::hit;
    if (animationController) animationController->playArcaneHit();
}

void BaseUnit::tryFireHit() {
    curState = UnitState::hit;
    if (animationController) animationController->playFireHit();
}

void BaseUnit::PlayDieSound() {
    if (SoundManager* s = Sound()) s->PlayAt(transform()->position(), dieSound);
}

void BaseUnit::PlaySheepDieSound() {
    if (SoundManager* s = Sound()) s->PlaySheepDieAt(transform()->position());
}

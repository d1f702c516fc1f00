/*
 * Launches a volley shot by shot and counts the shots home until the round can move on.
 * launchBullets starts ShootRoutine, which fires the current pool; shots report back through
 * OnBulletOut, and CountBack runs the upgrade hook and starts the next round when the last one is
 * in. Update closes a volley whose missing shots can no longer report, and cancelAliveBullets ends
 * one without starting a round. All of them share currentBulletTotal and totalDeactiveBullets,
 * where a total of 0 means that no volley is being counted.
 */
#include "battle/shots/bullets_manager.h"

#include <string>

#include "battle/effects/hit_effect_manager.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/hero/hero_controller.h"
#include "battle/input/one_shot_mode.h"
#include "battle/shots/bullet.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "battle/battle_views.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

using namespace qv;

namespace {
// The context's shot-skill template of a hero, in hero order.
BulletSkill* ContextShotSkill(GameContext& gc, int hero) {
    // The hero's number indexes this array directly, so the order of the entries must not change.
    const Ref<GameObject>* templates[] = {&gc.arcaneBulletPrefab, &gc.fireBulletPrefab, &gc.lightningBulletPrefab,
                                          &gc.hanbingBulletPrefab, &gc.stormBulletPrefab};
    if (hero < 0 || hero >= int(std::size(templates))) return nullptr;
    GameObject* g = templates[hero]->get();
    return g ? g->GetComponent<BulletSkill>() : nullptr;
}

Vector3 HeroPosition() {
    HeroController* hero = HeroController::instance.get();
    return hero ? hero->transform()->position() : Vector3::zero();
}
}  // namespace

void BulletsManager::Awake() {
    // A second manager is only logged and still takes over as the instance; one already marked for
    // destruction does not count as live.
    if (BulletsManager* live = instance.get(); live && live != this && !live->destroyRequested())
        Log::Error("more than one BulletsManager existed");
    instance = this;
    if (GameContext* gc = GameContext::instance.get()) {
        // The menu's choice wins over the skill set in the scene, and the scene's skill wins over
        // the current hero's template.
        if (BulletSkill* chosen = gc->selectedBullet ? gc->selectedBullet->GetComponent<BulletSkill>() : nullptr) curSkill = chosen;
        // A battle entered without the menu's choice fires the current hero's template.
        else if (!curSkill) curSkill = ContextShotSkill(*gc, int(gc->curCharID));
    }
    // Has to follow the choice above, because it builds the pools of whichever skill curSkill now
    // holds.
    TakeSkill();
    BattleScreen::Get().ShowCancelBtn(false);
}

void BulletsManager::TakeSkill() {
    if (!curSkill) {
        Log::Error("BulletsManager: no shot skill; the hero cannot shoot");
    } else {
        curSkill->InitSkill();
    }
    normalBullets = Pool::Normal;
    superBullets = Pool::Super;
    curType = BulletType::normal;
    currentBullets = normalBullets;
}

void BulletsManager::OnDestroy() {
    // A newer manager may already have taken the slot, and its registration must survive this
    // one's end.
    if (instance.get() == this) instance.reset();
}

void BulletsManager::Update() {
    // While the routine runs, all launched shots may be back before the next one leaves, which
    // would look like a finished volley; so the check waits until the routine has cleared its
    // handle.
    if (!isShooting || shootCoroutine || currentBulletTotal <= 0) return;
    if (totalDeactiveBullets >= currentBulletTotal || ShotsInFlight() > 0) return;
    Log::Warning("BulletsManager: " + std::to_string(currentBulletTotal - totalDeactiveBullets) +
                 " shots of the volley are gone; the volley ends");
    // One short of the total, so the single CountBack below ends the volley exactly once. With 6
    // shots, 4 back and 2 lost, the count goes from 4 to 5 and then to 6.
    totalDeactiveBullets = currentBulletTotal - 1;
    CountBack();
}

BulletSkill::BulletList& BulletsManager::Shots(Pool p) {
    static BulletSkill::BulletList none;
    BulletSkill* s = curSkill.get();
    if (!s) {
        // Callers get a reference they can change, so the shared empty list is cleared each time
        // in case something was added to it.
        none.clear();
        return none;
    }
    switch (p) {
        case Pool::Normal: return s->normalBullets;
        case Pool::Super: return s->superBullets;
        case Pool::OneShotNormal: return s->oneShotNormalBullets;
        case Pool::OneShotSuper: return s->oneShotSuperBullets;
    }
    return s->normalBullets;
}

void BulletsManager::switchBulletType(BulletType type) {
    curType = type;
    currentBullets = type == BulletType::super ? superBullets : normalBullets;
}

void BulletsManager::launchBullets(Vector2 force) {
    currentForce = force;
    // Two routines running at once would write the same counters, so an earlier one is stopped
    // first.
    StopAllCoroutines();
    shootCoroutine = StartCoroutine(ShootRoutine());
}

Routine BulletsManager::ShootRoutine() {
    // Stays true after the routine ends; this class does not clear it itself, so that is left to
    // callers of IsShooting(false).
    isShooting = true;
    // A new volley is counted from nothing.
    totalDeactiveBullets = 0;
    // Fixed at the start: shots added to the pool during the volley wait for the next one.
    const int total = int(CurrentShots().size());
    currentBulletTotal = total;
    int remaining = total;
    const bool super = curType == BulletType::super;
    for (int i = 0; i < total; ++i) {
        // Fetched again for each shot, because the pool can grow or be replaced during the wait
        // and a reference kept across it could dangle.
        BulletSkill::BulletList& shots = CurrentShots();
        Bullet* shot = i < int(shots.size()) ? shots[size_t(i)].get() : nullptr;
        if (shot) {
            Vector3 at = HeroPosition();
            shot->transform()->SetPosition(at);
            shot->gameObject()->SetActive(true);
            shot->launchBall(currentForce);
            ++shotsFired;
            if (SoundManager* s = SoundManager::instance.get()) s->PlayShootAt(at);
            HeroController* hero = HeroController::instance.get();
            if (hero) {
                if (super) hero->tryGZ();
                else hero->tryShoot();
            }
        } else {
            // A shot lost from the pool can never come back: it counts as back now.
            CountBack();
        }
        --remaining;
        BattleScreen::Get().SetShotCountText(std::to_string(remaining) + "/" + std::to_string(currentBulletTotal));
        // The wait follows the last shot too: six shots leave over about 0.75 s, and the cancel
        // button appears at about 0.9 s.
        co_await WaitForSeconds{kShotInterval};
    }
    if (TestGameManager* gm = TestGameManager::instance.get(); gm && gm->oneShotMode) gm->oneShotMode->SetFangYuBlock(true);
    BattleScreen::Get().SetShotCountText("");
    BattleScreen::Get().ShowCancelBtn(true);
    co_await NextFrame{};
    shootCoroutine = {};
}

void BulletsManager::OnBulletOut(Bullet* testBall) {
    // A shot is back once, whichever way it comes back first; a shot at rest (already counted,
    // or recalled) changes nothing, not even the next shooting origin.
    if (!testBall || !testBall->IsLaunch()) return;
    // The pose must be saved before resetBall moves the shot to its rest position.
    if (totalDeactiveBullets == 0)
        if (TestGameManager* gm = TestGameManager::instance.get()) gm->saveInitPosRot(testBall->transform());
    testBall->resetBall();
    CountBack();
}

void BulletsManager::CountBack() {
    ++totalDeactiveBullets;
    if (totalDeactiveBullets >= currentBulletTotal && currentBulletTotal > 0) {
        // Zeroed before the hook and the next round run, so a count arriving from inside them
        // cannot end the same volley again.
        currentBulletTotal = 0;
        if (OnUpgradeBulletAmount) {
            // Called through a copy, so the hook may replace or clear OnUpgradeBulletAmount while
            // it runs.
            UpgradeDelegate hook = OnUpgradeBulletAmount;
            hook();
        }
        if (TestGameManager* gm = TestGameManager::instance.get()) gm->startNextRound();
        totalDeactiveBullets = 0;
    }
}

void BulletsManager::cancelAliveBullets() {
    // Stopped first, or the routine would go on launching shots that were just recalled.
    if (shootCoroutine) {
        StopCoroutine(shootCoroutine);
        shootCoroutine = {};
    }
    Vector3 hero = HeroPosition();
    HitEffectManager* fx = HitEffectManager::instance.get();
    for (auto& ref : CurrentShots()) {
        Bullet* shot = ref.get();
        if (!shot) continue;
        if (shot->IsLaunch() && fx) fx->PlayBulletCancelEffect(shot->transform()->position(), shot->cancelEffect.get());
        // Clears the in-flight flag and moves the shot to its rest pose, so the effect above has
        // to come first and the move to the hero after.
        shot->resetBall();
        shot->transform()->SetPosition(hero);
    }
    // A recalled volley is over: nothing of it is still to count back.
    totalDeactiveBullets = 0;
    currentBulletTotal = 0;
    BattleScreen::Get().ShowCancelBtn(false);
}

// The chest flag works once: it is used up here and this call starts no round; the next call does.
void BulletsManager::ResumeAllCurrentBullets() {
    if (isChestTriggeredNextRound_) {
        isChestTriggeredNextRound_ = false;
        return;
    }
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->startNextRound();
}

void BulletsManager::SwitchToOneShotMode(int bAmount) {
    if (!curSkill) return;
    curSkill->InitOneShotMode(bAmount);
    // Only the slots change; currentBullets keeps its pool until the next switchBulletType. The
    // same holds for SwitchToNormalMode and SelectBulletSkill.
    normalBullets = Pool::OneShotNormal;
    superBullets = Pool::OneShotSuper;
}

void BulletsManager::SwitchToNormalMode() {
    normalBullets = Pool::Normal;
    superBullets = Pool::Super;
}

void BulletsManager::SelectBulletSkill(BulletSkill* skill) {
    if (curSkill && curSkill.get() != skill) curSkill->gameObject()->SetActive(false);
    // InitSkill is not called here, so the new skill's pools are used as they stand.
    curSkill = skill;
    normalBullets = Pool::Normal;
    superBullets = Pool::Super;
}

// More than a query: on a match it also zeroes the total. With no volley counted, 0 equals 0 and
// the answer is true.
bool BulletsManager::AllBulletsRecycled() {
    if (currentBulletTotal != totalDeactiveBullets) return false;
    currentBulletTotal = 0;
    return true;
}

int BulletsManager::ShotsInFlight() {
    int n = 0;
    for (auto& s : CurrentShots())
        if (s && s->IsLaunch()) ++n;
    return n;
}

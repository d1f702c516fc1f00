/*
 * Turns hits, heals and gathered energy into hit points, charges and bar targets, and moves the
 * hero sideways between shots. Calls from the battle change the values at once; Update then eases
 * the bars and the walk toward their targets frame by frame. Awake picks the avatar that the
 * animation calls go through, and Start loads the profile's leftover energy before converting it.
 * Both energies write their charge count and remainder back to the shared profile. curState
 * decides whether Update walks, and lossCheckDue_ carries an unanswered loss check to LateUpdate.
 */
#include "battle/hero/hero_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_frame.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/hero/hero_spine_animation_controller.h"
#include "battle/hero/hero_views.h"
#include "battle/level_result.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "battle/battle_views.h"
#include "core/heroes/char_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr float kSpellMarkerTime = 0.5f;
constexpr float kEnergyMarkerTime = 0.15f;
// Both gain markers are set to this scale and tweened up to 1, so each new gain pops again.
constexpr float kMarkerStartScale = 0.2f;
// Before the second level is unlocked the hero cannot fall.
constexpr int kLastLevelWithoutLoss = 1;

// Null without a game context; the callers then skip whatever depends on the profile.
UserProfiles* Profile() {
    GameContext* gc = GameContext::instance.get();
    return gc ? &gc->userProfiles : nullptr;
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// The bar fill for a value: 3 of 10 gives 0.3, 12 of 10 is held at 1, and a maximum of 0 or less
// counts as full, which also avoids the division.
float Ratio(int cur, int max) { return max > 0 ? std::clamp(float(cur) / float(max), 0.f, 1.f) : 1.f; }
}  // namespace

// ---------------------------------------------------------------- set-up

void HeroController::Awake() {
    // An instance already marked for destruction does not count as live, so its successor can take
    // over before it is gone.
    if (HeroController* live = instance.get(); live && live != this && !live->destroyRequested()) {
        Log::Error("more than one HeroController existed");
        Destroy(gameObject());
        return;
    }
    instance = this;
    TakeAvatar();
}

void HeroController::OnDestroy() {
    // A rejected duplicate is destroyed too; without this test it would clear the reference to the
    // live hero.
    if (instance.get() == this) instance = nullptr;
}

void HeroController::TakeAvatar() {
    GameContext* gc = GameContext::instance.get();
    if (!gc) return;
    const std::string name = gc->GetHeroSpineName();
    // Without a designer list the hero's own children are the avatars.
    if (hero_avatars.empty())
        for (Transform* c : transform()->children()) hero_avatars.emplace_back(c->gameObject());
    for (const auto& a : hero_avatars) {
        GameObject* avatar = a.get();
        // The first avatar with the matching name is taken. The others are not switched off here,
        // so they keep the active state they already have.
        if (!avatar || avatar->name != name) continue;
        avatar->SetActive(true);
        spineAnimController = avatar->GetComponent<HeroSpineAnimationController>();
        Transform* shield = avatar->transform()->Find(kShieldName);
        zd_shiled = shield ? shield->gameObject() : nullptr;
        if (zd_shiled) zd_shiled->SetActive(false);
        break;
    }
}

void HeroController::Start() {
    // Must come first: it loads the energies and their maximums, which the next two calls turn
    // into charges and bar targets.
    initState();
    ApplySuperShotEnergy();
    UpdateSkillEnergyUI();
}

// Hit points start full, while both energies resume from the remainders kept in the profile.
// Without a game context the field defaults stand.
void HeroController::initState() {
    GameContext* gc = GameContext::instance.get();
    if (gc) {
        if (auto s = gc->GetCharState(gc->curCharID)) maxhp = s->maxHp;
        else Log::Error("HeroController: no battle values for hero " + std::to_string(int(gc->curCharID)));
        hp = maxhp;
        maxEnergy = gc->GetCurrentEnergyCost(int(gc->curCharID), 0);
        energy = gc->userProfiles.gzEnergyleft;
        maxMp = gc->GetCurrentMPCost(int(gc->curCharID), 0);
        mp = gc->userProfiles.skillEnergyleft;
    } else {
        hp = maxhp;
    }
    // The bars move on from what the scene shows.
    if (hpBar) hpFill_ = hpBar->value();
    if (mpBar) mpFill_ = mpBar->fillAmount;
    UpdateUIDisplay();
    SetText(gzEnergyPlusText, "");
    if (spellEnergyPlusImage) spellEnergyPlusImage->SetEnabled(false);
}

// ---------------------------------------------------------------- frame

void HeroController::Update() {
    // Bars move a step a frame toward their targets.
    if (hpFill_ != hpTarget_) {
        // The min and max stop the bar exactly on its target: from 0.95 toward 1 a step of 0.1
        // gives 1, not 1.05. The inequality test above relies on that to come to rest.
        hpFill_ = hpFill_ < hpTarget_ ? std::min(hpTarget_, hpFill_ + kBarStep) : std::max(hpTarget_, hpFill_ - kBarStep);
        if (hpBar) hpBar->SetValue(hpFill_);
    }
    if (mpFill_ != mpTarget_) {
        mpFill_ = mpFill_ < mpTarget_ ? std::min(mpTarget_, mpFill_ + kBarStep) : std::max(mpTarget_, mpFill_ - kBarStep);
        if (mpBar) mpBar->fillAmount = mpFill_;
    }
    // The walk goes a fixed step per frame and stands still in a pause.
    if (curState != HeroST::move || BattleFrame::IsPaused()) return;
    Transform* t = transform();
    Vector3 p = t->position();
    // Within one step the hero snaps to the target; stepping on would carry him past it and back
    // again. With speed 0.1, a gap of 0.07 ends the walk here.
    if (std::fabs(p.x - nextShootPosition.x) <= speed) {
        t->SetPosition(nextShootPosition);
        curState = HeroST::idle;
        Stand();
        return;
    }
    p.x += p.x < nextShootPosition.x ? speed : -speed;
    t->SetPosition(p);
}

void HeroController::LateUpdate() {
    if (!lossCheckDue_) return;
    // Cleared before asking, so each request is answered once. The hit points are read afresh
    // below, so a heal earlier in the frame that lifted the hero drops the check.
    lossCheckDue_ = false;
    TestGameManager* gm = TestGameManager::instance.get();
    if (hp <= 0 && gm && !gm->isLose) gm->CheckLose();
}

// ---------------------------------------------------------------- hit points

void HeroController::UpdateUIDisplay() {
    SetText(hpBarText, std::to_string(hp) + "/" + std::to_string(maxhp));
    hpTarget_ = Ratio(hp, maxhp);
}

void HeroController::takeDamage(int dmg, Transform* tran) {
    // The level result gets the whole hit, before any clamping: 5 damage at 3 hit points is
    // reported as 5.
    if (TestGameManager* gm = TestGameManager::instance.get(); gm && gm->currentLevelResult)
        gm->currentLevelResult->OnDamaged(dmg);
    hp -= dmg;
    if (HitEffectManager::instance) HitEffectManager::instance->PlayDamgeNumber(tran, dmg, Color::red());
    if (hp <= 0) hp = 0;
    // Has to follow the clamp to 0, since it tests for exactly 0. On a protected level, 3 hit
    // points minus 5 go to -2, then 0, then 1, and the loss branch below is not entered.
    if (UserProfiles* p = Profile(); p && p->curLevelIndex <= kLastLevelWithoutLoss && hp == 0) hp = 1;
    UpdateUIDisplay();
    if (hp == 0) {
        TestGameManager* gm = TestGameManager::instance.get();
        if (gm) gm->CheckLose();
        // Not lost while a combo heal is pending: asked again when this frame ends.
        lossCheckDue_ = !gm || !gm->isLose;
    }
    if (warnning) warnning->Show();
}

void HeroController::GetHeal(int amount) {
    hp += amount;  // no upper bound: a heal may lift the hero above its maximum
    if (HitEffectManager::instance) HitEffectManager::instance->PlayHealNumber(amount);
    UpdateUIDisplay();
    if (hpRecoverEffect) hpRecoverEffect->PlayOnce();
    if (SoundManager::instance) SoundManager::instance->PlayHpSound();
    // A heal that leaves the hero down does not cancel the loss. The check waits for the end
    // of the frame: a combo heal clears its pending flag only after it has healed.
    if (hp <= 0) lossCheckDue_ = true;
}

void HeroController::ShowRecoveryHPEffect() {
    if (hpRecoverEffect) hpRecoverEffect->PlayOnce();
}

void HeroController::SetMpCostText(int cost) {
    maxMp = cost;
    UpdateUIDisplay();
}

// ---------------------------------------------------------------- spell energy

void HeroController::GatherMp(int amount) {
    UserProfiles* p = Profile();
    // With all charges held, the gain is dropped entirely, marker and sound included.
    if (!p || p->skillAmount > kMaxCharges - 1) return;
    mp += amount;
    if (Image* marker = spellEnergyPlusImage.get()) {
        marker->SetEnabled(true);
        marker->transform()->localScale = Vector3::one() * kMarkerStartScale;
        Tween::Scale(marker->transform(), 1.f, kSpellMarkerTime);
    }
    if (mp < maxMp) {
        if (skillBtn) skillBtn->PlayGainMPSound();
    } else {
        // Surplus is not carried over: with a maximum of 30, 28 plus 5 becomes 30.
        // UpdateSkillEnergyUI then turns that into one charge and starts again from 0.
        mp = maxMp;
        if (skillBtn) skillBtn->PlayFullSound();
    }
    UpdateSkillEnergyUI();
}

// Converts a full bar into a charge as well as redrawing it, so calling it can change the profile.
// A conversion at the charge limit keeps the count and still empties mp.
void HeroController::UpdateSkillEnergyUI() {
    UserProfiles* p = Profile();
    if (!p) return;
    if (mp >= maxMp) {
        mp = 0;
        p->skillAmount = std::min(kMaxCharges, p->skillAmount + 1);
        if (skillBtn) skillBtn->GetOneMore();
        SetSpellUseLeftText(p->skillAmount);
    }
    // Stored after the conversion, so the next set-up resumes from the remainder and does not
    // grant the same charge twice.
    p->skillEnergyleft = mp;
    // At the limit the bar shows full and the text shows the maximum label, whatever mp holds.
    if (p->skillAmount == kMaxCharges) {
        SetText(mpBarText, StaticTextLanguagePackageManager::ContentOr("key_max"));
        SetMpBarTarget(1);
    } else {
        SetText(mpBarText, std::to_string(mp) + "/" + std::to_string(maxMp));
        SetMpBarTarget(Ratio(mp, maxMp));
    }
}

void HeroController::SetMpBarTarget(float t) { mpTarget_ = std::clamp(t, 0.f, 1.f); }

void HeroController::SetFullMp() {
    SetText(mpBarText, StaticTextLanguagePackageManager::ContentOr("key_max"));
    SetMpBarTarget(1);
}

// ---------------------------------------------------------------- super-shot energy

void HeroController::GatherEnergy(int e) {
    UserProfiles* p = Profile();
    if (!p || p->guoZaiAmount > kMaxCharges - 1) return;
    energy += e;
    // The round total counts the whole gain, even the part the cap below drops: 178 plus 5 with a
    // maximum of 180 adds 5 here but leaves 180 in energy.
    roundGatherEnergy += e;
    if (Text* plus = gzEnergyPlusText.get()) {
        plus->text = "+" + std::to_string(roundGatherEnergy);
        plus->transform()->localScale = Vector3::one() * kMarkerStartScale;
        Tween::Scale(plus->transform(), 1.f, kEnergyMarkerTime);
    }
    // Energy beyond a full bar is lost.
    energy = std::min(energy, maxEnergy);
    ApplySuperShotEnergy();
}

void HeroController::ApplySuperShotEnergy() {
    UserProfiles* p = Profile();
    if (!p) return;
    // No maximum makes no charge and an empty bar.
    if (maxEnergy <= 0) {
        if (guozaiBtn) guozaiBtn->ShowEnergy(std::max(0, energy), maxEnergy, 0);
        return;
    }
    // Whole bars become charges and the rest stays: 400 with a maximum of 180 gives 2 charges and
    // 40 left. Charges above the limit are lost, yet their energy is still taken off.
    int full = std::max(0, energy) / maxEnergy;
    if (full > 0) {
        p->guoZaiAmount = std::min(kMaxCharges, p->guoZaiAmount + full);
        SetGZUseLeftText(p->guoZaiAmount);
    }
    p->gzEnergyleft = energy - maxEnergy * full;
    energy = p->gzEnergyleft;
    if (guozaiBtn) guozaiBtn->ShowEnergy(energy, maxEnergy, full);
}

void HeroController::SetFullEnergy() {
    if (guozaiBtn) guozaiBtn->SetFullEnergy();
}

// Resets the per-round counters and markers; the energies and charges themselves carry on into the
// next round.
void HeroController::RoundRefresh() {
    roundGatherEnergy = 0;
    roungGatherMP = 0;
    SetText(gzEnergyPlusText, "");
    if (spellEnergyPlusImage) spellEnergyPlusImage->SetEnabled(false);
}

// Every change of a charge count passes here (a shot or cast spent, a charge gained or
// bought), so the buttons refresh their looks with the count.
void HeroController::SetGZUseLeftText(int time) {
    SetText(gzLimitText, std::to_string(time));
    if (guozaiBtn) guozaiBtn->CheckBlack();
}
void HeroController::SetSpellUseLeftText(int time) {
    SetText(skillLimitText, std::to_string(time));
    if (skillBtn) skillBtn->CheckBlack();
}

// ---------------------------------------------------------------- pose and walk

void HeroController::ToggleShield(bool val) {
    // The current animation is left alone; the shield poses are chosen by the next Stand, tryMove
    // or tryShield.
    IsShieldMode = val;
    if (zd_shiled) zd_shiled->SetActive(val);
}

void HeroController::Stand() {
    HeroSpineAnimationController* a = spineAnimController.get();
    if (!a) return;
    // An avatar without a shield stand animation falls back to the plain one.
    if (IsShieldMode && !a->zd_stand.empty()) a->PlayZDStand();
    else a->PlayStand();
}

void HeroController::tryIdle() {
    // A walk to the next shooting origin finishes first; the hero stands when it arrives.
    if (curState == HeroST::move) return;
    curState = HeroST::idle;
    Stand();
}

void HeroController::tryMove(Vector3 initPos, float movespeed) {
    speed = movespeed;
    Vector3 here = transform()->position();
    // The target x is held within the limit on either side, so 3 becomes 2.11 with the default
    // limit. Height stays the hero's own, since the walk is sideways.
    nextShootPosition = Vector3(std::clamp(initPos.x, -posXLimit, posXLimit), here.y, initPos.z);
    // Set before the avatar test, so the hero still walks when there is nothing to animate.
    curState = HeroST::move;
    HeroSpineAnimationController* a = spineAnimController.get();
    if (!a) return;
    // Compared after the clamp, so the animation faces the way the hero will really go.
    bool right = nextShootPosition.x > here.x;
    if (IsShieldMode && !a->zd_walk.empty()) right ? a->PlayZDWalk_R() : a->PlayZDWalk_L();
    else right ? a->PlayWalk_R() : a->PlayWalk_L();
}

void HeroController::StopWalk() {
    // Leaving the move state is what halts the steps in Update. It also lets a later tryIdle
    // through, which is refused during a walk.
    if (curState == HeroST::move) curState = HeroST::shoot;
}

void HeroController::tryShoot() {
    curState = HeroST::shoot;
    if (spineAnimController) spineAnimController->PlayAttack();
}

// Leaves curState alone, so a walk under way continues beneath this pose.
void HeroController::TryPreGZ() {
    if (spineAnimController) spineAnimController->PlayPreGZ();
}

void HeroController::TryPreSkill() {
    if (spineAnimController) spineAnimController->PlayPreSkill();
}

void HeroController::tryGZ() {
    // A super volley stops a walk as a normal one does: its shots leave from one point.
    StopWalk();
    if (spineAnimController) spineAnimController->PlayAttackGZ();
}

void HeroController::trySkill() {
    if (spineAnimController) spineAnimController->PlayAttackSkill();
}

void HeroController::tryShield() {
    HeroSpineAnimationController* a = spineAnimController.get();
    // Unlike Stand and tryMove there is no plain fallback: without shield mode or a shield hit
    // animation, nothing plays.
    if (a && IsShieldMode && !a->zd_hit.empty()) a->PlayZDHit();
}

#include "battle/hero/hero_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_frame.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/level_result.h"
#include "battle/test_game_manager.h"
#include "core/game_context.h"
#include "core/sound_manager.h"
#include "menu/heroes/char_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

using namespace qv;

void HeroController::Awake() {
    if (HeroController* live = instance.get(); live && live != this && !live->destroyRequested()) {
        Log::Error("more than one HeroController existed");
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void HeroController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void HeroController::Start() {
    initState();
    UpdateSkillEnergyUI();
}

void HeroController::initState() {
    maxEnergy = kSuperShotEnergyCost;
    maxMp = kSpellEnergyCost;
    if (GameContext* ctx = GameContext::instance.get()) {
        // The chosen hero's maximum at its upgrade level; the scene's value without a template.
        if (auto state = ctx->GetCharState(int(ctx->curCharID))) maxhp = state->maxHp;
        maxEnergy = ctx->GetCurrentEnergyCost(int(ctx->curCharID), 0);
        maxMp = ctx->GetCurrentMPCost(int(ctx->curCharID), 0);
        energy = ctx->userProfiles.gzEnergyleft;
        mp = ctx->userProfiles.skillEnergyleft;
    }
    hp = maxhp;
    UpdateUIDisplay();
}

void HeroController::UpdateUIDisplay() {
    if (hpBarText) hpBarText->text = std::to_string(hp) + "/" + std::to_string(maxhp);
}

void HeroController::takeDamage(int dmg, Transform* tran) {
    TestGameManager* gm = TestGameManager::instance.get();
    if (gm && gm->currentLevelResult) gm->currentLevelResult->OnDamaged(dmg);
    hp -= dmg;
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayDamgeNumber(tran, dmg, Color::red());
    if (hp <= 0) hp = 0;
    // Before the second level is unlocked the hero cannot fall.
    GameContext* ctx = GameContext::instance.get();
    if (ctx && ctx->userProfiles.curLevelIndex <= 1 && hp == 0) hp = 1;
    UpdateUIDisplay();
    if (hp == 0 && gm) gm->CheckLose();
}

void HeroController::GetHeal(int amount) {
    hp += amount;  // no upper bound: a heal may lift the hero above its maximum
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayHealNumber(amount);
    UpdateUIDisplay();
    if (SoundManager* s = SoundManager::instance.get()) s->PlayHpSound();
}

void HeroController::GatherMp(int amount) {
    GameContext* ctx = GameContext::instance.get();
    if (!ctx || ctx->userProfiles.skillAmount > 2) return;
    mp += amount;
    if (mp >= maxMp) mp = maxMp;
    UpdateSkillEnergyUI();
}

void HeroController::UpdateSkillEnergyUI() {
    GameContext* ctx = GameContext::instance.get();
    if (!ctx) return;
    UserProfiles& p = ctx->userProfiles;
    if (mp >= maxMp) {
        mp = 0;
        p.skillAmount = std::min(kMaxCharges, p.skillAmount + 1);
        SetSpellUseLeftText(p.skillAmount);
    }
    p.skillEnergyleft = mp;
}

void HeroController::GatherEnergy(int e) {
    GameContext* ctx = GameContext::instance.get();
    if (!ctx || ctx->userProfiles.guoZaiAmount > 2) return;
    energy += e;
    roundGatherEnergy += e;
    energy = std::min(energy, maxEnergy);
}

void HeroController::RoundRefresh() {
    roundGatherEnergy = 0;
    roungGatherMP = 0;
}

void HeroController::SetGZUseLeftText(int time) {
    if (gzLimitText) gzLimitText->text = std::to_string(time);
}

void HeroController::SetSpellUseLeftText(int time) {
    if (skillLimitText) skillLimitText->text = std::to_string(time);
}

void HeroController::tryIdle() { curState = HeroST::idle; }

void HeroController::tryShoot() { curState = HeroST::shoot; }

void HeroController::tryMove(Vector3 initPos, float movespeed) {
    speed = movespeed;
    nextShootPosition = {std::clamp(initPos.x, -posXLimit, posXLimit), transform()->position().y, initPos.z};
    curState = HeroST::move;
}

void HeroController::Update() {
    if (curState != HeroST::move || BattleFrame::IsPaused()) return;
    Vector3 p = transform()->position();
    if (std::fabs(p.x - nextShootPosition.x) <= speed) {
        transform()->SetPosition(nextShootPosition);
        tryIdle();
        return;
    }
    p.x += p.x < nextShootPosition.x ? speed : -speed;
    transform()->SetPosition(p);
}

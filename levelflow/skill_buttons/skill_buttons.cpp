#include "levelflow/skill_buttons/skill_buttons.h"

#include <algorithm>

#include "battle/hero/hero_controller.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {

UserProfiles* Profile() {
    GameContext* gc = GameContext::instance.get();
    return gc ? &gc->userProfiles : nullptr;
}

bool VolleyFlying() {
    BulletsManager* b = BulletsManager::instance.get();
    return b && b->isShooting;
}

void Click(bool ready) {
    if (SoundManager* s = SoundManager::instance.get()) ready ? s->PlayClickReady() : s->PlayClickNotReady();
}

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- looks

void ChargeButtonBase::ShowGlow(bool on, bool colouredIcon) {
    Show(effect, on);
    if (Image* i = icon.get()) {
        const float t = colouredIcon ? 1.f : kGreyTint;
        i->color = {t, t, t, i->color.a};
    }
}

void ChargeButtonBase::Lock() {
    isLock = true;
    Show(lockIcon, true);
    Show(useLeft, false);
    UnusableLook();
    look_ = ChargeLook::Locked;
}

void ChargeButtonBase::Unlock() {
    isLock = false;
    Show(lockIcon, false);
    Show(useLeft, true);
}

void ChargeButtonBase::UsableLook() {
    if (fillMask) fillMask->fillAmount = 0;
    ShowGlow(true, true);
    look_ = ChargeLook::Usable;
}

void ChargeButtonBase::UnusableLook() {
    if (fillMask) fillMask->fillAmount = 1;
    ShowGlow(false, false);
    look_ = ChargeLook::Unusable;
}

void ChargeButtonBase::GainedLook() {
    UsableLook();
    ++chargesGained_;
}

// ---------------------------------------------------------------- super-shot button

void NewGuoZaiBtn::Awake() { Instance = this; }

void NewGuoZaiBtn::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool NewGuoZaiBtn::CanUse() const {
    const UserProfiles* p = Profile();
    return p && p->guoZaiAmount > 0;
}

void NewGuoZaiBtn::Start() {
    buttonStarted_ = true;
    GameContext* gc = GameContext::instance.get();
    // Unlocked from the level after the unlock level on.
    if (!gc || gc->userProfiles.curLevelIndex < gc->UnlockMagicSkillLevel + 1) {
        Lock();
        return;
    }
    Unlock();
    HeroController* hero = HeroController::instance.get();
    ResetGZ(gc->userProfiles.gzEnergyleft, hero ? hero->maxEnergy : 0);
    CanUse() ? UsableLook() : UnusableLook();
}

void NewGuoZaiBtn::ResetGZ(int cur, int max) {
    if (HeroController* hero = HeroController::instance.get()) hero->energy = cur;
    const UserProfiles* p = Profile();
    if (p && p->guoZaiAmount >= HeroController::kMaxCharges) {
        if (energyText) energyText->text = StaticTextLanguagePackageManager::ContentOr("key_max");
        if (energyBar) energyBar->fillAmount = 1;
        return;
    }
    if (energyText) energyText->text = std::to_string(cur) + " / " + std::to_string(max);
    if (energyBar) energyBar->fillAmount = max > 0 ? std::clamp(float(cur) / float(max), 0.f, 1.f) : 0.f;
}

// The hero has already turned full bars into charges: cur is the remainder.
void NewGuoZaiBtn::ShowEnergy(int cur, int max, int gainedCharges) {
    if (isLock) return;
    if (gainedCharges > 0) GainedLook();
    ResetGZ(cur, max);
    if (!CanUse()) UnusableLook();
}

void NewGuoZaiBtn::SetFullEnergy() {
    if (energyText) energyText->text = StaticTextLanguagePackageManager::ContentOr("key_max");
    if (energyBar) energyBar->fillAmount = 1;
}

void NewGuoZaiBtn::CheckBlack() {
    if (!buttonStarted_ || isLock) return;
    CanUse() ? UsableLook() : UnusableLook();
}

void NewGuoZaiBtn::OnPointerDown(PointerEventData&) { Press(); }

void NewGuoZaiBtn::Press() {
    if (isLock) return;
    TestGameManager* gm = TestGameManager::instance.get();
    if (!CanUse()) {
        Log::Info(kNoChargeLog);
        Click(false);
        return;
    }
    if (VolleyFlying() || !gm) {
        Click(false);
        return;
    }
    Click(true);
    if (gm->CurMode() == gm->superMode.get()) {
        ShowGlow(true, true);
        look_ = ChargeLook::Ready;
        gm->switchToNormalMode();
    } else {
        ShowGlow(true, true);
        look_ = ChargeLook::Active;
        gm->switchToSuperMode();
    }
}

// ---------------------------------------------------------------- spell button

void SkillButtonPointerDownTrigger::Awake() { Instance = this; }

void SkillButtonPointerDownTrigger::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool SkillButtonPointerDownTrigger::CanUse() const {
    const UserProfiles* p = Profile();
    return p && p->skillAmount > 0;
}

void SkillButtonPointerDownTrigger::Start() {
    buttonStarted_ = true;
    GameContext* gc = GameContext::instance.get();
    if (!gc || gc->userProfiles.curLevelIndex < gc->UnlockSpellLevel + 1) {
        Lock();
        return;
    }
    Unlock();
    CanUse() ? UsableLook() : UnusableLook();
}

void SkillButtonPointerDownTrigger::GetOneMore() {
    if (isLock) return;
    GainedLook();
}

void SkillButtonPointerDownTrigger::CheckBlack() {
    if (!buttonStarted_ || isLock) return;
    CanUse() ? UsableLook() : UnusableLook();
}

void SkillButtonPointerDownTrigger::OnClick() {
    if (isLock) return;
    TestGameManager* gm = TestGameManager::instance.get();
    if (VolleyFlying() || !CanUse() || !gm) {
        Click(false);
        return;
    }
    Click(true);
    if (gm->CurMode() == gm->skillMode.get()) {
        UsableLook();
        gm->switchToNormalMode();
    } else {
        ShowGlow(false, true);
        look_ = ChargeLook::Active;
        gm->switchToSkillMode(skillIndex);
    }
}

/*
 * Draws and gates the battle's two charge buttons. The charge count is read from the profile
 * whenever a look or a tap depends on it, so no copy here can go stale. Start decides whether a
 * button is locked; after that ShowEnergy, GetOneMore and CheckBlack redraw it and return early
 * while it is locked. A tap has to pass the lock, charge and volley tests, then compares the
 * battle's current mode with the button's own to choose between entering and leaving it. Both
 * buttons take their looks from ChargeButtonBase, and ResetGZ also writes the energy back to the
 * hero.
 */
#include "levelflow/skill_buttons/skill_buttons.h"

#include <algorithm>

#include "battle/effects/particle_effect_player.h"
#include "battle/hero/hero_controller.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {

// Null while there is no context; both CanUse methods then answer false, so a button without a
// profile counts as holding no charge.
UserProfiles* Profile() {
    GameContext* gc = GameContext::instance.get();
    return gc ? &gc->userProfiles : nullptr;
}

// A volley is out, or the monsters' turn runs (its steps lower the volley flag before the
// turn ends): no skill may start then.
bool VolleyFlying() {
    BulletsManager* b = BulletsManager::instance.get();
    TestGameManager* gm = TestGameManager::instance.get();
    return (b && b->isShooting) || (gm && gm->IsEnemyTurnRunning());
}

void Click(bool ready) {
    if (SoundManager* s = SoundManager::instance.get()) ready ? s->PlayClickReady() : s->PlayClickNotReady();
}

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- press feedback

void SkillBtnAnimation::Shrink() {
    Transform* t = transform();
    // A press during a shrink starts again from the rest size, never from a shrunk one.
    if (!shrinking_) rest_ = t->localScale;
    // The old tween goes before the scale is reset, or it would keep writing its own values over
    // the new ones. With a rest scale of 1 and endScale 0.8 the button runs down to 0.8, then the
    // completion puts it back to 1 in one step.
    Tween::Kill(t);
    t->localScale = rest_;
    shrinking_ = true;
    // The callback asks the Ref again at the end, since the button may be gone before the shrink
    // is over.
    Ref<SkillBtnAnimation> self(this);
    Tween::Scale(t, rest_ * endScale, time).SetEase(animationCurve).OnComplete([self] {
        if (SkillBtnAnimation* a = self.get()) {
            a->transform()->localScale = a->rest_;
            a->shrinking_ = false;
        }
    });
}

// ---------------------------------------------------------------- wave gauge

void skillEnergyMask::SetProgress(float p) {
    // Only the target changes here; Update brings the mask to it. With the default heights a p of
    // 0.5 gives -60 + 53 * 0.5 = -33.5. The height is clamped for p outside 0..1, while value
    // keeps the raw number.
    value = p;
    currentTargetY = Y_empty + (Y_full - Y_empty) * std::clamp(p, 0.f, 1.f);
}

// Both are world positions and must be taken before the first Update, which pins the fill to one
// and restarts the wave from the other.
void skillEnergyMask::Start() {
    if (fill) fillPos = fill->position();
    if (mask) maskPos = mask->position();
}

void skillEnergyMask::Update() {
    // value is a public field, so the target is worked out anew each frame, also when value was
    // written without SetProgress.
    SetProgress(value);
    Transform* m = mask.get();
    if (!m) return;
    Vector3 p = m->position();
    // The wave runs 2 units left a frame and jumps back to its start once it is more than 40 away:
    // an offset of 40 still shows, 42 restarts it.
    p.x -= 2;
    if (p.x < maskPos.x - 40) p.x = maskPos.x;
    m->SetPosition(p);
    const float y = m->localPosition.y;
    // The snap keeps the mask from passing the target and swinging around it. Under an unscaled
    // parent, a step from -34 toward -33.5 lands on -33 and is set back to -33.5.
    if (currentTargetY > y) {
        m->SetPosition(m->position() + Vector3(0, 1, 0));
        if (m->localPosition.y >= currentTargetY) m->localPosition.y = currentTargetY;
    } else if (currentTargetY < y) {
        m->SetPosition(m->position() - Vector3(0, 1, 0));
        if (m->localPosition.y <= currentTargetY) m->localPosition.y = currentTargetY;
    }
    // Put back after the mask has moved, so that a fill parented to the mask does not travel with
    // it.
    if (fill) fill->SetPosition(fillPos);
}

// ---------------------------------------------------------------- looks

void ChargeButtonBase::TakeParts(Component* self) {
    // Only gaps are filled; a part that is already set is kept. Inactive children count in the
    // search for press animations.
    if (!glow && effect) glow = effect->GetComponent<SkeletonGraphic>();
    if (!source) source = self->GetComponent<AudioSource>();
    if (btnAnimations.empty())
        for (SkillBtnAnimation* a : self->GetComponentsInChildren<SkillBtnAnimation>(true)) btnAnimations.emplace_back(a);
}

void ChargeButtonBase::ShowGlow(bool on, bool colouredIcon) {
    Show(effect, on);
    if (Image* i = icon.get()) {
        // The grey is a tint on the three colour channels; the alpha is kept as it was.
        const float t = colouredIcon ? 1.f : kGreyTint;
        i->color = {t, t, t, i->color.a};
    }
}

void ChargeButtonBase::PlayGlow(bool birth, bool thenReady) {
    SkeletonGraphic* g = glow.get();
    AnimationState* s = g ? g->animationState() : nullptr;
    if (!s) return;
    if (!birth) {
        s->SetAnimation(0, kReady, true);
        return;
    }
    s->SetAnimation(0, kReadyBirth, false);
    // Queued on the same track, so the loop follows the birth and does not replace it.
    if (thenReady) s->AddAnimation(0, kReady, true, 0);
}

void ChargeButtonBase::Lock(int unlockLevel) {
    isLock = true;
    Show(lockIcon, true);
    Show(useLeft, false);
    if (Text* t = lockText.get())
        t->text = StaticTextLanguageSelector::FormatComposite(StaticTextLanguagePackageManager::ContentOr(kLockTextItem),
                                                              std::to_string(unlockLevel));
    // isLock has to be raised before this call, which reads it to choose the Locked look.
    UnusableLook();
    look_ = ChargeLook::Locked;
}

// Chooses no look of its own; the Start methods follow it with the usable or unusable one.
void ChargeButtonBase::Unlock() {
    isLock = false;
    Show(lockIcon, false);
    Show(useLeft, true);
}

void ChargeButtonBase::UsableLook() {
    if (fillMask) fillMask->fillAmount = 0;
    ShowGlow(true, true);
    PlayGlow(true, true);
    look_ = ChargeLook::Usable;
}

void ChargeButtonBase::UnusableLook() {
    if (fillMask) fillMask->fillAmount = 1;
    ShowGlow(false, false);
    look_ = isLock ? ChargeLook::Locked : ChargeLook::Unusable;
}

void ChargeButtonBase::GainedLook() {
    UsableLook();
    if (fullEffect) fullEffect->PlayOnce();
    ++chargesGained_;
}

void ChargeButtonBase::Shrink() {
    for (auto& a : btnAnimations)
        if (a) a->Shrink();
}

void ChargeButtonBase::Play(AudioClip* clip) {
    if (AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

// ---------------------------------------------------------------- super-shot button

void NewGuoZaiBtn::Awake() {
    Instance = this;
    TakeParts(this);
}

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
    const int opensAt = gc ? gc->UnlockMagicSkillLevel + 1 : 0;
    // With an unlock level of 10, opensAt is 11: a player whose curLevelIndex is 10 still sees the
    // lock, with 11 in its text. Without a context the button locks too.
    if (!gc || gc->userProfiles.curLevelIndex < opensAt) {
        Lock(opensAt);
        return;
    }
    Unlock();
    HeroController* hero = HeroController::instance.get();
    ResetGZ(gc->userProfiles.gzEnergyleft, hero ? hero->maxEnergy : 0);
    CanUse() ? UsableLook() : UnusableLook();
}

// The hero gets cur even when the charges are at their maximum and the bar shows full instead.
// Below the maximum, 30 of 120 gives the text "30 / 120" and a fill of 0.25.
void NewGuoZaiBtn::ResetGZ(int cur, int max) {
    if (HeroController* hero = HeroController::instance.get()) hero->energy = cur;
    const UserProfiles* p = Profile();
    if (p && p->guoZaiAmount >= HeroController::kMaxCharges) {
        if (energyText) energyText->text = StaticTextLanguagePackageManager::ContentOr("key_max");
        if (energyBar) energyBar->fillAmount = 1;
        return;
    }
    if (energyText) energyText->text = std::to_string(cur) + " / " + std::to_string(max);
    // A bar with no maximum is empty, never a division by zero.
    if (energyBar) energyBar->fillAmount = max > 0 ? std::clamp(float(cur) / float(max), 0.f, 1.f) : 0.f;
}

// The hero has already turned full bars into charges: cur is the remainder.
void NewGuoZaiBtn::ShowEnergy(int cur, int max, int gainedCharges) {
    if (isLock) return;
    if (gainedCharges > 0) {
        GainedLook();
        // prefull lets the charge sound through once for a run of gains. Energy without a charge
        // clears it, but only when the source is silent, which also keeps quick kills from piling
        // up sounds.
        if (!prefull) {
            Play(full);
            prefull = true;
        }
    } else if (max > 0 && !(source && source->isPlaying())) {
        Play(increase);
        prefull = false;
    }
    ResetGZ(cur, max);
    if (!CanUse()) UnusableLook();
}

void NewGuoZaiBtn::SetFullEnergy() {
    if (energyText) energyText->text = StaticTextLanguagePackageManager::ContentOr("key_max");
    if (energyBar) energyBar->fillAmount = 1;
}

void NewGuoZaiBtn::CheckBlack() {
    // Before Start has run, isLock still has its default of false, and a redraw would light a
    // button that is about to be locked.
    if (!buttonStarted_ || isLock) return;
    CanUse() ? UsableLook() : UnusableLook();
}

void NewGuoZaiBtn::ReadyState() {
    ShowGlow(true, true);
    PlayGlow(true, false);
    look_ = ChargeLook::Ready;
}

void NewGuoZaiBtn::ActiveState() {
    ShowGlow(true, true);
    PlayGlow(false, false);
    look_ = ChargeLook::Active;
}

void NewGuoZaiBtn::OnPointerDown(PointerEventData&) { Press(); }

void NewGuoZaiBtn::Press() {
    if (isLock) return;
    Shrink();
    TestGameManager* gm = TestGameManager::instance.get();
    // The tap itself takes no charge, it only switches modes. The charge test comes before the
    // volley test, so its log line appears during a volley too.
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
    // The battle's mode is the toggle's only memory, so a mode left by another path does not put
    // the button out of step.
    if (gm->CurMode() == gm->superMode.get()) {
        ReadyState();
        gm->switchToNormalMode();
    } else {
        ActiveState();
        gm->switchToSuperMode();
    }
}

// ---------------------------------------------------------------- spell button

void SkillButtonPointerDownTrigger::Awake() {
    Instance = this;
    TakeParts(this);
}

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
    const int opensAt = gc ? gc->UnlockSpellLevel + 1 : 0;
    if (!gc || gc->userProfiles.curLevelIndex < opensAt) {
        Lock(opensAt);
        return;
    }
    Unlock();
    CanUse() ? UsableLook() : UnusableLook();
}

// Shows the gain without reading the count, unlike CheckBlack, which chooses the look from the
// profile.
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
    Shrink();
    TestGameManager* gm = TestGameManager::instance.get();
    if (VolleyFlying() || !CanUse() || !gm) {
        Click(false);
        return;
    }
    Click(true);
    // ReadyState here is the whole usable look with its looping glow, where the super-shot
    // button's plays only the birth.
    if (gm->CurMode() == gm->skillMode.get()) {
        ReadyState();
        gm->switchToNormalMode();
    } else {
        // The spell's mode hides the glow: the aim shows instead.
        ShowGlow(false, true);
        look_ = ChargeLook::Active;
        gm->switchToSkillMode(skillIndex);
    }
}

/*
 * Times the battle's banners with chained delayed calls. Start hides everything and, outside the
 * first tutorial chapters, mutes the music and later launches the title and the start sound side
 * by side; ShowGameEnd is a separate road, taken on demand. The delayed calls carry this component
 * as their target, and those that touch it also check a Ref first.
 */
#include "levelflow/battle_ui/before_fighting_ui.h"

#include "core/flow/game_state_viewer.h"
#include "core/sounds/audio_manager.h"
#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "levelflow/battle_ui/do_tween_animation_zarn.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace qv;

namespace {
// Gives null for a missing parent or too few children, which SetShown then skips, so an incomplete
// banner does not crash.
GameObject* ChildObject(Transform* t, int i) {
    return t && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}
void SetShown(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void BeforeFightingUI::Awake() {
    parent = ChildObject(transform(), 0);
    if (parent) {
        titleImage = ChildObject(parent->transform(), 0);
        startImage = ChildObject(parent->transform(), 1);
    }
}

TextParameter BeforeFightingUI::GetParameterAtStart() {
    GameContext* ctx = GameContext::Instance();
    return ctx ? TextParameter(ctx->userProfiles.curGameLevelIndex) : TextParameter();
}

void BeforeFightingUI::Start() {
    SetShown(titleImage, false);
    SetShown(startImage, false);
    SetShown(parent, false);
    SetShown(EndText, false);
    // Read once and captured below, so muting and the start sound go together: the end of that
    // sound is what brings the music back, and muting without it would leave the battle silent.
    const bool prime = QuestServices::Get().IsPrimeTutorial();
    if (!prime)
        if (GameContext* ctx = GameContext::Instance()) ctx->SetMusicVolume(0);
    Ref<BeforeFightingUI> self(this);
    Tween::DelayedCall(kTitleDelay, [self, prime] {
        if (!self || prime) return;
        self->ShowUITips();
        self->PlayStartSound();
    }).SetTarget(this);
}

void BeforeFightingUI::PlayGroup(int id) {
    // Groups played here are 0 with the title, 1 with the start image and 2 with the end banner.
    for (DoTweenAnimationZarn* a : GetComponentsInChildren<DoTweenAnimationZarn>(true))
        if (a->ID == id) a->PlayAnimation();
}

void BeforeFightingUI::ShowUITips() {
    SetShown(parent, true);
    SetShown(titleImage, true);
    PlayGroup(0);
    Ref<BeforeFightingUI> self(this);
    // Counted from Start, the title appears at 0.8 s, the start image replaces it at 2.8 s and the
    // banner closes at 3.3 s.
    Tween::DelayedCall(kTitleSeconds, [self] {
        if (!self) return;
        SetShown(self->titleImage, false);
        SetShown(self->startImage, true);
        self->PlayGroup(1);
        Tween::DelayedCall(kStartImageSeconds, [self] {
            if (!self) return;
            SetShown(self->startImage, false);
            SetShown(self->parent, false);
        }).SetTarget(self.get());
    }).SetTarget(this);
}

void BeforeFightingUI::PlayStartSound() {
    AudioClip* clip = AudioManager::Instance()->Play(kStartSound);
    // Without a clip the delay is 0, so the music is restored without waiting for a sound.
    float length = clip ? clip->length() : 0.f;
    Tween::DelayedCall(length, [] {
        if (restoreMusic) {
            restoreMusic();
            return;
        }
        if (GameContext* ctx = GameContext::instance.get())
            ctx->SetMusicVolume(AudioManager::SwitchToVolume(AudioManager::MusicSwitch()));
    }).SetTarget(this);
}

BeforeFightingUI* BeforeFightingUI::ShowGameEnd(std::function<void()> endAction) {
    // Set before the wait: GameTimeAllUICtr::StartInteract leaves this state alone, so a late
    // intro step cannot put an ending battle back to Gaming.
    GameStateViewer::Instance()->gameState = GameState::Clearing;
    SetShown(parent, true);
    SetShown(EndText, true);
    PlayGroup(2);
    Ref<BeforeFightingUI> self(this);
    // Held by a shared pointer, so copies of the callback share one function and emptying it below
    // empties it for all of them.
    auto action = std::make_shared<std::function<void()>>(std::move(endAction));
    Tween::DelayedCall(kEndSeconds, [self, action] {
        if (self) {
            SetShown(self->EndText, false);
            SetShown(self->parent, false);
        }
        // Once, then forgotten.
        std::function<void()> run = std::move(*action);
        *action = nullptr;
        if (run) run();
    }).SetTarget(this);
    return this;
}

/*
 * Runs the pause as a two-state switch: Pause and Resume flip shown_, and each ends in PushToggle,
 * which swaps the back-key entry so that the next press does the opposite. Start applies the
 * stored audio switches, wires the buttons and leaves the panel hidden with the pause entry in
 * place. Restart and Exit first record the choice in pending_ and open the confirmation; OnYes
 * then acts on that choice and goes through LeaveBattle before a scene is loaded.
 */
#include "levelflow/pause/battle_pause_panel.h"

#include "battle/turn_loop.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "core/sounds/sound_manager.h"
#include "core/time/time_scale_holds.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

// Listeners hold a Ref and look the panel up at each click, so a click that finds no panel does
// nothing. A button that is not set is skipped.
template <class F> void Bind(const Ref<Button>& b, BattlePausePanel* panel, F f) {
    if (!b) return;
    Ref<BattlePausePanel> self(panel);
    b->onClick.AddListener([self, f] {
        if (BattlePausePanel* p = self.get()) (p->*f)();
    });
}

// The switches' click is heard even as the sound goes off: it plays before the switch.
void Click() { AudioManager::Instance()->Play(kClickSound); }

// Without a game manager the battle counts as over, so the back key cannot pause when there is no
// battle to hold.
bool BattleOver() {
    TestGameManager* gm = TestGameManager::instance.get();
    return !gm || gm->isWin || gm->isLose;
}
}  // namespace

// The music is the AudioSource on the main camera. It is switched here separately from the volume
// that SetMusicVolume hands to the game context.
void BattlePausePanel::MusicSourceEnabled(bool on) {
    if (Camera* cam = Camera::main())
        if (AudioSource* music = cam->GetComponent<AudioSource>()) music->SetEnabled(on);
}

void BattlePausePanel::Start() {
    const int music = PlayerPrefs::GetInt(MUSIC, 1);
    const int sound = PlayerPrefs::GetInt(SOUND, 1);
    // Only -1 means off: a stored 0 or a missing preference becomes 1. The raw value is compared
    // the same way below, so volume and source start in agreement.
    clickMusicCounts = music == -1 ? -1 : 1;
    clickSoundCounts = sound == -1 ? -1 : 1;
    SetMusicVolume(clickMusicCounts);
    SetSoundVolume(clickSoundCounts);
    MusicSourceEnabled(music != -1);
    if (SoundManager* s = SoundManager::instance.get()) s->SoundOn(sound != -1);

    Ref<BattlePausePanel> self(this);
    // Both music buttons end here with the state to go to, so the field, the volume, the stored
    // preference and the camera's source change together.
    auto musicTo = [](BattlePausePanel* p, int v) {
        Click();
        p->clickMusicCounts = v;
        p->SetMusicVolume(v);
        PlayerPrefs::SetInt(MUSIC, v);
        p->OnMusicCheck(v == 1);
    };
    auto soundTo = [](BattlePausePanel* p, int v) {
        Click();
        p->clickSoundCounts = v;
        p->SetSoundVolume(v);
        PlayerPrefs::SetInt(SOUND, v);
        p->OnSoundCheck(v == 1);
    };
    // The button visible while the music is on is the one that turns it off, hence -1; its
    // counterpart passes 1. The sound pair works the same way.
    if (Button* b = music_Sound.buttonMusicOn.get()) b->onClick.AddListener([self, musicTo] { if (auto* p = self.get()) musicTo(p, -1); });
    if (Button* b = music_Sound.buttonMusicOff.get()) b->onClick.AddListener([self, musicTo] { if (auto* p = self.get()) musicTo(p, 1); });
    if (Button* b = music_Sound.buttonSoundOn.get()) b->onClick.AddListener([self, soundTo] { if (auto* p = self.get()) soundTo(p, -1); });
    if (Button* b = music_Sound.buttonSoundOff.get()) b->onClick.AddListener([self, soundTo] { if (auto* p = self.get()) soundTo(p, 1); });
    Bind(YesButton, this, &BattlePausePanel::OnYes);
    Bind(NoButton, this, &BattlePausePanel::OnNo);

    // Hidden by hand, because Resume returns at once while shown_ is false.
    SetConfirmWindow(false);
    gameObject()->SetActive(false);
    shown_ = false;
    PushToggle(false);
}

// The hold is keyed by this panel, so a panel destroyed while paused has to let go of it or the
// time would stay held.
void BattlePausePanel::OnDestroy() { TimeScaleHolds::Release(this); }

void BattlePausePanel::PushToggle(bool resume) {
    EscapeKeyCtr* keys = EscapeKeyCtr::Instance();
    // Removing the panel's entry before adding keeps it at one, even when the same direction is
    // pushed twice in a row.
    keys->RemoveDirections(this);
    Ref<BattlePausePanel> self(this);
    if (resume) {
        keys->AddDirections([self] {
            if (BattlePausePanel* p = self.get()) p->OnResumeClickForEscapeKey();
        }, this);
    } else {
        keys->AddDirections([self] {
            BattlePausePanel* p = self.get();
            if (!p) return;
            if (BattleOver()) {
                // Nothing to pause once the battle has ended; the toggle stays for later.
                p->PushToggle(false);
                return;
            }
            Click();
            p->Pause();
        }, this);
    }
}

void BattlePausePanel::Pause() {
    // A second pass would save the already closed input into inputBefore_, and Resume would then
    // leave the battle without input.
    if (shown_) return;
    shown_ = true;
    gameObject()->SetActive(true);
    TimeScaleHolds::Hold(this, "pause");
    if (TestGameManager* gm = TestGameManager::instance.get()) {
        // The input may already be off for another reason, so its value is kept and put back by
        // Resume instead of being forced to true.
        inputBefore_ = gm->isInteractable;
        gm->isInteractable = false;
    }
    PushToggle(true);
}

void BattlePausePanel::Resume() {
    // While hidden, inputBefore_ may be out of date; writing it back would disturb the running
    // battle's input.
    if (!shown_) return;
    shown_ = false;
    SetConfirmWindow(false);
    gameObject()->SetActive(false);
    TimeScaleHolds::Release(this);
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->isInteractable = inputBefore_;
    PushToggle(false);
}

void BattlePausePanel::OnResumeClick() {
    Click();
    Resume();
}

void BattlePausePanel::OnResumeClickForEscapeKey() {
    Click();
    Resume();
}

void BattlePausePanel::SetMusicVolume(int v) {
    // The division is done in integers before the cast: 1 gives 2 / 2 = 1 and -1 gives 0 / 2 = 0,
    // so the volume is either full or silent.
    const float volume = float((v + 1) / 2);
    if (GameContext* gc = GameContext::Instance()) gc->SetMusicVolume(volume);
    Show(music_Sound.musicOn, volume != 0);
    Show(music_Sound.musicoff, volume == 0);
    if (Button* b = music_Sound.buttonMusicOn.get()) b->gameObject()->SetActive(volume != 0);
    if (Button* b = music_Sound.buttonMusicOff.get()) b->gameObject()->SetActive(volume == 0);
}

void BattlePausePanel::SetSoundVolume(int v) {
    const float volume = float((v + 1) / 2);
    if (GameContext* gc = GameContext::Instance()) gc->SetSoundVolume(volume);
    Show(music_Sound.soundOn, volume != 0);
    Show(music_Sound.soundoff, volume == 0);
    if (Button* b = music_Sound.buttonSoundOn.get()) b->gameObject()->SetActive(volume != 0);
    if (Button* b = music_Sound.buttonSoundOff.get()) b->gameObject()->SetActive(volume == 0);
}

void BattlePausePanel::OnMusicCheck(bool isOn) { MusicSourceEnabled(isOn); }

void BattlePausePanel::OnSoundCheck(bool isOn) {
    if (SoundManager* s = SoundManager::instance.get()) s->SoundOn(isOn);
}

void BattlePausePanel::OnRestartClick() {
    pending_ = Pending::Restart;
    SetConfirmWindow(true);
}

void BattlePausePanel::OnExitClick() {
    Click();
    pending_ = Pending::Exit;
    SetConfirmWindow(true);
    Ref<GameObject> window(ConfirmWindow.get());
    if (GameObject* w = window.get())
        EscapeKeyCtr::Instance()->AddDirections([window] {
            // Hides the confirmation alone; the battle stays paused behind it.
            if (GameObject* o = window.get()) o->SetActive(false);
        }, w);
}

// pending_ picks the question, so it must be set before the window is shown. Hiding turns both
// questions off whatever is pending.
void BattlePausePanel::SetConfirmWindow(bool show) {
    Show(ConfirmWindow, show);
    Show(restartQuestion, show && pending_ == Pending::Restart);
    Show(exitQuestion, show && pending_ == Pending::Exit);
}

void BattlePausePanel::OnYes() {
    switch (pending_) {
        case Pending::Restart:
            // A restart from the pause panel is free; the end panels' replay pays.
            LeaveBattle();
            SceneManager::LoadScene(kBattleScene);
            break;
        case Pending::Exit:
            ConfirmExcit();
            Click();
            break;
        case Pending::None: break;
    }
}

void BattlePausePanel::OnNo() {
    SetConfirmWindow(false);
    Click();
}

void BattlePausePanel::LeaveBattle() {
    // Lets go of all the holds and not just the panel's own, since the whole battle is being left;
    // the next scene must not start with its time held.
    TimeScaleHolds::ReleaseAll();
    if (TestGameManager* gm = TestGameManager::instance.get()) {
        gm->isInteractable = true;
        gm->StopAllCoroutines();
    }
}

void BattlePausePanel::ConfirmExcit() {
    LeaveBattle();
    SceneManager::LoadScene(BACK_FROM_GAME_SCENE);
}

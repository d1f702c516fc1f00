/*
 * Runs the settings window: the music and sound toggles, the language choice, the social and
 * rating buttons, and the two cloud dialogs. Init wires the buttons once and then brings knobs,
 * language marks and volumes in line with the stored settings. A toggle tap moves the knob,
 * applies the volume and stores the switch, in that order of duties. A language tap only records
 * the new id; Update notices the change and raises the event. Windows opened here register a
 * back-key action under their own game object, and closing them removes it by that same object.
 */
#include "menu/settings/settig_panel.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/language_id_record.h"
#include "core/texts/static_text_language_package_manager.h"
#include "menu/settings/data_process_window.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"

#include <algorithm>
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "store/services/facebook_utils.h"

using namespace qv;

// ---------------------------------------------------------------- the toggles

void MusicVolumeCtr::InitEndValue(int dir, float& endValue) const {
    // Only 1 means on here. Without a marker the target is the knob's present x, so the slide goes
    // nowhere.
    const Transform* marker = dir == 1 ? onPos.get() : offPos.get();
    endValue = marker ? marker->localPosition.x : transform()->localPosition.x;
}

// The fill shows the off side of the track: on (1) gives 1 - 1 = 0, off (-1) gives 1 + 1 = 2, cut
// to 1.
void MusicVolumeCtr::Place(int dir) {
    // Off gives 2, drawn as a full track.
    if (Image* f = fill.get()) f->fillAmount = std::min(1.0f, float(1 - dir));
    const Transform* marker = dir == -1 ? offPos.get() : onPos.get();
    if (marker) transform()->localPosition = marker->localPosition;
}

void MusicVolumeCtr::Start() { ShowStored(); }

// Jumps straight to the stored position with no slide, for the first display.
void MusicVolumeCtr::ShowStored() {
    musicDir = AudioManager::MusicSwitch();
    Place(musicDir);
}

void MusicVolumeCtr::OnButtonClick() {
    musicDir = -musicDir;
    Move(musicDir);
}

void MusicVolumeCtr::Move(int direction) {
    float endX = 0;
    InitEndValue(direction, endX);
    const float onX = onPos ? onPos->localPosition.x : 0;
    const float offX = offPos ? offPos->localPosition.x : 1;
    Ref<MusicVolumeCtr> self(this);
    // A quick second tap must stop the slide in progress, or two tweens would pull the knob to
    // opposite ends.
    Tween::Kill(transform());
    Tween::LocalMoveX(transform(), endX, t)
        .OnUpdate([self, onX, offX] {
            MusicVolumeCtr* c = self.get();
            if (!c || !c->fill) return;
            // The signed span lets the track run either way. With on at 40 and off at -40 the span
            // is -80, so x = 0 gives -40 / -80 = 0.5 and x = -40 gives 1. Markers at the same x
            // would divide by zero, hence the test.
            float span = offX - onX;
            float x = c->transform()->localPosition.x;
            c->fill->fillAmount = span == 0 ? 0 : std::clamp((x - onX) / span, 0.0f, 1.0f);
        })
        .OnComplete([self, direction] {
            MusicVolumeCtr* c = self.get();
            if (!c) return;
            // The picture changes when the slide ends, using the direction captured at its start.
            if (Image* img = c->GetComponent<Image>()) img->sprite = direction == 1 ? c->onImage : c->offImage;
        });
}

// The sound toggle keeps its own direction and borrows Place and Move from the music toggle.
void SoundVolumeCtr::ShowStored() {
    soundDir = AudioManager::SoundSwitch();
    Place(soundDir);
}

void SoundVolumeCtr::OnButtonClick() {
    soundDir = -soundDir;
    Move(soundDir);
}

void MutiLanButtonCtr::SetButton(int currentLanID) {
    Transform* t = transform();
    const bool chosen = currentLanID == LanID;
    // Child 0 is the look of an unchosen language and child 1 that of the chosen one; a button
    // lacking either child is tolerated.
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(!chosen);
    if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(chosen);
}

void SettingPanelWrapper::Awake() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        // Zero offsets put the panel's edges exactly on its anchors.
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

// ---------------------------------------------------------------- the window

std::array<Button*, 9> SettigPanel::ControlReference::ById() const {
    // The position in this array is the language id that Init passes to SetLangueValue, so
    // reordering it changes which language each button selects. The second button, for example,
    // selects id 1.
    return {buttonEn.get(),      buttonZh.get(),      buttonFan.get(),     buttonFa.get(),     buttonDe.get(),
            buttonXiBanYa.get(), buttonPutaoYa.get(), buttonTuerQi.get(), buttonRussian.get()};
}

void SettigPanel::Awake() {
    // Starting equal means only a later change counts. If Init then sets another stored language,
    // the first Update reports it.
    lastLanValue = lanValue;
    clickMusicCounts = AudioManager::MusicSwitch();
    clickSoundCounts = AudioManager::SoundSwitch();
}

void SettigPanel::Start() {
    // Wiring and the stored settings come before hiding, so the window is ready when it is first
    // shown.
    Init();
    gameObject()->SetActive(false);
}

void SettigPanel::Init() {
    // Guards against adding the listeners twice, which would make one tap flip a switch and flip
    // it back.
    if (inited_) return;
    inited_ = true;
    UpdateLoginButtonState();
    Ref<SettigPanel> self(this);
    auto on = [&](const Ref<Button>& b, std::function<void(SettigPanel&)> fn) {
        if (Button* btn = b.get())
            btn->onClick.AddListener([self, fn] {
                if (SettigPanel* p = self.get()) fn(*p);
            });
    };
    on(facebookShareButton, [](SettigPanel&) { FacebookUtils::ShareToFacebook(); });
    on(contactUs, [self](SettigPanel&) {
        AudioManager::Instance()->Play(kButtonSound);
        // The window may be gone when the delay ends, so it is looked up again then.
        Tween::DelayedCall(kContactDelay, [self] {
            if (SettigPanel* p = self.get()) p->OpenContactUs();
        });
    });
    on(rateUs, [](SettigPanel& p) {
        AudioManager::Instance()->Play(kButtonSound);
        p.OpenRateus();
    });
    std::array<Button*, 9> lan = otherObjs.ById();
    // k is captured by value, so each listener keeps its own language id; empty slots are skipped
    // without shifting the later ids.
    for (int k = 0; k < int(lan.size()); ++k)
        if (Button* b = lan[size_t(k)])
            b->onClick.AddListener([self, k] {
                if (SettigPanel* p = self.get()) {
                    AudioManager::Instance()->Play(kButtonSound);
                    p->SetLangueValue(k);
                }
            });
    if (musicBtn && musicBtn->button) on(musicBtn->button, [](SettigPanel& p) { p.OnMusicSwitch(); });
    if (soundBtn && soundBtn->button) on(soundBtn->button, [](SettigPanel& p) { p.OnSoundSwitch(); });
    on(languageDisplay, [self](SettigPanel& p) {
        AudioManager::Instance()->Play(kButtonSound);
        if (GameObject* panel = p.languageDisplayPanel.get()) {
            panel->SetActive(true);
            Ref<GameObject> shown(panel);
            // The back key hides the language panel. The panel itself is the key of this entry,
            // which CloseLanguagePanel uses to remove it.
            EscapeKeyCtr::Instance()->AddDirections(
                [shown] {
                    if (GameObject* g = shown.get()) g->SetActive(false);
                },
                panel);
        }
    });
    on(facebookLoginButton, [](SettigPanel&) {
        // The login state is asked at the tap, since it can change after the wiring.
        if (FacebookUtils::IsFacebookLoggedIn()) FacebookUtils::LogOutFaceBook();
        else FacebookUtils::LoginFacebook();
    });
    if (MusicVolumeCtr* m = musicBtn.get()) m->ShowStored();
    if (MusicVolumeCtr* m = soundBtn.get()) m->ShowStored();
    SetLangueValue(LanguageIDRecord::LanguageID);
    // These two only apply the stored switches to the audio; nothing is written back.
    SetMusicVolume(AudioManager::MusicSwitch());
    SetSoundVolume(AudioManager::SoundSwitch());
}

void SettigPanel::SetLangueValue(int v) {
    lanValue = v;
    // The flag includes inactive children, so marks inside a closed language panel are updated
    // too.
    for (MutiLanButtonCtr* b : GetComponentsInChildren<MutiLanButtonCtr>(true)) b->SetButton(v);
}

void SettigPanel::SetMusicVolume(int v) {
    if (GameContext* gc = GameContext::Instance()) gc->SetMusicVolume(AudioManager::SwitchToVolume(v));
}

void SettigPanel::SetSoundVolume(int v) {
    const float volume = AudioManager::SwitchToVolume(v);
    // The volume goes both to the game context and to the audio manager's sound effects, unlike
    // music, which goes to the context alone.
    if (GameContext* gc = GameContext::Instance()) gc->SetSoundVolume(volume);
    AudioManager::Instance()->SetSoundEffect(volume);
}

void SettigPanel::OnMusicSwitch() {
    AudioManager::Instance()->Play(kSwitchSound);
    if (MusicVolumeCtr* m = musicBtn.get()) m->OnButtonClick();
    // This value and the knob's own direction are separate copies of one switch. They stay in step
    // because each tap flips both here; moving the knob by another route would leave them apart.
    clickMusicCounts = clickMusicCounts == 1 ? -1 : 1;
    SetMusicVolume(clickMusicCounts);
    AudioManager::SetMusicSwitch(clickMusicCounts);
    Log::Info(clickMusicCounts == 1 ? "buttonMusicOn" : "buttonMusicOff");
}

void SettigPanel::OnSoundSwitch() {
    // No click is played first, unlike for music, because the new state decides below whether one
    // is heard.
    if (MusicVolumeCtr* s = soundBtn.get()) s->OnButtonClick();
    clickSoundCounts = clickSoundCounts == 1 ? -1 : 1;
    SetSoundVolume(clickSoundCounts);
    AudioManager::SetSoundSwitch(clickSoundCounts);
    // The toggle's own click at the new volume: turning the sound off is not heard.
    if (MusicVolumeCtr* s = soundBtn.get()) {
        // The click uses a source on the toggle itself, created at the first need, so its volume
        // can be set for this one sound.
        AudioSource* src = s->GetComponent<AudioSource>();
        if (!src) src = s->gameObject()->AddComponent<AudioSource>();
        src->SetVolume(AudioManager::SwitchToVolume(clickSoundCounts));
        const auto& clips = AudioManager::Instance()->audioClips;
        // The clip list may be shorter than the index or hold an empty slot, so both are checked
        // before playing.
        if (clickSoundCounts == 1 && size_t(kSwitchSound) < clips.size() && clips[kSwitchSound])
            src->PlayOneShot(clips[kSwitchSound]);
    }
    Log::Info(clickSoundCounts == 1 ? "buttonSoundOn" : "buttonSoundOff");
}

void SettigPanel::UpdateLoginButtonState() {
    // Update repeats this call, so a login or logout that finishes later shows up without a
    // callback. A missing sprite leaves the current picture in place.
    const bool in = FacebookUtils::IsFacebookLoggedIn();
    if (GameObject* g = loginText.get()) g->SetActive(!in);
    if (GameObject* g = logoutText.get()) g->SetActive(in);
    if (Button* b = facebookLoginButton.get())
        if (Image* img = b->GetComponent<Image>()) {
            const Sprite& want = in ? spx_signOut : spx_login;
            if (want) img->sprite = want;
        }
}

void SettigPanel::CloseLanguagePanel() {
    AudioManager::Instance()->Play(kButtonSound);
    if (GameObject* panel = languageDisplayPanel.get()) panel->SetActive(false);
    // Without this the back key would keep an entry for a panel already hidden.
    EscapeKeyCtr::Instance()->RemoveDirections(languageDisplayPanel.get());
}

void SettigPanel::OpenContactUs() { FacebookUtils::FollowUsInFacebook(); }

void SettigPanel::OpenRateus() { Host::Get().CallStatic(host::kActivityClass, host::kRateUs); }

void SettigPanel::Update() {
    // Several choices between two updates give one event, and going from 0 to 3 and back to 0
    // gives none. The new value is recorded before the event, so a listener that sets another
    // language is answered at the next update instead of being lost.
    if (lanValue != lastLanValue) {
        lastLanValue = lanValue;
        lanValueChanged.Invoke();
    }
    UpdateLoginButtonState();
}

// ---------------------------------------------------------------- the cloud dialogs

bool SettigPanel::GPGLoginStatus() {
    Host& host = Host::Get();
    // An answer that holds no boolean counts as not signed in.
    return HostBool(host.Call(host.CurrentActivity(), host::kSignInPlayGamesService)).value_or(false);
}

namespace {
// Shows a cloud dialog at its question, its back-key action tied to it.
void OpenDialog(DataProcessWindowCtr* w, const char* refusedLog, void (SettigPanel::*close)(), SettigPanel& panel) {
    if (!w) return;
    // The sign-in is asked at every opening. A refusal shows a tip and leaves the window and the
    // back key untouched.
    if (!SettigPanel::GPGLoginStatus()) {
        Log::Info(refusedLog);
        GamePopOutTips::Instance()->CreatTip(StaticTextLanguagePackageManager::ContentOr("key_cloudSignInRefused"));
        return;
    }
    w->gameObject()->SetActive(true);
    // The window may still be in the finished state of its last use, so it is put back to the
    // question each time.
    w->setWindowDisplay(DataProcessWindowCtr::kQuestion);
    Ref<SettigPanel> self(&panel);
    // The back key goes through the panel's close method, which adds the click sound. The entry is
    // tied to the window's object, the one DataProcessWindowCtr::Close removes.
    EscapeKeyCtr::Instance()->AddDirections(
        [self, close] {
            if (SettigPanel* p = self.get()) (p->*close)();
        },
        w->gameObject());
}
}  // namespace

void SettigPanel::OpenSaveGameDataProcessDialog() {
    AudioManager::Instance()->Play(kButtonSound);
    OpenDialog(saveWindow.get(), "OpenSaveGameDataProcessDialog(),not login", &SettigPanel::CloseSaveDataProcessDialog,
               *this);
}

void SettigPanel::OpenLoadGameDataProcessDialog() {
    AudioManager::Instance()->Play(kButtonSound);
    OpenDialog(loadWindow.get(), "OpenLoadGameDataProcessDialog(),not login", &SettigPanel::CloseLoadDataProcessDialog,
               *this);
}

// The back key closes a dialog as its own close does (for the load dialog: the restart on a
// loaded snapshot).
void SettigPanel::CloseSaveDataProcessDialog() {
    AudioManager::Instance()->Play(kButtonSound);
    if (DataProcessWindowCtr* w = saveWindow.get()) w->Close();
}

void SettigPanel::CloseLoadDataProcessDialog() {
    AudioManager::Instance()->Play(kButtonSound);
    // The virtual call lets the load dialog's own close decide on the restart.
    if (DataProcessWindowCtr* w = loadWindow.get()) w->Close();
}

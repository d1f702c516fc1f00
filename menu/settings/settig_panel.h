#pragma once
// The settings window of the main menu: the music and sound switches (sliding toggles kept
// in the plain preferences "Music" and "Sound"), the language panel with its nine buttons,
// the social page, rate-us, share and the social login button. A language other than the
// current one is reported through lanValueChanged; the menu hands it to the language
// manager, which reloads the game in it.
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_event.h"

namespace qv {
class AudioSource;
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace qv

// A sliding on/off toggle: the knob runs between two markers and fills the track behind it.
class MusicVolumeCtr : public qv::Component {
public:
    qv::Ref<qv::Transform> onPos, offPos;
    qv::Ref<qv::Image> fill;
    float t = 0.2f;
    qv::Sprite onImage, offImage;
    qv::Ref<qv::Button> button;
    int musicDir = 1;

    virtual int MusicOn_Off() const { return musicDir; }

    void Start() override;
    // Takes the stored state and shows it at once; the window calls it before it hides, so
    // a toggle shows its state even though its own start waits for the first opening.
    virtual void ShowStored();
    virtual void OnButtonClick();
    void Move(int direction);
    void InitEndValue(int dir, float& endValue) const;

protected:
    // Knob and fill for a state, at once.
    void Place(int dir);
};

class SoundVolumeCtr : public MusicVolumeCtr {
public:
    int soundDir = 1;
    int MusicOn_Off() const override { return soundDir; }
    int SoundOn_Off() const { return soundDir; }

    void ShowStored() override;
    void OnButtonClick() override;
};

// One language button: child 0 its look when not chosen, child 1 when chosen.
class MutiLanButtonCtr : public qv::Component {
public:
    int LanID = 0;
    void SetButton(int currentLanID);
};

// Makes the window's container fill its parent exactly.
class SettingPanelWrapper : public qv::Component {
public:
    void Awake() override;
};

class DataProcessWindowCtr;

class SettigPanel : public qv::Component {
public:
    static constexpr int kButtonSound = 0;
    static constexpr int kSwitchSound = 19;
    static constexpr float kContactDelay = 0.3f;

    struct ControlReference {
        qv::Ref<qv::Button> buttonZh, buttonEn, buttonFan, buttonFa, buttonDe, buttonXiBanYa, buttonPutaoYa,
            buttonTuerQi, buttonRussian;
        // By language id: English, Simplified Chinese, Traditional Chinese, French, German,
        // Spanish, Portuguese, Turkish, Russian.
        std::array<qv::Button*, 9> ById() const;
    };
    using OnValueChanged = qv::UiEvent<>;

    ControlReference otherObjs;
    OnValueChanged lanValueChanged;
    int clickMusicCounts = 1;
    int clickSoundCounts = 1;
    qv::Ref<MusicVolumeCtr> musicBtn;
    qv::Ref<MusicVolumeCtr> soundBtn;
    qv::Ref<qv::Button> languageDisplay;
    qv::Ref<qv::GameObject> languageDisplayPanel;
    qv::Ref<qv::Button> contactUs, rateUs;
    qv::Ref<qv::Button> facebookLoginButton, facebookShareButton;
    qv::Sprite spx_login, spx_signOut;
    qv::Ref<DataProcessWindowCtr> saveWindow, loadWindow;  // the cloud dialogs
    qv::Ref<qv::GameObject> loginText, logoutText;

    int LanValue() const { return lanValue; }
    // Written through here a value is never reported as a change.
    void LanValue(int v) {
        lanValue = v;
        lastLanValue = v;
    }

    void Init();
    void SetLangueValue(int v);
    void SetMusicVolume(int v);
    void SetSoundVolume(int v);
    void UpdateLoginButtonState();
    void CloseLanguagePanel();
    void OpenContactUs();
    void OpenRateus();
    void OnMusicSwitch();
    void OnSoundSwitch();

    // The cloud dialogs, opened only once the games service has the player signed in; a
    // refused sign-in is told with a toast.
    void OpenSaveGameDataProcessDialog();
    void OpenLoadGameDataProcessDialog();
    void CloseSaveDataProcessDialog();
    void CloseLoadDataProcessDialog();
    static bool GPGLoginStatus();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int lanValue = 0;
    int lastLanValue = 0;
    bool inited_ = false;
};

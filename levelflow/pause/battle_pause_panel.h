#pragma once
// The pause panel of the battle: the star rows, the music and sound switches (plain
// preferences "Music" and "Sound", 1 on and -1 off), Resume, and Restart and Exit behind a
// confirmation. While it is shown the battle's time is held (through TimeScaleHolds) and its
// input is off. The back key toggles it: the panel keeps exactly one entry of its own on the
// back-key stack, "pause" while hidden and "resume" while shown.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

struct MusicSoundSwitches {
    qv::Ref<qv::GameObject> musicOn, musicoff, soundOn, soundoff;  // the switch looks
    qv::Ref<qv::Button> buttonMusicOn, buttonMusicOff, buttonSoundOn, buttonSoundOff;
};

class BattlePausePanel : public qv::Component {
public:
    static inline const std::string MUSIC = "Music";
    static inline const std::string SOUND = "Sound";
    static inline const std::string BACK_FROM_GAME_SCENE = "qv5_BackFromGameLoading";
    static constexpr int kBattleScene = 3;

    enum class Pending { None, Restart, Exit };

    MusicSoundSwitches music_Sound;
    int clickMusicCounts = 1;
    int clickSoundCounts = 1;
    qv::Ref<qv::GameObject> ConfirmWindow;
    qv::Ref<qv::Button> YesButton, NoButton;
    qv::Ref<qv::GameObject> restartQuestion, exitQuestion;  // the confirmation's two texts

    Pending pending() const { return pending_; }
    bool Paused() const { return shown_; }

    // Shows the panel, holds the time and closes the battle's input.
    void Pause();
    // Hides it, lets go of the time and opens the input.
    void Resume();
    void SetMusicVolume(int v);
    void SetSoundVolume(int v);
    void OnRestartClick();
    void OnExitClick();
    void ConfirmExcit();
    void SetConfirmWindow(bool show);
    // The Resume button.
    void OnResumeClick();
    void OnResumeClickForEscapeKey();
    void OnMusicCheck(bool isOn);
    void OnSoundCheck(bool isOn);
    void OnYes();
    void OnNo();

    void Start() override;
    void OnDestroy() override;

private:
    void PushToggle(bool resume);
    void LeaveBattle();
    static void MusicSourceEnabled(bool on);

    Pending pending_ = Pending::None;
    bool shown_ = false;
    bool inputBefore_ = true;  // the battle's input as the pause found it
};

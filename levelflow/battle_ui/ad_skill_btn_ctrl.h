#pragma once
// The advert skill's button and its confirmation panel. The button shows while the skill
// advert is ready, fewer than five volleys were cast in this battle and the level is not the
// first tutorial level; it shows the casts left and greys itself while shots fly. A tap opens
// the panel (the battle's input closed); confirming plays the advert, and only a paid advert
// fires the volley and counts the cast. A refused, failed or unanswered advert fires nothing.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv

class AdSkillBtnCtrl;

class AdSkillPanel : public qv::Component {
public:
    static inline const std::string kConfirmName = "AdSkillConfirm";
    static inline const std::string kExitName = "AdSkillExit";
    qv::Ref<AdSkillBtnCtrl> adskilctrl;
    qv::Ref<qv::Button> exitButton, confirmButton;

    void Start() override;
    void SetPanelState(bool open);
    bool IsOpen() const;

private:
    bool wired_ = false;
};

class AdSkillBtnCtrl : public qv::Component {
public:
    static constexpr int CastCountMax = 5;
    static inline const std::string kButtonName = "AdSkillBtn";
    qv::Ref<qv::Button> btn;
    qv::Ref<qv::Image> icon;
    qv::Ref<qv::Text> t_num;
    qv::Ref<AdSkillPanel> panel;
    qv::Ref<qv::GameObject> look;  // what shows while the button is on
    bool isOn = false;
    bool interactable = true;
    int CastCount = 0;

    void Start() override;
    void Update() override;
    void Show();
    void Hide();
    void SetInetractable(bool val);
    void OnAdSkillBtnInteract();
    // The panel's confirm: plays the skill advert; its paid notice fires the volley.
    void PlayAdvert();
    bool WaitingForAdvert() const { return waiting_; }

private:
    bool waiting_ = false;
};

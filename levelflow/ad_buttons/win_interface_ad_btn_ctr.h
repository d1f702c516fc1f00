#pragma once
// The rewarded-advert buttons of the end of a battle: the win panel's extra gold and missing
// third star, and the revive window's advert. A tap asks the advert manager whether the
// placement is ready (tip 4 when not, the button stays as it was) and plays it; the button
// then stays greyed, untouchable and still for the rest of its life. What the advert pays is
// paid by the store when the advert's reward arrives, never by the button.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace qv {
class Button;
class Text;
}  // namespace qv
class IAdMgr;

class WinInterfaceADBtnCtr : public qv::Component {
public:
    static constexpr int kNotReadyTip = 4;
    static constexpr float kBreathScale = 1.2f, kBreathTime = 0.5f;

    qv::Ref<qv::Button> mBtn;

    virtual void Init() {}
    virtual bool CanWatch() { return false; }
    virtual void PlayAd() {}

    // The button's click.
    void ClickADBtn();
    bool Used() const { return used_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual const char* ClickEvent() const { return "Reward2click"; }
    static IAdMgr* Ads();

private:
    // The disabled look: greyed and untouchable.
    void SetSprite(bool enable);
    void StopBreath();
    bool used_ = false;
};

class WinInterfaceGoldBtn : public WinInterfaceADBtnCtr {
public:
    qv::Ref<qv::Text> awardNum;  // "+" and the gold amount

    void Init() override;
    bool CanWatch() override;
    void PlayAd() override;
};

class WinInterface3StarBtn : public WinInterfaceADBtnCtr {
public:
    bool CanWatch() override;
    void PlayAd() override;
};

#pragma once
// The revive window, made from the template "Resurrection" under "ResurrectLocation" two
// seconds after the hero first falls. It offers a revive for 10 diamonds (10 hit points) or
// for the revive advert (40 hit points), and counts down 5 s of battle time; the close
// button, the back key and the end of the countdown show the lose panel. Whatever ends it,
// the window closes once: its countdown stops with it, so a countdown never loses a battle
// the player has already revived or is watching an advert for.
#include <vector>

#include "levelflow/ad_buttons/win_interface_ad_btn_ctr.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv
class WinLosePaneCallBack;

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNotify() = 0;
};

class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void AddObserver(IObserver* o) = 0;
    virtual void RemoveObserver() = 0;
    virtual void NotifyObservers() = 0;
};

class ResurrectGameObjCtr : public qv::Component, public IObservable {
public:
    static inline const char* kTemplate = "Resurrection";
    static inline const char* kLocation = "ResurrectLocation";
    static constexpr int kPrice = 10;
    static constexpr int kHeal = 10;
    static constexpr int kRefuseSound = 4;
    static constexpr int kDiamondTip = 0;
    static inline const char* kCountdownItem = "key_reviveCountdown";

    float time = 5;  // seconds of battle time before the window closes by itself
    qv::Ref<qv::Button> ResurrectBtn, CloseBtn, GrayButton;
    qv::Ref<qv::Text> diamond, diamondGray;
    qv::Ref<qv::Text> countdown;  // optional: the seconds left
    qv::Ref<WinLosePaneCallBack> lose;
    std::vector<IObserver*> observers;

    bool CanBuy() const;
    void EscapeKeyClose();
    void Close();
    void PlayScaleUp();
    void AddObserver(IObserver* o) override;
    void RemoveObserver() override;
    void NotifyObservers() override;
    // The three buttons.
    void OnDiamondRevive();
    void OnRefuse();
    void OnClose();
    bool Closed() const { return closed_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLose();
    void ShowCountdown();
    float left_ = 0;  // counted in battle time: a time scale of 0 holds it
    bool closed_ = false;
};

// The revive window's advert button.
class ResurrectADctr : public WinInterfaceADBtnCtr {
public:
    bool CanWatch() override;
    // Plays the revive advert, then closes the window; the revive comes with the advert's
    // reward, the lose panel when it closes without one.
    void PlayAd() override;

protected:
    const char* ClickEvent() const override { return "Reward8click"; }
};

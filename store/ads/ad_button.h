#pragma once
// The general advert button of the windows and end panels, and three small neighbours.
//
// ADButton shows itself by its placement's readiness (a `paster` button) or always stays (a
// `staticPositon` one); its visible part is its first child. A tap checks again, at the tap,
// everything its placement needs (readiness, remote switch, today's count), plays the advert
// and parks what the reward does to the button (hide it) for that advert only.
#include <functional>

#include "core/contracts/i_ad_mgr.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

class ADButton : public qv::Component {
public:
    enum class ADTYPE { getStamina = 0, getCoin = 1, getRevive = 2, getStar = 3, embedAD = 4, getStone = 5 };
    enum class ADButtonType { paster = 0, staticPositon = 1 };
    static constexpr int kStaminaAdsPerDay = 5;
    static constexpr int kNotReadyTip = 4;
    static constexpr int kUsedUpTip = 17;

    ADTYPE adTYPE = ADTYPE::getCoin;
    ADButtonType m_aDButtonType = ADButtonType::paster;
    qv::Ref<qv::Button> adButton;  // the button on the same object, taken at wake
    qv::Ref<qv::Text> awardNum;    // a getCoin button's gold amount; optional
    qv::Ref<qv::GameObject> resurrectWindow;  // a getRevive button's window, closed at the tap; optional
    RewardType stoneType = RewardType::GreenStone;  // a getStone button's stone
    // The stamina window's flight of the stamina icon; it runs the given action at its end.
    std::function<void(std::function<void()> done)> staminaFly;

    void Awake() override;
    void OnEnable() override;

    // Shows or hides the button by its placement.
    void InitADBtn();
    void DisPlayButton(bool active);
    bool Shown() const;

    // The tap, by the button's placement.
    void OnTap();
    void PlayAD2GetStamina();
    void PlayAD2GetCoin();
    void PlayAD2GetStar();
    void PlayAD2GetRevive();
    void PlayEmbedAD();
    void PlayAD2GetStone(RewardType stoneType);

    // Every advert button under a window, set up again (the windows call it when they redraw).
    static void InitAll(qv::GameObject* under);
    // Stamina adverts left today ("adsGetStaminaTimes").
    static int StaminaAdsLeft();

private:
    static IAdMgr* Ads();
    // Readiness of this button's placement, as the tap and the set-up see it.
    bool Ready(IAdMgr& ads) const;
    // A refused tap: the tip that says why.
    void Refuse(int tip);
    qv::GameObject* Visible() const;
};

// Whether the "finish now" and "get gold" offers may show: not while the first tutorial runs.
class AdCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> finishiNow;
    static bool IsShowGetCoin();
    static bool IsShowFinishiNow();
    void Start() override;
};

// The stone window's content box; it keeps its watch control and does nothing with it.
class BtnContentCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> watchAD;
    void DoIfWatchADOver5times() {}
};

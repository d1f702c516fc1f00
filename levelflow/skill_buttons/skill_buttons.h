#pragma once
// The battle screen's two charge buttons: the super-shot button, filled by the energy that
// killed monsters send, and the spell button, showing the charges that spell energy makes.
// A tap toggles the battle between normal shooting and that button's mode while a charge is
// held; without one it is refused with the not-ready click. The charges live in the profile;
// the hero gathers the energies and asks these buttons to draw them.
#include <string>

#include "battle/hero/hero_views.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_event.h"

namespace qv {
class GameObject;
class Image;
class Text;
}  // namespace qv

// How a charge button looks.
enum class ChargeLook { Locked, Usable, Unusable, Ready, Active };

// What both buttons share: the lock and the looks.
class ChargeButtonBase {
public:
    static constexpr float kGreyTint = 0.45f;

    qv::Ref<qv::Image> icon;             // coloured while usable, grey while not
    qv::Ref<qv::Image> fillMask;         // dark cover: 1 while not usable, 0 while usable
    qv::Ref<qv::GameObject> effect;      // the ready glow
    qv::Ref<qv::GameObject> lockIcon;
    qv::Ref<qv::GameObject> useLeft;     // the charge-count group
    bool isLock = false;

    ChargeLook look() const { return look_; }
    int chargesGained() const { return chargesGained_; }  // charge-gained effects played

protected:
    virtual ~ChargeButtonBase() = default;
    void Lock();
    void Unlock();
    void UsableLook();
    void UnusableLook();
    void GainedLook();
    void ShowGlow(bool on, bool colouredIcon);
    ChargeLook look_ = ChargeLook::Usable;
    int chargesGained_ = 0;
    bool buttonStarted_ = false;
};

class NewGuoZaiBtn : public SuperShotButtonView, public ChargeButtonBase, public qv::IPointerDownHandler {
public:
    static inline qv::Ref<NewGuoZaiBtn> Instance;
    static inline const std::string kNoChargeLog = "过载的使用次数已经耗尽";

    qv::Ref<qv::Text> energyText;  // "cur / max", or "MAX" at 3 charges
    qv::Ref<qv::Image> energyBar;  // the energy fill, 0..1

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(qv::PointerEventData& e) override;
    // The tap itself, also for a press that does not come through the event system.
    void Press();

    void ShowEnergy(int cur, int max, int gainedCharges) override;
    void SetFullEnergy() override;
    void CheckBlack() override;
    void UseState() { UsableLook(); }
    bool CanUse() const;

private:
    void ResetGZ(int cur, int max);
};

class SkillButtonPointerDownTrigger : public SpellButtonView,
                                      public ChargeButtonBase,
                                      public qv::IPointerDownHandler {
public:
    static inline qv::Ref<SkillButtonPointerDownTrigger> Instance;

    int skillIndex = 1;  // handed to the spell mode

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(qv::PointerEventData& e) override { OnClick(); }
    void OnClick();

    void PlayGainMPSound() override {}
    void PlayFullSound() override {}
    void GetOneMore() override;
    void CheckBlack() override;
    void ReadyState() { UsableLook(); }
    bool CanUse() const;
};

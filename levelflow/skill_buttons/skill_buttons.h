#pragma once
// The battle screen's two charge buttons: the super-shot button, filled by the energy that
// killed monsters send, and the spell button, showing the charges that spell energy makes.
// A tap toggles the battle between normal shooting and that button's mode while a charge is
// held; without one it is refused with the not-ready click. The charges live in the profile;
// the hero gathers the energies and asks these buttons to draw and sound them: the bar and
// its text, the charge count, the ready glow ("ready_birth" then "ready"), the burst when a
// charge is gained, and the energy and charge sounds on the button's own source. Below its
// unlock level a button shows its lock and the level that opens it, and ignores taps.
#include <string>
#include <vector>

#include "battle/hero/hero_views.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/pointer_event.h"

namespace qv {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace qv
class ParticleEffectPlayer;

// How a charge button looks.
enum class ChargeLook { Locked, Usable, Unusable, Ready, Active };

// The press feedback: a shrink to endScale in time, then back to where it was.
class SkillBtnAnimation : public qv::Component {
public:
    float time = 0.3f;
    float endScale = 0.8f;
    qv::AnimationCurve animationCurve = qv::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Shrink();

private:
    bool shrinking_ = false;
    qv::Vector3 rest_;
};

// A wave-filled gauge: the mask scrolls sideways and climbs a unit a frame toward the height
// of value between Y_empty and Y_full, while the fill stays still on screen.
class skillEnergyMask : public qv::Component {
public:
    qv::Ref<qv::Transform> fill;
    qv::Ref<qv::Transform> mask;
    float Y_full = -7;
    float Y_empty = -60;
    float currentTargetY = 0;
    qv::Vector3 fillPos, maskPos;
    float value = 0;

    void SetProgress(float p);
    void Start() override;
    void Update() override;
};

// What both buttons share: the lock, the looks and the press feedback.
class ChargeButtonBase {
public:
    static constexpr float kGreyTint = 0.45f;
    static inline const std::string kReadyBirth = "ready_birth";
    static inline const std::string kReady = "ready";
    static inline const std::string kLockTextItem = "key_unlockAtLevel";

    qv::Ref<qv::Image> icon;             // coloured while usable, grey while not
    qv::Ref<qv::Image> iconFrame;
    qv::Ref<qv::Image> fillMask;         // dark cover: 1 while not usable, 0 while usable
    qv::Ref<qv::GameObject> effect;      // the ready glow
    qv::Ref<qv::SkeletonGraphic> glow;   // its skeleton
    qv::Ref<ParticleEffectPlayer> fullEffect;  // played when a charge is gained
    qv::Ref<qv::GameObject> lockIcon;
    qv::Ref<qv::Text> lockText;          // the level that opens the button
    qv::Ref<qv::GameObject> useLeft;     // the charge-count group
    qv::Ref<qv::AudioSource> source;
    qv::AudioClip* full = nullptr;       // a charge gained
    std::vector<qv::Ref<SkillBtnAnimation>> btnAnimations;  // found among the children
    bool isLock = false;

    ChargeLook look() const { return look_; }
    int chargesGained() const { return chargesGained_; }  // charge-gained effects played

protected:
    virtual ~ChargeButtonBase() = default;
    void Lock(int unlockLevel);
    void Unlock();
    void UsableLook();
    void UnusableLook();
    void GainedLook();
    void ShowGlow(bool on, bool colouredIcon);
    void PlayGlow(bool birth, bool thenReady);
    void Shrink();
    void Play(qv::AudioClip* clip);
    void TakeParts(qv::Component* self);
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
    qv::AudioClip* increase = nullptr;  // energy gained
    bool prefull = false;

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
    // The mode left: coloured, the glow born once.
    void ReadyState();
    // The mode entered: the glow looping.
    void ActiveState();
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
    qv::AudioClip* gainMp = nullptr;
    qv::AudioClip* activeBtn = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(qv::PointerEventData& e) override { OnClick(); }
    void OnClick();

    void PlayGainMPSound() override { Play(gainMp); }
    void PlayFullSound() override { Play(full); }
    void PlayActiveSound() { Play(activeBtn); }
    void GetOneMore() override;
    void CheckBlack() override;
    void ReadyState() { UsableLook(); }
    bool CanUse() const;
};

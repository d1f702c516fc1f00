#pragma once
// The battle's hero: hit points, the spell energy and super-shot energy that fill the charges
// kept in the profile (with their bars and texts), the sideways walk to the next shooting
// origin, and the hero's animations through the active avatar.
//
// Two things differ from a plain reading of the turn loop:
//  - hit points reaching 0 ask for the loss at once; while a combo heal is pending there is
//    none, and the question is asked again when the frame ends and after a heal that leaves
//    the hero at 0, so the loss is still taken when the heal does not lift the hero;
//  - a walk to the next shooting origin is not cut short by the mode switch's idle request:
//    the hero arrives, then stands. Only a launch stops a walk, so all shots of a volley
//    leave from one point.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace qv
class HurtFlashView;
class HeroSpineAnimationController;
class ParticleEffectPlayer;
class SpellButtonView;
class SuperShotButtonView;

class HeroController : public qv::Component {
public:
    enum class HeroST { idle = 0, move = 1, shoot = 2 };

    static inline const std::string kShieldName = "bounceShield";
    static constexpr int kMaxCharges = 3;
    static constexpr float kBarStep = 0.1f;  // bar fill per frame

    static inline qv::Ref<HeroController> instance;

    // ---- values ----
    int hp = 0;
    int mp = 0;           // spell energy toward the next spell charge
    int energy = 0;       // super-shot energy toward the next super-shot charge
    int maxhp = 10;       // the hero's maximum from its battle values at set-up
    int maxMp = 8;        // spell energy per spell charge; 30 after set-up
    int maxEnergy = 100;  // super-shot energy per super-shot charge; 180 after set-up

    // ---- scene references ----
    qv::Ref<qv::Slider> hpBar;
    qv::Ref<qv::Text> hpBarText;
    qv::Ref<qv::Image> mpBar;  // drawn by its fill amount
    qv::Ref<qv::Text> mpBarText;
    qv::Ref<qv::Text> gzLimitText;
    qv::Ref<qv::Text> skillLimitText;
    float posXLimit = 2.11f;
    qv::Ref<SpellButtonView> skillBtn;
    qv::Ref<SuperShotButtonView> guozaiBtn;
    qv::Ref<qv::Text> gzEnergyPlusText;
    qv::Ref<qv::Image> spellEnergyPlusImage;
    qv::Ref<HurtFlashView> warnning;
    std::vector<qv::Ref<qv::GameObject>> hero_avatars;  // named by their skeleton names
    qv::Ref<qv::GameObject> zd_shiled;                  // the active avatar's "bounceShield"
    HeroST curState = HeroST::idle;
    qv::Vector3 nextShootPosition;
    qv::Ref<HeroSpineAnimationController> spineAnimController;
    bool IsShieldMode = false;
    qv::Ref<ParticleEffectPlayer> hpRecoverEffect;
    int roundGatherEnergy = 0;
    int roungGatherMP = 0;
    float speed = 0.1f;  // walking step per frame, world units

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- hit points ----
    void takeDamage(int dmg, qv::Transform* tran);
    void GetHeal(int amount);

    // ---- energies and charges ----
    void GatherMp(int amount);
    void GatherEnergy(int e);
    void UpdateSkillEnergyUI();
    void RoundRefresh();
    void SetGZUseLeftText(int time);
    void SetSpellUseLeftText(int time);
    void SetFullMp();
    void SetFullEnergy();
    void ShowRecoveryHPEffect();
    void SetMpCostText(int cost);

    // ---- pose and walk ----
    void ToggleShield(bool val);
    void tryIdle();
    void tryMove(qv::Vector3 initPos, float movespeed);
    void tryShoot();
    void TryPreGZ();
    void TryPreSkill();
    void tryGZ();
    void trySkill();
    void tryShield();

    // The bars' current fills (they move toward their targets a step per frame).
    float HpBarFill() const { return hpFill_; }
    float MpBarFill() const { return mpFill_; }
    // A loss check waits for the end of this frame.
    bool IsLossCheckDue() const { return lossCheckDue_; }

private:
    void initState();
    void UpdateUIDisplay();
    void TakeAvatar();
    void Stand();
    void StopWalk();
    // Turns a full super-shot bar into a charge (at most 3 held) and redraws it.
    void ApplySuperShotEnergy();
    void SetMpBarTarget(float t);

    float hpFill_ = 0, hpTarget_ = 0;
    float mpFill_ = 0, mpTarget_ = 0;
    bool lossCheckDue_ = false;
};

#pragma once
// The battle's hero: hit points, the spell and super-shot energies that fill the charges
// kept in the profile, and the sideways walk to the next shooting origin.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Text;
class Transform;
}  // namespace qv

class HeroController : public qv::Component {
public:
    enum class HeroST { idle = 0, move = 1, shoot = 2 };

    static inline qv::Ref<HeroController> instance;

    int hp = 0;
    int mp = 0;
    int energy = 0;
    int maxhp = 10;      // set from the hero's battle values at set-up
    int maxMp = 8;       // spell energy per spell charge; 30 after set-up
    int maxEnergy = 100; // super-shot energy per super-shot charge; 180 after set-up
    qv::Ref<qv::Text> hpBarText;
    qv::Ref<qv::Text> gzLimitText;
    qv::Ref<qv::Text> skillLimitText;
    float posXLimit = 2.11f;
    HeroST curState = HeroST::idle;
    qv::Vector3 nextShootPosition;
    bool IsShieldMode = false;
    int roundGatherEnergy = 0;
    int roungGatherMP = 0;
    float speed = 0.1f;  // walking step per frame, world units

    static constexpr int kSpellEnergyCost = 30;
    static constexpr int kSuperShotEnergyCost = 180;
    static constexpr int kMaxCharges = 3;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void takeDamage(int dmg, qv::Transform* tran);
    void GetHeal(int amount);
    void GatherMp(int amount);
    void GatherEnergy(int e);
    void UpdateSkillEnergyUI();
    void RoundRefresh();
    void SetGZUseLeftText(int time);
    void SetSpellUseLeftText(int time);
    void tryIdle();
    void tryMove(qv::Vector3 initPos, float movespeed);
    void tryShoot();

private:
    void initState();
    void UpdateUIDisplay();
};

#pragma once
// The kinds of buff assets: the element effects of the heroes' shots and patches (ice, fire,
// storm, lightning), the sheep, the shield and the charge order.
#include <string>

#include "battle/buffs/buff_template.h"
#include "platform/engine/math.h"

namespace qv {
class AudioClip;
}

// On add: a burst of 5 x the ice hero's shot damage.
class BuffIce : public BuffTemplate {
public:
    static constexpr int kFactor = 5;
    qv::AudioClip* sound = nullptr;

    void OnAdd(BuffEntity& buff, BaseUnit& target) const override;
    void OnRemove(BuffEntity&, BaseUnit&) const override {}
    void OnEffect(BuffEntity&, BaseUnit&) const override {}
};

// Each monsters' turn: a burn of 2 x the fire hero's shot damage (worked out when added).
class BuffSetOnFire : public BuffTemplate {
public:
    static constexpr int kFactor = 2;

    void OnAdd(BuffEntity& buff, BaseUnit& target) const override;
    void OnRemove(BuffEntity&, BaseUnit&) const override {}
    void OnEffect(BuffEntity& buff, BaseUnit& target) const override;
};

// On add: a gust of 3 x the storm hero's shot damage, dealt as an ordinary hit.
class BuffStorm : public BuffTemplate {
public:
    static constexpr int kFactor = 3;
    std::string instantEffectName;
    qv::AudioClip* sound = nullptr;

    void OnAdd(BuffEntity& buff, BaseUnit& target) const override;
    void OnRemove(BuffEntity&, BaseUnit&) const override {}
    void OnEffect(BuffEntity&, BaseUnit&) const override {}
};

// On add: six lightning strikes around the monster and 2 x the lightning hero's shot damage.
class BuffStune : public BuffTemplate {
public:
    static constexpr int kFactor = 2;
    std::string instantEffectName;
    qv::AudioClip* sound = nullptr;
    std::string visualEffect;         // object template of the lightning on the monster
    float effectRandomRange = 0;
    float delay0 = 0.02f, delay1 = 0.04f, delay2 = 0.06f, delay3 = 0.08f, delay4 = 0.1f;

    void OnAdd(BuffEntity& buff, BaseUnit& target) const override;
    void OnRemove(BuffEntity&, BaseUnit&) const override {}
    void OnEffect(BuffEntity&, BaseUnit&) const override {}

private:
    void ShowLightning(BaseUnit& target) const;
};

// The monster turns into a sheep while it lasts.
class BuffTransToAnimal : public BuffTemplate {
public:
    int damage = 0;                    // not used
    std::string avatar;                // object template path of the sheep
    qv::AudioClip* audio = nullptr;
    qv::AudioClip* audioRemove = nullptr;
    std::string effect;                // particle effect on add and on remove; "" for none

    void OnAdd(BuffEntity& buff, BaseUnit& target) const override;
    void OnRemove(BuffEntity& buff, BaseUnit& target) const override;
    void OnEffect(BuffEntity&, BaseUnit&) const override {}
};

// A shield: its type alone makes the monster block shot damage.
class BuffShield : public BuffTemplate {
public:
    int ShieldHP = 100;  // not used

    void OnAdd(BuffEntity&, BaseUnit&) const override {}
    void OnRemove(BuffEntity&, BaseUnit&) const override {}
    void OnEffect(BuffEntity&, BaseUnit&) const override {}
};

// Each monsters' turn: the monster charges at the hero.
class BuffCharge : public BuffTemplate {
public:
    float chargeDistance = 0;  // not used

    void OnAdd(BuffEntity&, BaseUnit&) const override {}
    void OnRemove(BuffEntity&, BaseUnit&) const override {}
    void OnEffect(BuffEntity& buff, BaseUnit& target) const override;
};

// Colours of the buff damage numbers.
namespace BuffColors {
inline constexpr qv::Color kIce{0.117f, 0.564f, 1.f, 1.f};
inline constexpr qv::Color kFire{1.f, 0.843f, 0.f, 1.f};
}  // namespace BuffColors

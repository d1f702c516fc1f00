#pragma once
// Plays every particle system under its object as one effect.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"

namespace qv {
class ParticleSystem;
}

class ParticleEffectPlayer : public qv::Component {
public:
    bool PlayOnEnable = false;
    int SortingOrderOffset = 3;
    std::vector<qv::Ref<qv::ParticleSystem>> effects;  // taken when it starts

    void Play();
    void Stop();
    // Play, then Stop after GetDuration() seconds.
    void PlayOnce();
    // Stop after mil seconds.
    void Stop(float mil);
    // -1 when a system loops; 0 without systems.
    float GetDuration() const;
    void Roate(float rad);

    void Start() override;
    void OnEnable() override;

    template <class M> static void Methods(M& m) { m.add("Stop", static_cast<void (ParticleEffectPlayer::*)()>(&ParticleEffectPlayer::Stop)); }
    QV_METHODS(ParticleEffectPlayer)

private:
    void Collect();
};

/*
 * Drives a group of particle systems together: Collect gathers them, Play and Stop pass the call
 * to each, and the timed stops go through Invoke with the name "Stop", which the method table
 * binds to the overload without arguments.
 */
#include "battle/effects/particle_effect_player.h"

#include <algorithm>

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"

using namespace qv;

void ParticleEffectPlayer::Collect() {
    effects.clear();
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) effects.emplace_back(ps);
}

void ParticleEffectPlayer::Start() {
    Collect();
    for (auto& ps : effects) {
        // Added to each system's own order, so their order among themselves stays as authored.
        ps->sortingOrder += SortingOrderOffset;
        ps->sortingLayerName = "battle";
    }
    if (PlayOnEnable) Play();
    else Stop();
}

void ParticleEffectPlayer::OnEnable() {
    // The first enable comes before Start; Start makes the same choice then.
    if (!started_) return;  // the engine's flag: Start has run
    if (PlayOnEnable) Play();
    else Stop();
}

void ParticleEffectPlayer::Play() {
    if (!started_) Collect();  // played before it started: take the systems now
    for (auto& ps : effects)
        if (ps) ps->Play(false);
}

void ParticleEffectPlayer::Stop() {
    for (auto& ps : effects)
        if (ps) ps->Stop(false);
}

void ParticleEffectPlayer::PlayOnce() {
    Play();
    float d = GetDuration();
    // A looping system gives -1, so no stop is scheduled and the effect runs until Stop is called.
    if (d >= 0) Invoke("Stop", d);
}

void ParticleEffectPlayer::Stop(float mil) { Invoke("Stop", mil); }

float ParticleEffectPlayer::GetDuration() const {
    float d = 0;
    for (auto& ps : effects) {
        if (!ps) continue;
        if (ps->loop) return -1;
        d = std::max(d, ps->duration);
        // Systems longer than one second are cut short by 0.3: a single one of 2 s gives 1.7.
        if (ps->duration > 1) d -= 0.3f;
    }
    return d;
}

void ParticleEffectPlayer::Roate(float rad) {
    for (auto& ps : effects)
        if (ps) ps->startRotation = rad;
}

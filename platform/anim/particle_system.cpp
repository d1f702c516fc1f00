/*
 * Emits, ages and moves particles on the CPU and keeps a list of every living system. Play resets
 * the cycle and seeds the generator, then Update feeds scaled time to simulate, which first moves
 * the existing particles and then emits new ones. Playing, emitting and paused are separate
 * states: a finished one-shot stops emitting but counts as playing until its last particle dies.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace qv {
namespace {
std::vector<ParticleSystem*>& Registry() {
    // Allocated once and not deleted, so systems destroyed during program exit can still
    // unregister.
    static auto* r = new std::vector<ParticleSystem*>;
    return *r;
}
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() { Registry().push_back(this); }

// A copy starts stopped and empty with the same settings.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      simulationSpeed(o.simulationSpeed),
      useUnscaledTime(o.useUnscaledTime),
      simulationSpace(o.simulationSpace),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shapeRadius(o.shapeRadius),
      shapeSpread(o.shapeSpread),
      useAutoRandomSeed(o.useAutoRandomSeed),
      randomSeed(o.randomSeed),
      sortingOrder(o.sortingOrder),
      sortingLayerName(o.sortingLayerName),
      lengthScale(o.lengthScale),
      velocityScale(o.velocityScale) {
    // The copy has its own address, so it needs its own entry for the destructor to remove.
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& r = Registry();
    if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) r.erase(it);
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

std::vector<ParticleSystem*> ParticleSystem::withKids(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    std::vector<ParticleSystem*> v = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // Makes sure this system is in the result even if the search did not return it.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.insert(v.begin(), this);
    return v;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : withKids(withChildren)) {
        // Resuming keeps the cycle time, pending delay and random sequence.
        if (ps->paused_) {
            ps->paused_ = false;
            ps->playing_ = true;
            continue;
        }
        // A running system is not restarted, and that includes one whose last particles are still
        // fading out.
        if (ps->playing_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->delayLeft_ = ps->startDelay;
        ps->emitAcc_ = 0;
        ps->nextBurst_ = 0;
        // simulate walks the bursts with a single index, which needs them in time order.
        std::sort(ps->bursts.begin(), ps->bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
        uint32_t seed = ps->useAutoRandomSeed ? Random::NextUInt() : ps->randomSeed;
        // Xorshift started at zero would yield zero forever.
        ps->rng_ = seed ? seed : 0x9e3779b9u;
        // Only an initial reservation; the list can grow past 256 up to maxParticles.
        ps->particles_.reserve(size_t(std::clamp(ps->maxParticles, 0, 256)));
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : withKids(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
        ps->paused_ = false;
        // Otherwise the live particles stay, and Update goes on ageing them although playing_ is
        // false.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : withKids(withChildren))
        if (ps->playing_) {
            ps->playing_ = false;
            ps->paused_ = true;
        }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : withKids(withChildren)) ps->particles_.clear();
}

float ParticleSystem::rand01() {
    // xorshift32: cheap and good enough for where sparks fly.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    // At the limit new particles are dropped; none of the old ones make room.
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    const float spread = std::clamp(shapeSpread, 0.f, 360.f);
    // A spread of 60 gives angles from 60 to 120 degrees.
    float ang = 90.f + (rand01() - 0.5f) * spread;  // around local up
    float rad = ang * kDeg2Rad;
    Vector3 dir{std::cos(rad), std::sin(rad), 0};
    // The square root spreads points evenly over the disc instead of crowding the centre: a draw
    // of 0.25 gives half the radius.
    float r = shapeRadius * std::sqrt(rand01());
    float a = rand01() * 360.f * kDeg2Rad;
    Vector3 off{std::cos(a) * r, std::sin(a) * r, 0};
    // In world space the transform is applied once, at birth, so particles don't follow the object
    // later; otherwise WorldPosition applies it on each read.
    if (simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(off);
        p.velocity = transform()->TransformDirection(dir) * startSpeed;
    } else {
        p.position = off;
        p.velocity = dir * startSpeed;
    }
    p.lifetime = std::max(0.001f, startLifetime);
    p.rotation = startRotation;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::World || !transform()) return p.position;
    return transform()->TransformPoint(p.position);
}

int ParticleSystem::LiveParticlePositions(Vector3* out, int max) const {
    // out must have room for max positions.
    int n = std::min(max, int(particles_.size()));
    for (int i = 0; i < n; ++i) out[i] = WorldPosition(particles_[size_t(i)]);
    return n;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    // Pausing freezes the live particles too, not just emission.
    if (paused_) return;
    const float dt = (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * simulationSpeed;
    if (dt <= 0) return;
    simulate(dt);
}

void ParticleSystem::simulate(float dt) {
    // Age and move what is alive.
    const float g = gravityModifier * kGravity * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age + 1e-5f >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still processed
            // this step. List order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= g;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    float run = dt;
    if (delayLeft_ > 0) {
        delayLeft_ -= run;
        if (delayLeft_ > 0) return;
        // The time left over after the delay goes to emission: 0.1 of delay and a step of 0.25
        // leave 0.15.
        run = -delayLeft_;
        delayLeft_ = 0;
    }
    // Emission within the cycle; a looping system starts its cycle again.
    for (int cycles = 0; run > 0 && cycles < 100; ++cycles) {
        const float cycleLeft = duration - time_;
        // Cuts the step at the cycle's end. With duration 1, time 0.9 and 0.3 to run, a looping
        // system does 0.1, wraps, then does 0.2.
        const float slice = std::min(run, std::max(0.f, cycleLeft));
        if (emitting_) {
            const float t1 = time_ + slice;
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= t1 + 1e-6f) {
                Emit(bursts[nextBurst_].count);
                ++nextBurst_;
            }
            // Fractions carry over: a rate of 10 over 0.25 seconds gives 2.5, so 2 are emitted now
            // and 3 after the next equal step.
            emitAcc_ += double(rateOverTime) * slice;
            int n = int(emitAcc_);
            emitAcc_ -= n;
            Emit(n);
        }
        time_ += slice;
        run -= slice;
        if (duration - time_ > 1e-4f) break;  // frame times summed in floats fall a hair short
        if (loop && duration > 0) {
            time_ = 0;
            // Lets the bursts fire again in the new cycle.
            nextBurst_ = 0;
        } else {
            time_ = duration;
            emitting_ = false;
            break;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace qv

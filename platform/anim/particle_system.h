#pragma once
// A small particle system: emission over time and in bursts, straight flight with optional
// gravity, fixed lifetime. Enough for effect timing (duration, loop, playing state) and for
// the renderer to draw a few sprites at live particle positions. Runs on scaled time;
// its random draws come from a private generator seeded from Random at Play, so effects
// stay deterministic without draining the game's own stream.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;  // radians
    float size = 1;
    Color color;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World };

class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float startRotation = 0;  // radians
    Color startColor;
    float gravityModifier = 0;
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // Emission and shape.
    float rateOverTime = 10;
    struct Burst {
        float time;
        int count;
    };
    std::vector<Burst> bursts;
    float shapeRadius = 0;    // particles start within this circle
    float shapeSpread = 360;  // degrees of directions around the object's up
    // Seeding.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
    // Renderer values (read by the renderer and by effect players).
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float lengthScale = 2;
    float velocityScale = 0;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    // Play on a system already playing does nothing; a paused one resumes.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;
    // Writes the world positions of up to max live particles; returns how many.
    int LiveParticlePositions(Vector3* out, int max) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Every live particle system, in creation order.
    static const std::vector<ParticleSystem*>& All();

private:
    std::vector<ParticleSystem*> withKids(bool withChildren);
    float rand01();
    void emitOne();
    void simulate(float dt);
    std::vector<Particle> particles_;
    float time_ = 0;
    float delayLeft_ = 0;
    double emitAcc_ = 0;
    size_t nextBurst_ = 0;
    uint32_t rng_ = 1;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace qv

#pragma once
// Internal: the pooled state behind a tween handle and the manager that advances them.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace qv {
class Transform;
}

namespace qv::detail {

enum class TweenKind : uint8_t { Tweener, Sequence };

// What a tweener drives.
enum class Plugin : uint8_t {
    Dummy,  // nothing: waits and delayed calls
    Value,  // a getter and setter
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    ShakeLocalPosition,
    PunchLocalPosition,
    PunchScale,
};

struct FloatAcc { std::function<float()> get; std::function<void(float)> set; };
struct IntAcc { std::function<int()> get; std::function<void(int)> set; };
struct Vec2Acc { std::function<Vector2()> get; std::function<void(Vector2)> set; };
struct Vec3Acc { std::function<Vector3()> get; std::function<void(Vector3)> set; };
struct ColorAcc { std::function<Color()> get; std::function<void(Color)> set; bool alphaOnly = false; };
using Accessor = std::variant<std::monostate, FloatAcc, IntAcc, Vec2Acc, Vec3Acc, ColorAcc>;

struct EaseSpec {
    enum class Kind : uint8_t { Named, Curve, Function } kind = Kind::Named;
    Ease ease = Ease::OutQuad;
    float a = Easing::kNaN(), b = Easing::kNaN();
    AnimationCurve curve;
    std::function<float(float)> fn;
    float Eval(float t) const;
};

struct TweenCore;
struct SeqItem {
    double start = 0;
    TweenCore* tween = nullptr;      // null: a callback
    std::function<void()> callback;  // run when the timeline passes start going forwards
};

struct TweenCore {
    // Slot.
    uint32_t index = 0;
    uint32_t gen = 1;
    bool inUse = false;
    bool killed = false;

    TweenKind kind = TweenKind::Tweener;
    Plugin plugin = Plugin::Dummy;
    TweenCore* parent = nullptr;  // the sequence driving it

    // State.
    bool started = false;   // start values read, OnStart ran
    bool resolved = false;  // start and end known (From resolves at once)
    bool complete = false;
    bool paused = false;
    bool backwards = false;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool justCompleted = false;  // reached its end during the current advance
    bool firing = false;         // one of its callbacks is running
    uint32_t stamp = 0;          // bumped by every jump, so an interrupted step stops
    int skipFrame = -1;  // made during this frame: first advance in the next

    // Timing.
    double duration = 0;  // one loop
    double delay = 0, delayLeft = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    double pos = 0;  // elapsed over all loops
    EaseSpec ease;

    // Values (up to 4 components).
    int dims = 0;
    uint8_t axisMask = 0x7;  // position tweens of one axis
    double given[4] = {};
    double from[4] = {};
    double to[4] = {};

    // Target.
    Object* target = nullptr;
    std::shared_ptr<ObjectLife> life;    // of target
    Transform* tr = nullptr;             // the transform tweens' object
    std::shared_ptr<ObjectLife> trLife;  // of tr, kept even when SetTarget names another target
    Accessor acc;

    // Shakes and punches.
    std::vector<Vector3> points;
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1;

    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;

    // Sequence.
    std::vector<SeqItem> items;
    double lastInsert = 0;   // where Join places the next tween
    double seqAt = -1;       // timeline position last applied; -1 before the first step
    int seqLoop = 0;         // loop the timeline stands in
    bool sorted = false;
    std::vector<std::shared_ptr<ObjectLife>> lives;  // every target inside, for the liveness check

    double FullDuration() const;
    bool TargetsAlive() const;
    TweenCore* Root() { TweenCore* c = this; while (c->parent) c = c->parent; return c; }
    void Reset();
};

}  // namespace qv::detail

#pragma once
// Fluent tweens and sequences, advanced once per frame in the engine's tween phase.
//
//   Tween::Scale(transform(), 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
//   Tween::NewSequence()
//       .Append(Tween::Move(t, dest, 0.5f))
//       .Join(Tween::Scale(t, 0.5f, 0.5f))
//       .SetEase(Ease::OutCubic)
//       .OnComplete([] { ... });
//
// Time: scaled by default (time scale 0 stands everything still); SetUpdate(true) runs on
// unscaled time. A tween made during a frame starts counting from that frame's time, like a
// routine's wait. Start values are read when a tween starts (after its delay), so tweens
// appended to a sequence continue from where the previous step left the object.
//
// Handles are weak: once a tween is killed (by hand, by auto-kill after completing, or because
// its target object was destroyed) every call on its handle does nothing.
//
// Target: the object a tween animates (the Transform for the transform tweens, or what
// SetTarget names). The by-target calls below find tweens by it, and a tween whose target is
// destroyed is killed silently (no callbacks), as is a sequence that animates such a target.
#include <functional>
#include <type_traits>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace qv {

class Transform;
class Sequence;
class Tween;
class TweenHandle;
namespace detail {
struct TweenCore;
void BindHandle(TweenHandle& h, TweenCore* c);
}

// Any tween or sequence; queries and playback control.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;    // not killed yet
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // reached its end (only seen when auto-kill is off, or in OnComplete)
    bool IsNested() const;    // part of a sequence: controlled through the sequence only
    // One loop, or all loops (-1 for endless loops); the delay is not counted.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    Object* target() const;

    // Kill(true) first completes the tween (its callbacks run), then kills it.
    void Kill(bool complete = false);
    // Jumps to the end, running every callback passed on the way; endless loops ignore it.
    void Complete();
    // Back to the start values and paused; the delay runs again on Play. Rewinding or
    // restarting a tween from its own OnComplete still lets auto-kill end it.
    void Rewind();
    // Back to the start values and playing.
    void Restart();
    void PlayForward();
    // Plays towards the start; on reaching it the tween pauses (it stays alive).
    void PlayBackwards();

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

protected:
    enum class Cb { Start, Update, StepComplete, Complete, Kill };
    detail::TweenCore* core() const;
    void setEase(Ease e, float a, float b);
    void setEaseCurve(const AnimationCurve& c);
    void setEaseFn(std::function<float(float)> fn);
    void setLoops(int loops, LoopType type);
    void setDelay(float seconds);
    void setUpdate(bool ignoreTimeScale);
    void setAutoKill(bool on);
    void setTarget(Object* o);
    void setRelative(bool on);
    void setPaused(bool paused);
    void setCallback(Cb which, std::function<void()> fn);

private:
    friend class Sequence;
    friend class Tween;
    friend void detail::BindHandle(TweenHandle& h, detail::TweenCore* c);
    uint32_t slot_ = 0;  // slot index + 1; 0 is no tween
    uint32_t gen_ = 0;
};

// The chainable settings shared by tweens and sequences; each returns the handle again.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    Self SetEase(Ease e) { setEase(e, Easing::kNaN(), Easing::kNaN()); return self(); }
    // Back's overshoot, Elastic's amplitude or Flash's number of blinks.
    Self SetEase(Ease e, float overshoot) { setEase(e, overshoot, Easing::kNaN()); return self(); }
    Self SetEase(Ease e, float amplitude, float period) { setEase(e, amplitude, period); return self(); }
    // The curve's time span stands for the whole tween; its value is the progress.
    Self SetEase(const AnimationCurve& curve) { setEaseCurve(curve); return self(); }
    Self SetEase(std::function<float(float)> fn) { setEaseFn(std::move(fn)); return self(); }
    // loops: 1 plays once, -1 for ever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) { setLoops(loops, type); return self(); }
    Self SetDelay(float seconds) { setDelay(seconds); return self(); }
    // true: unscaled time, so it runs on while the time scale is 0.
    Self SetUpdate(bool ignoreTimeScale) { setUpdate(ignoreTimeScale); return self(); }
    // On by default: a tween is killed once it completes.
    Self SetAutoKill(bool on = true) { setAutoKill(on); return self(); }
    Self SetTarget(Object* o) { setTarget(o); return self(); }
    // The end value counts from the start value (end = start + given).
    Self SetRelative(bool on = true) { setRelative(on); return self(); }
    Self Pause() { setPaused(true); return self(); }
    Self Play() { setPaused(false); return self(); }

    Self OnStart(std::function<void()> fn) { setCallback(Cb::Start, std::move(fn)); return self(); }
    Self OnUpdate(std::function<void()> fn) { setCallback(Cb::Update, std::move(fn)); return self(); }
    // After each loop (at most once a frame).
    Self OnStepComplete(std::function<void()> fn) { setCallback(Cb::StepComplete, std::move(fn)); return self(); }
    Self OnComplete(std::function<void()> fn) { setCallback(Cb::Complete, std::move(fn)); return self(); }
    // When killed by hand or by auto-kill; not when the target was destroyed.
    Self OnKill(std::function<void()> fn) { setCallback(Cb::Kill, std::move(fn)); return self(); }

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// One value going from a start to an end.
class Tweener : public TweenOptions<Tweener> {
public:
    // Swaps the ends: the given value becomes the start (set at once) and the current value
    // the end. relative: the start is the current value plus the given one.
    Tweener From(bool relative = false);
};

// Tweens and callbacks laid out on one timeline. Build it in the frame it was made; a tween
// added to it must not have started and is from then on driven by the sequence (its delay
// becomes a gap before it). Callbacks fire when the timeline passes them going forwards. A
// sequence's ease bends its whole timeline (Linear by default); Incremental loops of a
// sequence replay like Restart.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence Append(const TweenHandle& t);              // at the current end
    Sequence Prepend(const TweenHandle& t);             // at 0, pushing the rest later
    Sequence Join(const TweenHandle& t);                // together with the last added tween
    Sequence Insert(float atTime, const TweenHandle& t);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(std::function<void()> fn);
    Sequence PrependCallback(std::function<void()> fn);
    Sequence InsertCallback(float atTime, std::function<void()> fn);

private:
    Sequence insert(double at, const TweenHandle& t, bool asJoin);
};

class Tween {
public:
    // Transforms (the Transform is the target). Rotations turn about z by plain degrees, so
    // 360 is a whole turn. Shakes and punches move around the value at their start and end on it.
    static Tweener Move(Transform* t, Vector3 end, float duration);
    static Tweener MoveX(Transform* t, float end, float duration);
    static Tweener MoveY(Transform* t, float end, float duration);
    static Tweener LocalMove(Transform* t, Vector3 end, float duration);
    static Tweener LocalMoveX(Transform* t, float end, float duration);
    static Tweener LocalMoveY(Transform* t, float end, float duration);
    static Tweener Scale(Transform* t, Vector3 end, float duration);  // local scale
    static Tweener Scale(Transform* t, float end, float duration);
    static Tweener Rotate(Transform* t, float endZ, float duration);
    static Tweener LocalRotate(Transform* t, float endZ, float duration);
    // Shakes the local position: vibrato direction changes over the whole shake, each at up to
    // strength away from the start, turned by 180 degrees plus up to +-randomness degrees from
    // the previous one (directions drawn from Random); fadeOut shrinks the swings to 0.
    static Tweener ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    static Tweener ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    // Swings towards start + punch and back vibrato times, dying out; elasticity (0..1) is how
    // far the swings go past the start on the other side.
    static Tweener PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tweener PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Any value through a getter and a setter; the value type follows the getter: float, int
    // (rounded, so a roll-up lands on the end), Vector2, Vector3 or Color.
    template <class G, class S>
    static Tweener To(G get, S set, std::invoke_result_t<G&> end, float duration);
    static Tweener ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tweener ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static Tweener ToVector2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tweener ToVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tweener ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Colour and alpha of anything that has one (images, texts, outlines); target may be null.
    static Tweener ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                           float duration);
    static Tweener Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                        float duration);
    // A call after a delay, as a tween (so it pauses with the time scale unless told otherwise).
    static Tweener DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
    static Sequence NewSequence();

    // Every top-level tween or sequence whose target is the object; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Rewind(const Object* target);
    static int Restart(const Object* target);
    static int PlayForward(const Object* target);
    static int PlayBackwards(const Object* target);
    static bool IsTweening(const Object* target);  // has a playing tween
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static int activeCount();  // top-level tweens and sequences not yet killed

    // The ease of new tweens (OutQuad unless changed); sequences start Linear.
    static void SetDefaultEase(Ease e);
    static Ease defaultEase();

    // Adds the frame hook; done by the first tween made.
    static void Install();
};

// ---- inline ----

template <class G, class S>
Tweener Tween::To(G get, S set, std::invoke_result_t<G&> end, float duration) {
    using V = std::decay_t<std::invoke_result_t<G&>>;
    if constexpr (std::is_same_v<V, float>) return ToFloat(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<V, int>) return ToInt(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<V, Vector2>) return ToVector2(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<V, Vector3>) return ToVector3(std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<V, Color>) return ToColor(std::move(get), std::move(set), end, duration);
    else static_assert(!sizeof(V*), "Tween::To takes float, int, Vector2, Vector3 or Color getters");
}

}  // namespace qv

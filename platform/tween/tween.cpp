/*
 * Runs tweens and sequences from a shared pool, driven once per frame by a hook that the first
 * allocation installs. Factories fill a pooled core and return a handle holding its slot and
 * generation, and each handle call looks the core up again, so a stale handle does nothing. Each
 * tick advances the top-level tweens through Goto, which works out loop, phase and eased value and
 * writes it; a sequence steps its timeline and calls Goto on its children. Killing only marks a
 * core, and its slot is released by a later sweep when no loop or callback is in progress. Because
 * callbacks may control the very tween that runs them, a stamp on the root tells the outer call to
 * stop.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_core.h"

namespace qv {
namespace detail {
namespace {

// Frame times are floats summed in doubles; boundaries this close count as reached.
constexpr double kEps = 1e-5;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kPi = 3.14159265358979f;

// Raw TweenCore pointers are held in running, in sequence items and in parent links. They stay
// valid because growing a deque at its end does not move existing elements; a vector in its place
// would break them.
struct Manager {
    std::deque<TweenCore> slots;  // pooled, stable addresses; a slot is reused after its tween is swept
    std::vector<uint32_t> freeSlots;
    std::vector<TweenCore*> running;  // top-level tweens in creation order
    int iterating = 0;                // while > 0 nothing is swept (loops and callbacks in progress)
    bool needSweep = false;
    bool installed = false;
    Ease defaultEase = Ease::OutQuad;
};
// Built on first use, so a tween may be created before any other set-up has run.
Manager& M() {
    static Manager m;
    return m;
}

// Holds off sweeping for a scope, also when the scope is left by an exception. It is a counter
// because callbacks nest. Leaving the scope does not sweep, so the outer code calls MaybeSweep
// afterwards.
struct Busy {
    Busy() { ++M().iterating; }
    ~Busy() { --M().iterating; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// Children go first, since Reset clears the item list that leads to them. Raising gen is what
// turns old handles stale: a handle made at generation 4 no longer matches once the slot is at 5.
void Release(TweenCore* c) {
    for (auto& it : c->items)
        if (it.tween) Release(it.tween);
    c->Reset();
    c->inUse = false;
    ++c->gen;
    M().freeSlots.push_back(c->index);
}

// Compacts the running list in place and keeps creation order. Adopted children leave the list
// without being released, because their sequence now owns them and releases them with itself.
void MaybeSweep() {
    Manager& m = M();
    if (m.iterating > 0 || !m.needSweep) return;
    m.needSweep = false;
    size_t w = 0;
    for (size_t r = 0; r < m.running.size(); ++r) {
        TweenCore* c = m.running[r];
        // This test must come before the killed test, or a child's slot could be put on the free
        // list twice.
        if (!c->inUse || c->parent) continue;  // released with its sequence, or driven by one
        if (c->killed) {
            Release(c);
            continue;
        }
        m.running[w++] = c;
    }
    m.running.resize(w);
}

// The Busy scope keeps the core and the function alive even if the callback kills its own tween. A
// throwing callback is logged and the tween carries on, unlike a throwing getter or setter, which
// ends it.
void Fire(TweenCore* c, const std::function<void()>& fn) {
    if (!fn) return;
    Busy busy;
    // Saved and restored because a callback can trigger another one on the same tween, for
    // instance by calling Complete from OnUpdate.
    bool was = c->firing;
    c->firing = true;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("tween callback threw");
    }
    c->firing = was;
}

// Killed is set before OnKill runs, so handle calls made inside that callback already find the
// tween inactive, and a second kill cannot fire it again. Children are not marked; their handles
// check the root.
void KillCore(TweenCore* c, bool callbacks) {
    if (c->killed) return;
    c->killed = true;
    M().needSweep = true;
    if (callbacks) Fire(c, c->onKill);
}

// Advancing, completing and rewinding each raise the root's stamp. A caller that noted the stamp
// earlier can therefore tell that a callback has moved or killed the tween, and must return
// without writing its outdated position.
bool Interrupted(TweenCore* root, uint32_t stamp) { return root->killed || root->stamp != stamp; }

// The plugins with an end value computed from `given`. Shakes and punches are offsets around a
// start value, so they have no `to` and cannot be used with From.
bool Interpolates(Plugin p) {
    return p == Plugin::Value || p == Plugin::Position || p == Plugin::LocalPosition || p == Plugin::LocalScale ||
           p == Plugin::Rotation || p == Plugin::LocalRotation;
}

// A missing life record means there is no object to watch and counts as fine; a record with a null
// ptr means the object is gone.
bool TargetOk(const TweenCore* c) { return (!c->life || c->life->ptr) && (!c->trLife || c->trLife->ptr); }

// Fills as many slots as the plugin has dimensions; rotations and alpha-only colours use just the
// first. The target is not checked here, so callers test TargetOk beforehand.
void ReadCurrent(const TweenCore* c, double* out) {
    auto put3 = [&](Vector3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; };
    switch (c->plugin) {
        case Plugin::Position: put3(c->tr->position()); break;
        case Plugin::LocalPosition:
        case Plugin::ShakeLocalPosition:
        case Plugin::PunchLocalPosition: put3(c->tr->localPosition); break;
        case Plugin::LocalScale:
        case Plugin::PunchScale: put3(c->tr->localScale); break;
        case Plugin::Rotation: out[0] = c->tr->rotation().euler.z; break;
        case Plugin::LocalRotation: out[0] = c->tr->localRotation.euler.z; break;
        case Plugin::Value:
            if (auto* a = std::get_if<FloatAcc>(&c->acc)) out[0] = a->get();
            else if (auto* a = std::get_if<IntAcc>(&c->acc)) out[0] = a->get();
            else if (auto* a = std::get_if<Vec2Acc>(&c->acc)) {
                Vector2 v = a->get();
                out[0] = v.x, out[1] = v.y;
            } else if (auto* a = std::get_if<Vec3Acc>(&c->acc)) put3(a->get());
            else if (auto* a = std::get_if<ColorAcc>(&c->acc)) {
                Color k = a->get();
                if (a->alphaOnly) out[0] = k.a;
                else out[0] = k.r, out[1] = k.g, out[2] = k.b, out[3] = k.a;
            }
            break;
        case Plugin::Dummy: break;
    }
}

// False when the target is gone (nothing was touched).
bool Write(TweenCore* c, const double* v) {
    if (!TargetOk(c)) return false;
    // Axes outside the mask are read back fresh on each write, so a MoveX and a MoveY tween can
    // run on one transform together.
    auto masked = [&](Vector3 cur) {
        if (c->axisMask & 1) cur.x = float(v[0]);
        if (c->axisMask & 2) cur.y = float(v[1]);
        if (c->axisMask & 4) cur.z = float(v[2]);
        return cur;
    };
    switch (c->plugin) {
        case Plugin::Position:
            // With all three axes masked in, the current world position would be overwritten
            // entirely, so reading it is skipped.
            c->tr->SetPosition(masked(c->axisMask == 7 ? Vector3{} : c->tr->position()));
            break;
        case Plugin::LocalPosition:
        case Plugin::ShakeLocalPosition:
        case Plugin::PunchLocalPosition: c->tr->localPosition = masked(c->tr->localPosition); break;
        case Plugin::LocalScale:
        case Plugin::PunchScale: c->tr->localScale = masked(c->tr->localScale); break;
        case Plugin::Rotation: {
            Quaternion q = c->tr->rotation();
            q.euler.z = float(v[0]);
            c->tr->SetRotation(q);
            break;
        }
        case Plugin::LocalRotation: c->tr->localRotation.euler.z = float(v[0]); break;
        case Plugin::Value:
            if (auto* a = std::get_if<FloatAcc>(&c->acc)) a->set(float(v[0]));
            else if (auto* a = std::get_if<IntAcc>(&c->acc)) a->set(int(std::llround(v[0])));
            else if (auto* a = std::get_if<Vec2Acc>(&c->acc)) a->set(Vector2(float(v[0]), float(v[1])));
            else if (auto* a = std::get_if<Vec3Acc>(&c->acc)) a->set(Vector3(float(v[0]), float(v[1]), float(v[2])));
            else if (auto* a = std::get_if<ColorAcc>(&c->acc)) {
                // Only alpha is replaced in a freshly read colour, which leaves the other channels
                // free to change during a fade.
                if (a->alphaOnly) {
                    Color k = a->get();
                    k.a = float(v[0]);
                    a->set(k);
                } else {
                    a->set(Color(float(v[0]), float(v[1]), float(v[2]), float(v[3])));
                }
            }
            break;
        case Plugin::Dummy: break;
    }
    return true;
}

Vector3 ShakeOffset(const std::vector<Vector3>& pts, float u) {
    // Walks the points at equal spacing with straight lines between them. With 12 points, u = 0.5
    // gives f = 5.5, halfway between points 5 and 6. The clamp is needed because an ease may
    // overshoot 0..1.
    if (pts.size() < 2) return {};
    float f = std::clamp(u, 0.f, 1.f) * float(pts.size() - 1);
    size_t k = size_t(f);
    if (k >= pts.size() - 1) return pts.back();
    return Vector3::Lerp(pts[k], pts[k + 1], f - float(k));
}

float PunchWave(float u, int vibrato, float elasticity) {
    // Zero at and beyond both ends, so a punch comes back exactly to rest even though the sine
    // itself would leave a rounding residue.
    if (u <= 0 || u >= 1) return 0;
    // Vibrato counts half waves, which shrink as u grows. With vibrato 10, u = 0.05 gives 0.95 and
    // u = 0.15 gives -0.85 times the elasticity; elasticity 0 removes the swings to the opposite
    // side.
    float w = std::sin(u * kPi * float(std::max(1, vibrato))) * (1 - u);
    return w < 0 ? w * std::clamp(elasticity, 0.f, 1.f) : w;
}

// Computes the value for eased progress u, with inc whole changes added for incremental loops.
// From 2 to 5 in loop 2 at u = 0.5 this gives 2 + 3 * 2.5 = 9.5. Shakes and punches ignore inc.
void ValueAt(const TweenCore* c, float u, double inc, double* out) {
    switch (c->plugin) {
        case Plugin::ShakeLocalPosition: {
            Vector3 o = ShakeOffset(c->points, u);
            out[0] = c->from[0] + o.x, out[1] = c->from[1] + o.y, out[2] = c->from[2] + o.z;
            return;
        }
        case Plugin::PunchLocalPosition:
        case Plugin::PunchScale: {
            double w = PunchWave(u, c->vibrato, c->elasticity);
            out[0] = c->from[0] + c->punch.x * w, out[1] = c->from[1] + c->punch.y * w,
            out[2] = c->from[2] + c->punch.z * w;
            return;
        }
        default: break;
    }
    // The exact end value is used at u = 1, since the interpolation could miss it by a rounding
    // error.
    for (int i = 0; i < c->dims; ++i)
        out[i] = (u == 1.f && inc == 0) ? c->to[i] : c->from[i] + (c->to[i] - c->from[i]) * (double(u) + inc);
}

// Runs at the first move rather than at creation, so a tween that waits, or sits late in a
// sequence, starts from whatever value its target has by then.
void Startup(TweenCore* c) {
    if (c->kind == TweenKind::Sequence) {
        if (!c->sorted) {
            // The sort has to be stable: items with equal start times run in the order in which
            // they were added.
            std::stable_sort(c->items.begin(), c->items.end(),
                             [](const SeqItem& a, const SeqItem& b) { return a.start < b.start; });
            c->sorted = true;
        }
        return;
    }
    // Values already fixed by From are kept; reading again would replace the chosen start with the
    // current value.
    if (c->resolved || c->plugin == Plugin::Dummy) {
        c->resolved = true;
        return;
    }
    ReadCurrent(c, c->from);
    // A relative `given` is an offset: from 4 with 3 given, the end is 7. Otherwise it is the end
    // itself.
    if (Interpolates(c->plugin))
        for (int i = 0; i < c->dims; ++i) c->to[i] = c->relative ? c->from[i] + c->given[i] : c->given[i];
    c->resolved = true;
}

// Loop index and time inside it for elapsed time p (snapped onto loop boundaries).
void Locate(const TweenCore* c, double p, double full, int& loop, double& local) {
    double d = c->duration;
    if (d <= 0) { loop = 0; local = 0; return; }
    // The end belongs to the last loop, not to one after it: three loops of 2 seconds at p = 6
    // give loop 2 with local time 2, so the end value is shown.
    if (p >= full) { loop = std::max(c->loops, 1) - 1; local = d; return; }
    // q is the nearest boundary. With a duration of 2 and p = 3.999995, q is 2 and the distance
    // 0.000005, so this counts as the start of loop 2 rather than the tail of loop 1.
    double q = std::floor(p / d + 0.5);
    if (std::fabs(p - q * d) < kEps) { loop = int(q); local = 0; return; }
    loop = int(std::floor(p / d));
    local = p - loop * d;
}

// Uses the same tolerance as Locate, so a step is reported in the same move in which the loop
// index changes.
int LoopsDone(const TweenCore* c, double p) {
    double full = c->FullDuration();
    if (p >= full) return c->loops < 0 ? std::numeric_limits<int>::max() : std::max(c->loops, 1);
    if (c->duration <= 0) return 0;
    return int(std::floor((p + kEps) / c->duration));
}

// Only the odd loops of a Yoyo tween run backwards; the first loop is number 0.
bool ForwardPhase(const TweenCore* c, int loop) { return !(c->loopType == LoopType::Yoyo && (loop & 1)); }

void Goto(TweenCore* c, double p, bool fire);

// Children back to their start values in reverse order, no callbacks.
void RewindCore(TweenCore* c);
void RewindTimeline(TweenCore* c) {
    // Reverse order matters when several children drive one property: the earliest child writes
    // last, so its start value is the one that remains.
    for (size_t i = c->items.size(); i-- > 0;) {
        TweenCore* ch = c->items[i].tween;
        if (ch && ch->started) RewindCore(ch);
    }
    // A time before 0 lets callbacks placed at 0 fire again on the next forward step, which takes
    // only items later than the previous time.
    c->seqAt = -1;
}

// `started` stays set, so a replay keeps the captured start and end values and does not fire
// OnStart again. Clearing `complete` allows OnComplete to fire once more.
void RewindCore(TweenCore* c) {
    if (c->kind == TweenKind::Sequence) {
        RewindTimeline(c);
        c->seqLoop = 0;
    } else if (c->started && c->plugin != Plugin::Dummy) {
        double v[4];
        // Progress 0 is passed directly, bypassing the ease, so the plain start value comes back
        // whatever curve is set.
        ValueAt(c, 0, 0, v);
        // One lost target ends the whole tree, because the root is what gets killed.
        if (!Write(c, v)) KillCore(c->Root(), false);
    }
    c->pos = 0;
    c->complete = false;
}

// Children at their ends, without callbacks (playing a restart-looped sequence backwards).
void EndChildren(TweenCore* c) {
    // Children that have not started are started by this Goto as well. Their full durations are
    // finite, since adoption turns endless loops into one.
    for (auto& it : c->items)
        if (it.tween) Goto(it.tween, it.tween->FullDuration(), false);
}

// Moves the sequence's timeline to `at`, driving the children it passes.
void SeqStep(TweenCore* c, double at, bool fire) {
    // Root and stamp are noted before any child moves, because each child can run caller code that
    // kills or redirects the root.
    TweenCore* root = c->Root();
    uint32_t stamp = root->stamp;
    double prev = c->seqAt;
    auto drive = [&](SeqItem& it) {
        TweenCore* ch = it.tween;
        double cf = ch->FullDuration();
        // A child ahead of the playhead stays untouched, so it reads its start value only when its
        // turn comes.
        if (!ch->started && at + kEps < it.start) return true;  // not reached
        double local = std::clamp(at - it.start, 0.0, cf);
        if (cf - local <= kEps) local = cf;
        // A child already in place is not written again, which leaves its property to later
        // children. One standing at its end but not yet complete still goes through, so that its
        // completion is registered.
        if (ch->started && local == ch->pos && (local < cf || ch->complete)) return true;
        Goto(ch, local, fire);
        return !Interrupted(root, stamp);
    };
    if (at >= prev) {
        for (size_t i = 0; i < c->items.size(); ++i) {
            SeqItem& it = c->items[i];
            if (!it.tween) {
                // Covers the times after prev up to and including `at`, so stepping from 1 to 2
                // fires a callback at 2 but not one at 1, and adjoining steps never fire it twice.
                if (fire && it.start > prev + kEps && it.start <= at + kEps) {
                    Fire(c, it.callback);
                    if (Interrupted(root, stamp)) return;
                }
                continue;
            }
            if (!drive(it)) return;
        }
    } else {
        // Going back, later children are undone before earlier ones. Callback items are passed
        // over, and children never reached have nothing to undo.
        for (size_t i = c->items.size(); i-- > 0;) {
            SeqItem& it = c->items[i];
            if (it.tween && it.tween->started && !drive(it)) return;
        }
    }
    c->seqAt = at;
}

// Needs a duration above 0, which Goto checks first. In an odd Yoyo loop of length 4, local time 1
// gives t = 0.75 and so timeline time 3.
double SeqInternal(const TweenCore* c, int loop, double local) {
    double d = c->duration;
    double t = local / d;
    if (!ForwardPhase(c, loop)) t = 1 - t;
    // Linear skips the float conversion in Eval and keeps the timeline in double precision.
    if (c->ease.kind == EaseSpec::Kind::Named && c->ease.ease == Ease::Linear) return t * d;
    // Eases such as Back leave 0..1, but the timeline has no time outside 0..d.
    return std::clamp(double(c->ease.Eval(float(t))) * d, 0.0, d);
}

// OnUpdate, then OnStepComplete when a loop ended (stepEnded), then completion.
void Finish(TweenCore* c, bool done, bool stepEnded, bool fire, uint32_t stamp) {
    TweenCore* root = c->Root();
    if (fire) {
        Fire(c, c->onUpdate);
        if (Interrupted(root, stamp)) return;
        if (stepEnded) {
            Fire(c, c->onStep);
            if (Interrupted(root, stamp)) return;
        }
    }
    // OnComplete fires only on the change from incomplete to complete, so staying at the end does
    // not repeat it. Moving away from the end clears the flag.
    bool was = c->complete;
    c->complete = done;
    if (done && !was) {
        // Only a root reports completion for auto-kill; a finished child must survive for rewinds
        // and further loops of its sequence.
        if (!c->parent) c->justCompleted = true;
        if (fire) Fire(c, c->onComplete);
    }
}

// Moves a tween to absolute time p, loops included, and is the one path for playing, completing
// and driving children. Callers raise the root's stamp before a new top-level move; here it is
// only read, so that every callback can be followed by an interruption check.
void Goto(TweenCore* c, double p, bool fire) {
    TweenCore* root = c->Root();
    uint32_t stamp = root->stamp;
    double full = c->FullDuration();
    p = std::clamp(p, 0.0, full);
    // Without this snap, summed frame times could stop a hair short of the end and delay
    // completion by a frame.
    if (full - p <= kEps) p = full;
    else if (p <= kEps) p = 0;
    double prev = c->pos;
    // Stored before any callback, so Elapsed read inside one already shows the new time. The old
    // position is kept for counting loops.
    c->pos = p;
    if (!c->started) {
        if (!TargetOk(c)) { KillCore(root, false); return; }
        Startup(c);
        // Set after Startup succeeds but before OnStart, so a nested move made from that callback
        // does not start the tween again.
        c->started = true;
        if (fire) {
            Fire(c, c->onStart);
            if (Interrupted(root, stamp)) return;
        }
    }
    int loop;
    double local;
    Locate(c, p, full, loop, local);

    if (c->kind == TweenKind::Tweener) {
        if (c->plugin != Plugin::Dummy) {
            // A tween without duration goes straight to its end value.
            double t = c->duration > 0 ? local / c->duration : 1;
            if (!ForwardPhase(c, loop)) t = 1 - t;
            float u = c->ease.Eval(float(t));
            double v[4];
            ValueAt(c, u, c->loopType == LoopType::Incremental ? loop : 0, v);
            if (!Write(c, v)) { KillCore(root, false); return; }
        }
        // A tweener reports at most one loop step per move, however many loops the move passed; a
        // sequence reports them one by one in the loop below.
        Finish(c, p >= full, LoopsDone(c, p) != LoopsDone(c, prev), fire, stamp);
        return;
    }

    // Sequence: finish each loop boundary passed on the way, then step inside the last loop.
    double d = c->duration;
    // With no length there are no loops to pass, and the single step to 0 runs the items placed
    // there.
    if (d <= 0) {
        SeqStep(c, 0, fire);
    } else {
        int crossed = 0;
        while (c->seqLoop < loop) {
            // The current loop is played to its own end first, which is time 0 in a backwards Yoyo
            // phase, so no child or callback is skipped on the way.
            SeqStep(c, ForwardPhase(c, c->seqLoop) ? d : 0, fire);
            if (Interrupted(root, stamp)) return;
            if (fire) {
                Fire(c, c->onStep);
                if (Interrupted(root, stamp)) return;
            }
            ++c->seqLoop;
            // Every type but Yoyo begins the next loop from the children's start values; a Yoyo
            // loop continues from where the last one stopped.
            if (c->loopType != LoopType::Yoyo) RewindTimeline(c);
            if (++crossed >= 64 && c->seqLoop < loop) {
                // A long frame over many short loops: skip whole loops, keeping the yoyo phase.
                int skip = loop - c->seqLoop;
                // An even skip keeps the direction: from loop 64 towards 101 the gap of 37 becomes
                // 36, landing on loop 100, and the last loop is then crossed normally.
                if (c->loopType == LoopType::Yoyo) skip -= skip % 2;
                c->seqLoop += skip;
            }
        }
        while (c->seqLoop > loop) {
            SeqStep(c, ForwardPhase(c, c->seqLoop) ? 0 : d, fire);
            if (Interrupted(root, stamp)) return;
            --c->seqLoop;
            if (c->loopType != LoopType::Yoyo) {
                EndChildren(c);
                // Just past the end, so the next step counts as a backward one even when it goes
                // to d itself.
                c->seqAt = d + 1;
            }
        }
        SeqStep(c, SeqInternal(c, loop, local), fire);
        if (Interrupted(root, stamp)) return;
    }
    // The final loop never passes through the crossing loop, since Locate keeps the end inside it,
    // so its step is reported here, once.
    Finish(c, p >= full, p >= full && !c->complete, fire, stamp);
}

// ---- root control (the manager's side of the handle calls) ----

// Getters, setters and ease functions are caller code too: one that throws ends its tween.
template <class F>
void Guarded(TweenCore* root, F f) {
    // The throw may have left the tween half moved, so it is killed, without its callbacks.
    // Catching here also lets the tick go on to the other tweens.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween stopped: its getter, setter or ease threw: ") + e.what());
        KillCore(root, false);
    } catch (...) {
        Log::Error("tween stopped: its getter, setter or ease threw");
        KillCore(root, false);
    }
}

// Takes the most recently freed slot or grows the pool. Duration, target and values are the
// caller's job, as is binding a handle to the core.
TweenCore* Allocate(TweenKind kind) {
    Tween::Install();
    Manager& m = M();
    TweenCore* c;
    if (!m.freeSlots.empty()) {
        c = &m.slots[m.freeSlots.back()];
        m.freeSlots.pop_back();
    } else {
        c = &m.slots.emplace_back();
        c->index = uint32_t(m.slots.size() - 1);
    }
    c->inUse = true;
    c->kind = kind;
    // Sequences default to Linear so that children keep their own timing. The default ease is
    // copied, so changing it later affects new tweens only.
    c->ease.ease = kind == TweenKind::Sequence ? Ease::Linear : m.defaultEase;
    // A tween made during a frame waits for the next one and does not lose its first moments to a
    // time step that began before it existed.
    c->skipFrame = Engine::inFrame() ? Time::frameCount : -1;
    m.running.push_back(c);
    return c;
}

// Expects a live root and a positive dt. Playing backwards ignores the delay.
void AdvanceRoot(TweenCore* c, double dt) {
    c->justCompleted = false;
    if (!c->backwards && c->delayLeft > 0) {
        c->delayLeft -= dt;
        if (c->delayLeft > kEps) return;
        // The unused part of the step goes into playback: with 0.01 left and a dt of 0.016, the
        // tween advances by 0.006 in this same frame.
        dt = std::max(0.0, -c->delayLeft);
        c->delayLeft = 0;
    }
    ++c->stamp;
    Guarded(c, [&] { Goto(c, c->pos + (c->backwards ? -dt : dt), true); });
    if (c->killed) return;
    // OnKill follows OnComplete here. With auto-kill off, the finished tween stays and can be
    // rewound or restarted.
    if (c->justCompleted && c->autoKill) {
        KillCore(c, true);
        return;
    }
    // Reaching the start backwards only pauses; the tween is neither completed nor killed.
    if (c->backwards && c->pos <= 0) c->paused = true;
}

void CompleteRoot(TweenCore* c) {
    if (c->killed || c->parent || c->complete) return;
    if (c->loops < 0 && c->duration > 0) return;  // endless: no end to go to
    if (!c->TargetsAlive()) {
        KillCore(c, false);
        return;
    }
    // Completion callbacks may kill this tween, and the core is still read after they return, so
    // its slot must not be released in between.
    Busy busy;
    c->justCompleted = false;
    c->delayLeft = 0;
    c->backwards = false;
    // Stops an outer move of the same tween when Complete is called from one of its callbacks.
    ++c->stamp;
    Guarded(c, [&] { Goto(c, c->FullDuration(), true); });
    if (!c->killed && c->justCompleted && c->autoKill) KillCore(c, true);
}

// Goes back to the start values and restores the full delay, so a restarted tween waits again.
// None of the tween's callbacks fire.
void RewindRoot(TweenCore* c, bool play) {
    if (c->killed || c->parent) return;
    ++c->stamp;
    Guarded(c, [&] { RewindCore(c); });
    c->delayLeft = c->delay;
    c->backwards = false;
    c->paused = !play;
}

void Tick() {
    Manager& m = M();
    {
        Busy busy;
        // Indexing with a fixed count is needed because callbacks can create tweens, and the push
        // may reallocate the vector.
        size_t n = m.running.size();  // tweens made during the pass wait for the next frame
        for (size_t i = 0; i < n; ++i) {
            TweenCore* c = m.running[i];
            if (c->killed || c->parent) continue;
            // Checked before the paused test, so a paused tween also ends when its target
            // disappears.
            if (!c->TargetsAlive()) {
                KillCore(c, false);
                continue;
            }
            // Complete tweens rest here unless they play backwards, which is how a finished one
            // can be run in reverse.
            if (c->paused || (c->complete && !c->backwards) || c->skipFrame == Time::frameCount) continue;
            double dt = c->ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
            // With a time scale of 0 nothing advances, and tweens not yet started stay that way.
            if (dt > 0) AdvanceRoot(c, dt);
        }
    }
    // Must come after the scope above has closed, or the sweep would be refused.
    MaybeSweep();
}

// Calls fn on every live top-level tween whose target is obj; returns how many.
template <class F>
int ForTarget(const Object* obj, F fn) {
    if (!obj) return 0;
    Manager& m = M();
    int count = 0;
    {
        // fn may kill or complete tweens while the list is walked; the sweep that could shorten
        // the list waits until the walk ends.
        Busy busy;
        size_t n = m.running.size();
        for (size_t i = 0; i < n; ++i) {
            TweenCore* c = m.running[i];
            // The address alone is not enough: the life record confirms that the object there is
            // still the one the tween was given.
            if (c->killed || c->parent || c->target != obj || !c->life || c->life->ptr != obj) continue;
            fn(c);
            ++count;
        }
    }
    MaybeSweep();
    return count;
}

void WarnNested(const char* what) {
    Log::Warning(std::string("Tween: ") + what + " on a tween inside a sequence is ignored; control the sequence");
}

}  // namespace

float EaseSpec::Eval(float t) const {
    switch (kind) {
        case Kind::Named: return Easing::Evaluate(ease, t, a, b);
        case Kind::Curve: {
            // An empty curve, like an empty function further down, acts as Linear.
            if (curve.keys.empty()) return t;
            float t0 = curve.startTime(), t1 = curve.endTime();
            // Spreads t over the curve's own time span: with keys from 2 to 6, t = 0.25 reads the
            // curve at 3.
            return curve.Evaluate(t0 + std::clamp(t, 0.f, 1.f) * (t1 - t0));
        }
        case Kind::Function: return fn ? fn(t) : t;
    }
    return t;
}

double TweenCore::FullDuration() const {
    // Tested before the loop count, so a zero-length tween set to loop forever still has an end
    // and completes.
    if (duration <= 0) return 0;
    return loops < 0 ? kInf : duration * std::max(loops, 1);
}

bool TweenCore::TargetsAlive() const {
    if (!TargetOk(this)) return false;
    // A sequence collects the life records of its children here, so losing one child's target ends
    // the whole sequence.
    for (auto& l : lives)
        if (!l->ptr) return false;
    return true;
}

// Must cover each field a previous tween could have changed, since slots are reused. Index,
// generation and inUse are left to the allocation and release code. Clearing the functions also
// drops whatever they captured.
void TweenCore::Reset() {
    kind = TweenKind::Tweener;
    plugin = Plugin::Dummy;
    parent = nullptr;
    killed = started = resolved = complete = paused = backwards = false;
    autoKill = true;
    ignoreTimeScale = relative = justCompleted = firing = false;
    stamp = 0;
    skipFrame = -1;
    duration = delay = delayLeft = pos = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease.kind = EaseSpec::Kind::Named;
    ease.ease = Ease::OutQuad;
    ease.a = ease.b = Easing::kNaN();
    ease.curve.keys.clear();
    ease.fn = nullptr;
    dims = 0;
    axisMask = 0x7;
    for (int i = 0; i < 4; ++i) given[i] = from[i] = to[i] = 0;
    target = nullptr;
    life.reset();
    tr = nullptr;
    trLife.reset();
    acc = std::monostate{};
    points.clear();
    punch = {};
    vibrato = 10;
    elasticity = 1;
    onStart = onUpdate = onStep = onComplete = onKill = nullptr;
    items.clear();
    lastInsert = 0;
    seqAt = -1;
    seqLoop = 0;
    sorted = false;
    lives.clear();
}

}  // namespace detail
}  // namespace qv

// ---- handles ----

namespace qv {
using detail::M;
using detail::TweenCore;
using detail::TweenKind;
using detail::Plugin;

// Slot numbers are stored plus one, so 0 means an empty handle. A killed tween counts as gone even
// before it is swept, and a child counts as gone once its root is killed.
TweenCore* TweenHandle::core() const {
    if (slot_ == 0) return nullptr;
    auto& m = M();
    if (slot_ > m.slots.size()) return nullptr;
    TweenCore* c = &m.slots[slot_ - 1];
    if (!c->inUse || c->gen != gen_ || c->killed || c->Root()->killed) return nullptr;
    return c;
}

bool TweenHandle::IsActive() const { return core() != nullptr; }
bool TweenHandle::IsPlaying() const {
    TweenCore* c = core();
    if (!c) return false;
    TweenCore* r = c->Root();
    if (r->paused || r->complete) return false;
    // A root counts as playing during its delay too, while a child does so only between its own
    // start and end.
    return c == r || (c->started && !c->complete);
}
bool TweenHandle::IsComplete() const {
    TweenCore* c = core();
    return c && c->complete;
}
bool TweenHandle::IsNested() const {
    TweenCore* c = core();
    return c && c->parent;
}
float TweenHandle::Duration(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    if (!includeLoops) return float(c->duration);
    double f = c->FullDuration();
    // Endless tweens report -1.
    return std::isinf(f) ? -1.f : float(f);
}
float TweenHandle::Elapsed(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return float(c->pos);
    int loop;
    double local;
    // At the very end this yields the loop's full duration rather than 0, because Locate keeps the
    // end in the last loop.
    detail::Locate(c, c->pos, c->FullDuration(), loop, local);
    return float(local);
}
int TweenHandle::CompletedLoops() const {
    TweenCore* c = core();
    return c ? detail::LoopsDone(c, c->pos) : 0;
}
Object* TweenHandle::target() const {
    TweenCore* c = core();
    return c && c->life && c->life->ptr ? c->target : nullptr;
}

void TweenHandle::Kill(bool complete) {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("Kill");
    // If completing already auto-killed the tween, the next call does nothing, so OnKill fires
    // once. An endless tween is not completed, only killed.
    if (complete) detail::CompleteRoot(c);
    detail::KillCore(c, true);
    detail::MaybeSweep();
}
void TweenHandle::Complete() {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("Complete");
    detail::CompleteRoot(c);
    detail::MaybeSweep();
}
void TweenHandle::Rewind() {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("Rewind");
    detail::RewindRoot(c, false);
}
void TweenHandle::Restart() {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("Restart");
    detail::RewindRoot(c, true);
}
void TweenHandle::PlayForward() {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("PlayForward");
    c->backwards = false;
    c->paused = false;
}
void TweenHandle::PlayBackwards() {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("PlayBackwards");
    // A finished tween runs back from its end. One standing at its start pauses again on the next
    // advance.
    c->backwards = true;
    c->paused = false;
}

// Allowed at any time and on children as well, since the ease does not affect any length that a
// sequence has computed.
void TweenHandle::setEase(Ease e, float a, float b) {
    if (TweenCore* c = core()) {
        c->ease.kind = detail::EaseSpec::Kind::Named;
        c->ease.ease = e;
        c->ease.a = a;
        c->ease.b = b;
    }
}
void TweenHandle::setEaseCurve(const AnimationCurve& curve) {
    if (TweenCore* c = core()) {
        c->ease.kind = detail::EaseSpec::Kind::Curve;
        c->ease.curve = curve;
    }
}
void TweenHandle::setEaseFn(std::function<float(float)> fn) {
    if (TweenCore* c = core()) {
        c->ease.kind = detail::EaseSpec::Kind::Function;
        c->ease.fn = std::move(fn);
    }
}
void TweenHandle::setLoops(int loops, LoopType type) {
    TweenCore* c = core();
    if (!c) return;
    // Refused on a child because the sequence worked out its own length from the child's loops
    // when it joined.
    if (c->parent) return detail::WarnNested("SetLoops");
    // Any negative count means endless and is stored as -1; 0 becomes a single run.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
}
void TweenHandle::setDelay(float seconds) {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested("SetDelay");
    if (c->started) return Log::Warning("Tween: SetDelay after the tween started is ignored");
    c->delay = c->delayLeft = std::max(0.f, seconds);
}
void TweenHandle::setUpdate(bool ignoreTimeScale) {
    // Has an effect only on a top-level tween, as children get their time from the sequence.
    if (TweenCore* c = core()) c->ignoreTimeScale = ignoreTimeScale;
}
void TweenHandle::setAutoKill(bool on) {
    if (TweenCore* c = core()) c->autoKill = on;
}
void TweenHandle::setTarget(Object* o) {
    TweenCore* c = core();
    if (!c) return;
    // Changes which object the by-target calls match. A transform tween still watches its
    // transform through trLife.
    c->target = o;
    c->life = o ? o->life() : nullptr;
}
void TweenHandle::setRelative(bool on) {
    TweenCore* c = core();
    if (!c) return;
    if (c->resolved) return Log::Warning("Tween: SetRelative after the values were set is ignored");
    c->relative = on;
}
void TweenHandle::setPaused(bool paused) {
    TweenCore* c = core();
    if (!c) return;
    if (c->parent) return detail::WarnNested(paused ? "Pause" : "Play");
    c->paused = paused;
}
void TweenHandle::setCallback(Cb which, std::function<void()> fn) {
    TweenCore* c = core();
    if (!c) return;
    // Assigning would destroy the function object while its own code is running.
    if (c->firing) return Log::Warning("Tween: a callback can't be replaced while the tween's callback runs");
    switch (which) {
        case Cb::Start: c->onStart = std::move(fn); break;
        case Cb::Update: c->onUpdate = std::move(fn); break;
        case Cb::StepComplete: c->onStep = std::move(fn); break;
        case Cb::Complete: c->onComplete = std::move(fn); break;
        case Cb::Kill: c->onKill = std::move(fn); break;
    }
}

// Turns the tween round: the current value becomes the end and the given value the start. With a
// current value of 10 and 3 given, it runs from 3 to 10, or from 13 to 10 when relative.
Tweener Tweener::From(bool relative) {
    TweenCore* c = core();
    if (!c) return *this;
    if (c->started || c->resolved || !detail::Interpolates(c->plugin)) {
        Log::Warning("Tween: From only applies to a value tween that has not started");
        return *this;
    }
    if (!detail::TargetOk(c)) return *this;
    detail::Guarded(c, [&] {
        double cur[4] = {};
        detail::ReadCurrent(c, cur);
        for (int i = 0; i < c->dims; ++i) {
            c->to[i] = cur[i];
            c->from[i] = (relative || c->relative) ? cur[i] + c->given[i] : c->given[i];
        }
        c->resolved = true;
        // The start value is written at once, so the target does not show its old value until the
        // first advance or during a delay.
        detail::Write(c, c->from);
    });
    detail::MaybeSweep();
    return *this;
}

// ---- sequences ----

namespace {
// The tween t may join sequence s; logs why not.
TweenCore* Adoptable(TweenCore* s, const TweenHandle& t, TweenCore* ch) {
    if (!s) return nullptr;
    if (s->started || s->parent) {
        Log::Warning("Tween: a sequence can't change once it has started or joined another sequence");
        return nullptr;
    }
    if (!ch) {
        Log::Warning("Tween: adding a finished or empty tween to a sequence is ignored");
        return nullptr;
    }
    bool loop = false;
    // Catches a sequence being added to itself, which would make parent walks endless.
    for (TweenCore* x = s; x; x = x->parent) loop |= (x == ch);
    // These checks keep each tween under one parent, and make sure its start values are not
    // captured before its turn in the sequence.
    if (loop || ch->parent || ch->started) {
        Log::Warning("Tween: only a tween that has not started and is in no sequence can join one");
        return nullptr;
    }
    return ch;
}

void Adopt(TweenCore* s, TweenCore* ch, double at) {
    // An infinite child would give the sequence an infinite timeline.
    if (ch->loops < 0 && ch->duration > 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        ch->loops = 1;
    }
    ch->parent = s;
    ch->paused = ch->backwards = false;
    M().needSweep = true;
    // The delay becomes part of the start time: inserted at 2 with delay 0.5 and lasting 3, the
    // child starts at 2.5 and the sequence lasts at least 5.5.
    double start = at + ch->delay;
    ch->delay = ch->delayLeft = 0;
    s->items.push_back({start, ch, {}});
    s->sorted = false;
    // Stores the time without the delay, so a joined tween lines up with the insertion point and
    // applies only its own delay.
    s->lastInsert = at;
    s->duration = std::max(s->duration, start + ch->FullDuration());
    if (ch->life) s->lives.push_back(ch->life);
    if (ch->trLife) s->lives.push_back(ch->trLife);
    // A nested sequence passes on all the records it has gathered, so the root can check every
    // target without walking the tree.
    s->lives.insert(s->lives.end(), ch->lives.begin(), ch->lives.end());
}

// lastInsert moves along, so a Join after prepending an interval still lines up with the same
// tween.
void Shift(TweenCore* s, double by) {
    for (auto& it : s->items) it.start += by;
    s->duration += by;
    s->lastInsert += by;
}

TweenCore* Editable(TweenCore* s) {
    if (s && (s->started || s->parent)) {
        Log::Warning("Tween: a sequence can't change once it has started or joined another sequence");
        return nullptr;
    }
    return s;
}
}  // namespace

Sequence Sequence::insert(double at, const TweenHandle& t, bool) {
    TweenCore* s = core();
    if (TweenCore* ch = Adoptable(s, t, t.core())) Adopt(s, ch, std::max(0.0, at));
    return *this;
}
Sequence Sequence::Append(const TweenHandle& t) {
    TweenCore* s = core();
    // Appends at the duration rather than after the last item, so intervals added at the end are
    // respected.
    return s ? insert(s->duration, t, false) : *this;
}
Sequence Sequence::Join(const TweenHandle& t) {
    TweenCore* s = core();
    return s ? insert(s->lastInsert, t, true) : *this;
}
Sequence Sequence::Insert(float atTime, const TweenHandle& t) { return insert(atTime, t, false); }
Sequence Sequence::Prepend(const TweenHandle& t) {
    TweenCore* s = core();
    if (TweenCore* ch = Adoptable(s, t, t.core())) {
        // Room is made before the child goes in at 0: with delay 1 and duration 2, everything else
        // moves by 3. An endless child counts as one run, which is what Adopt turns it into.
        Shift(s, ch->delay + (ch->loops < 0 ? ch->duration : ch->FullDuration()));
        Adopt(s, ch, 0);
    }
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) {
    // A trailing interval is just extra length, with no item behind it.
    if (TweenCore* s = Editable(core())) s->duration += std::max(0.f, seconds);
    return *this;
}
Sequence Sequence::PrependInterval(float seconds) {
    if (TweenCore* s = Editable(core())) Shift(s, std::max(0.f, seconds));
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenCore* s = Editable(core())) s->items.push_back({s->duration, nullptr, std::move(fn)}), s->sorted = false;
    return *this;
}
Sequence Sequence::PrependCallback(std::function<void()> fn) {
    // Placed at the front of the list so that the stable sort keeps it ahead of other items at
    // time 0.
    if (TweenCore* s = Editable(core())) s->items.insert(s->items.begin(), {0, nullptr, std::move(fn)}), s->sorted = false;
    return *this;
}
Sequence Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (TweenCore* s = Editable(core())) {
        double at = std::max(0.f, atTime);
        s->items.push_back({at, nullptr, std::move(fn)});
        s->sorted = false;
        // Extends the timeline if needed, since an item beyond the end would never be reached.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

// ---- factories ----

void detail::BindHandle(TweenHandle& h, TweenCore* c) {
    h.slot_ = c->index + 1;
    h.gen_ = c->gen;
}

namespace {
TweenCore* TransformCore(Transform* t, Plugin p, float duration, const char* what) {
    // A null transform yields no core, and the factories then return an empty handle on which
    // chained calls do nothing.
    if (!t) {
        Log::Error(std::string("Tween::") + what + ": no transform");
        return nullptr;
    }
    TweenCore* c = detail::Allocate(TweenKind::Tweener);
    c->plugin = p;
    c->tr = t;
    c->trLife = t->life();
    // The transform is also the default target, so the by-target calls find the tween without
    // SetTarget.
    c->target = t;
    c->life = t->life();
    c->duration = std::max(0.f, duration);
    c->dims = (p == Plugin::Rotation || p == Plugin::LocalRotation) ? 1 : 3;
    return c;
}

void Given3(TweenCore* c, Vector3 v) {
    c->given[0] = v.x, c->given[1] = v.y, c->given[2] = v.z;
}

Tweener Vec3Tween(Transform* t, Plugin p, Vector3 end, uint8_t mask, float duration, const char* what) {
    Tweener h;
    if (TweenCore* c = TransformCore(t, p, duration, what)) {
        Given3(c, end);
        // Mask bits 1, 2 and 4 select x, y and z; the unselected components of `end` are never
        // written.
        c->axisMask = mask;
        detail::BindHandle(h, c);
    }
    return h;
}

template <class Acc>
Tweener ValueTween(Acc acc, int dims, const double* given, float duration, const char* what) {
    Tweener h;
    // Both functions are needed: the getter supplies the start value at the first move and the
    // setter receives each step.
    if (!acc.get || !acc.set) {
        Log::Error(std::string("Tween::") + what + ": getter and setter are required");
        return h;
    }
    TweenCore* c = detail::Allocate(TweenKind::Tweener);
    c->plugin = Plugin::Value;
    c->acc = std::move(acc);
    c->dims = dims;
    for (int i = 0; i < dims; ++i) c->given[i] = given[i];
    c->duration = std::max(0.f, duration);
    detail::BindHandle(h, c);
    return h;
}
}  // namespace

Tweener Tween::Move(Transform* t, Vector3 end, float d) { return Vec3Tween(t, Plugin::Position, end, 7, d, "Move"); }
Tweener Tween::MoveX(Transform* t, float x, float d) { return Vec3Tween(t, Plugin::Position, {x, 0, 0}, 1, d, "MoveX"); }
Tweener Tween::MoveY(Transform* t, float y, float d) { return Vec3Tween(t, Plugin::Position, {0, y, 0}, 2, d, "MoveY"); }
Tweener Tween::LocalMove(Transform* t, Vector3 end, float d) {
    return Vec3Tween(t, Plugin::LocalPosition, end, 7, d, "LocalMove");
}
Tweener Tween::LocalMoveX(Transform* t, float x, float d) {
    return Vec3Tween(t, Plugin::LocalPosition, {x, 0, 0}, 1, d, "LocalMoveX");
}
Tweener Tween::LocalMoveY(Transform* t, float y, float d) {
    return Vec3Tween(t, Plugin::LocalPosition, {0, y, 0}, 2, d, "LocalMoveY");
}
Tweener Tween::Scale(Transform* t, Vector3 end, float d) { return Vec3Tween(t, Plugin::LocalScale, end, 7, d, "Scale"); }
Tweener Tween::Scale(Transform* t, float end, float d) {
    return Vec3Tween(t, Plugin::LocalScale, {end, end, end}, 7, d, "Scale");
}
// The angle is interpolated as a plain number, so going from 350 to 10 runs down through 180
// instead of across 360.
Tweener Tween::Rotate(Transform* t, float z, float d) {
    Tweener h;
    if (TweenCore* c = TransformCore(t, Plugin::Rotation, d, "Rotate")) c->given[0] = z, detail::BindHandle(h, c);
    return h;
}
Tweener Tween::LocalRotate(Transform* t, float z, float d) {
    Tweener h;
    if (TweenCore* c = TransformCore(t, Plugin::LocalRotation, d, "LocalRotate")) c->given[0] = z, detail::BindHandle(h, c);
    return h;
}

Tweener Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tweener Tween::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    Tweener h;
    TweenCore* c = TransformCore(t, Plugin::ShakeLocalPosition, duration, "ShakePosition");
    if (!c) return h;
    // The path: rest, then `vibrato` swings, each roughly opposite the last, then rest again.
    int n = std::max(1, vibrato);
    c->points.reserve(size_t(n) + 2);
    c->points.push_back({});
    // The whole path is drawn up front, so loops, rewinds and backwards play repeat the same
    // shake.
    float angle = Random::Range(0.f, 360.f);
    for (int k = 0; k < n; ++k) {
        if (k > 0) angle += 180.f + Random::Range(-randomness, randomness);
        // With four swings and fading on, the strengths are 1, 0.75, 0.5 and 0.25.
        float amp = fadeOut ? 1.f - float(k) / float(n) : 1.f;
        float r = angle * kDeg2Rad;
        c->points.push_back({std::cos(r) * strength.x * amp, std::sin(r) * strength.y * amp, 0});
    }
    c->points.push_back({});
    detail::BindHandle(h, c);
    return h;
}

static Tweener Punch(Transform* t, Plugin plugin, const char* what, Vector3 punch, float duration, int vibrato,
                     float elasticity) {
    Tweener h;
    if (TweenCore* c = TransformCore(t, plugin, duration, what)) {
        c->punch = punch, c->vibrato = vibrato, c->elasticity = elasticity;
        detail::BindHandle(h, c);
    }
    return h;
}
Tweener Tween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Plugin::PunchScale, "PunchScale", punch, duration, vibrato, elasticity);
}
Tweener Tween::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Plugin::PunchLocalPosition, "PunchPosition", punch, duration, vibrato, elasticity);
}

Tweener Tween::ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    double g[1] = {end};
    return ValueTween(detail::FloatAcc{std::move(get), std::move(set)}, 1, g, duration, "ToFloat");
}
Tweener Tween::ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    double g[1] = {double(end)};
    return ValueTween(detail::IntAcc{std::move(get), std::move(set)}, 1, g, duration, "ToInt");
}
Tweener Tween::ToVector2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    double g[2] = {end.x, end.y};
    return ValueTween(detail::Vec2Acc{std::move(get), std::move(set)}, 2, g, duration, "ToVector2");
}
Tweener Tween::ToVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    double g[3] = {end.x, end.y, end.z};
    return ValueTween(detail::Vec3Acc{std::move(get), std::move(set)}, 3, g, duration, "ToVector3");
}
Tweener Tween::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    double g[4] = {end.r, end.g, end.b, end.a};
    return ValueTween(detail::ColorAcc{std::move(get), std::move(set), false}, 4, g, duration, "ToColor");
}
Tweener Tween::ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    // Setting the target ties the tween to the object's life and makes it reachable by the
    // by-target calls.
    return ToColor(std::move(get), std::move(set), end, duration).SetTarget(target);
}
Tweener Tween::Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                    float duration) {
    double g[1] = {endAlpha};
    return ValueTween(detail::ColorAcc{std::move(get), std::move(set), true}, 1, g, duration, "Fade").SetTarget(target);
}

Tweener Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    Tweener h;
    TweenCore* c = detail::Allocate(TweenKind::Tweener);
    // The wait is the tween's duration, not its delay, and no property is driven; fn runs as the
    // completion callback. Completing the tween early therefore runs fn at once, while killing it
    // plainly drops the call.
    c->duration = std::max(0.f, delay);
    c->ease.ease = Ease::Linear;
    c->ignoreTimeScale = ignoreTimeScale;
    c->onComplete = std::move(fn);
    detail::BindHandle(h, c);
    return h;
}

Sequence Tween::NewSequence() {
    Sequence h;
    detail::BindHandle(h, detail::Allocate(TweenKind::Sequence));
    return h;
}

// ---- by target, all, set-up ----

int Tween::Kill(const Object* target, bool complete) {
    return detail::ForTarget(target, [&](TweenCore* c) {
        if (complete) detail::CompleteRoot(c);
        detail::KillCore(c, true);
    });
}
int Tween::Complete(const Object* target) { return detail::ForTarget(target, [](TweenCore* c) { detail::CompleteRoot(c); }); }
int Tween::Pause(const Object* target) { return detail::ForTarget(target, [](TweenCore* c) { c->paused = true; }); }
int Tween::Play(const Object* target) { return detail::ForTarget(target, [](TweenCore* c) { c->paused = false; }); }
int Tween::Rewind(const Object* target) {
    return detail::ForTarget(target, [](TweenCore* c) { detail::RewindRoot(c, false); });
}
int Tween::Restart(const Object* target) {
    return detail::ForTarget(target, [](TweenCore* c) { detail::RewindRoot(c, true); });
}
int Tween::PlayForward(const Object* target) {
    return detail::ForTarget(target, [](TweenCore* c) { c->backwards = false, c->paused = false; });
}
int Tween::PlayBackwards(const Object* target) {
    return detail::ForTarget(target, [](TweenCore* c) { c->backwards = true, c->paused = false; });
}
bool Tween::IsTweening(const Object* target) {
    bool any = false;
    // Tweens inside a sequence are not visited, so a target driven only by a sequence's children
    // is not reported.
    detail::ForTarget(target, [&](TweenCore* c) { any |= !c->paused && !c->complete; });
    return any;
}

int Tween::KillAll(bool complete) {
    auto& m = M();
    int count = 0;
    {
        detail::Busy busy;
        // Tweens created by callbacks during this pass lie beyond n and are left running.
        size_t n = m.running.size();
        for (size_t i = 0; i < n; ++i) {
            TweenCore* c = m.running[i];
            if (c->killed || c->parent) continue;
            if (complete) detail::CompleteRoot(c);
            detail::KillCore(c, true);
            ++count;
        }
    }
    detail::MaybeSweep();
    return count;
}

int Tween::CompleteAll() {
    auto& m = M();
    int count = 0;
    {
        detail::Busy busy;
        size_t n = m.running.size();
        for (size_t i = 0; i < n; ++i) {
            TweenCore* c = m.running[i];
            if (c->killed || c->parent) continue;
            // Endless tweens are passed over by CompleteRoot but still counted.
            detail::CompleteRoot(c);
            ++count;
        }
    }
    detail::MaybeSweep();
    return count;
}

int Tween::activeCount() {
    int n = 0;
    // The list may still hold killed or adopted tweens until the next sweep, so its size would be
    // too high.
    for (TweenCore* c : M().running) n += (!c->killed && !c->parent);
    return n;
}

void Tween::SetDefaultEase(Ease e) { M().defaultEase = e; }
Ease Tween::defaultEase() { return M().defaultEase; }

void Tween::Install() {
    auto& m = M();
    // Each allocation calls this, and the flag keeps the hooks from being added twice, which would
    // advance tweens twice per frame.
    if (m.installed) return;
    m.installed = true;
    Engine::AddHook(FramePhase::Tweens, [] { detail::Tick(); });
    // At shutdown tweens are killed where they stand, without jumping to their ends, though OnKill
    // still fires.
    Engine::AddShutdownHook([] { KillAll(false); });
}

}  // namespace qv

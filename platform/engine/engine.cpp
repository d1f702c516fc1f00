/*
 * Drives one frame at a time: it advances the clock, then runs hooks and component callbacks in a
 * fixed order and takes down destroyed objects near the end. Hooks sit in one list sorted by order
 * and filtered by phase, while components come from the World's per-phase lists. A fixed-step
 * accumulator carries leftover scaled time from one frame to the next.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_queue.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace qv {
namespace {
struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> h;
    return h;
}
int g_nextHook = 1;
std::vector<std::function<void()>>& ShutdownHooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
bool g_inFrame = false;
double g_fixedAcc = 0;

void RunHooks(FramePhase p) {
    auto& hs = Hooks();
    for (size_t i = 0; i < hs.size(); ++i)
        if (hs[i].phase == p) hs[i].fn();
}
// Tested right before each call, since an earlier callback in the same pass may have disabled,
// deactivated or destroyed this component.
bool Eligible(Component* c) {
    return c->alive() && !c->destroyRequested() && c->enabled() && c->awoken_ && c->gameObject()->activeInHierarchy();
}
// One pass over a phase's list; the list may change under it (see World::PhaseList).
void RunPhase(World::PhaseList& l, void (Component::*method)()) {
    // The cursor lives in the list itself, so code that edits the list during a callback can see
    // where the pass stands.
    for (l.at = 0; l.at < ptrdiff_t(l.items.size()); ++l.at) {
        Component* c = l.items[size_t(l.at)];
        if (Eligible(c)) (c->*method)();
    }
    l.at = -1;
}
}  // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& hs = Hooks();
    Hook h{g_nextHook++, phase, order, std::move(fn)};
    // upper_bound puts a new hook after those of equal order, so ties run in the order they were
    // added: orders 0, 0, 5 plus a new 0 give 0, 0, 0, 5 with the new one third.
    auto it = std::upper_bound(hs.begin(), hs.end(), h, [](const Hook& a, const Hook& b) { return a.order < b.order; });
    hs.insert(it, std::move(h));
    return g_nextHook - 1;
}
void Engine::RemoveHook(int id) {
    auto& hs = Hooks();
    hs.erase(std::remove_if(hs.begin(), hs.end(), [&](auto& h) { return h.id == id; }), hs.end());
}
bool Engine::inFrame() { return g_inFrame; }

void Engine::Frame(double dt) {
    World& w = World::I();
    g_inFrame = true;
    // A long stall counts as at most a third of a second, and a negative dt as zero.
    dt = std::clamp(dt, 0.0, 1.0 / 3.0);
    Time::frameCount++;
    Time::unscaledDeltaTime = float(dt);
    Time::deltaTime = float(dt * Time::timeScale);
    Time::unscaledTimeD += dt;
    Time::scaledTimeD += dt * Time::timeScale;
    Time::unscaledTime = float(Time::unscaledTimeD);
    Time::realtimeSinceStartup = Time::unscaledTime;
    Time::time = float(Time::scaledTimeD);

    RunHooks(FramePhase::HostMessages);
    RunHooks(FramePhase::Input);

    // Fixed steps of scaled time.
    g_fixedAcc += dt * Time::timeScale;
    // With a fixedDeltaTime of 0.02 and 0.05 in the accumulator, two steps run and 0.01 stays for
    // the next frame. The 1e-9 lets a step run when rounding leaves the sum a hair short.
    for (int steps = 0; g_fixedAcc + 1e-9 >= Time::fixedDeltaTime && steps < 8; ++steps) {
        g_fixedAcc -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        // Callbacks in a fixed step read the step length from deltaTime; the frame's own value is
        // put back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        RunPhase(w.fixedList, &Component::FixedUpdate);
        RunHooks(FramePhase::Physics);
        RunHooks(FramePhase::AfterFixedStep);
        w.TickRoutines(World::Tick::Fixed);
        Time::inFixedStep = false;
        Time::deltaTime = float(dt * Time::timeScale);
    }
    if (g_fixedAcc > Time::fixedDeltaTime) g_fixedAcc = 0;  // dropped steps past the cap

    // Start before the first Update, then Update in creation order.
    World::PhaseList& fresh = w.unstarted;
    for (fresh.at = 0; fresh.at < ptrdiff_t(fresh.items.size()); ++fresh.at) {
        Component* c = fresh.items[size_t(fresh.at)];
        if (!c->started_ && Eligible(c)) {
            // Set before Start runs, so nothing Start does can lead to a second Start for this
            // component.
            c->started_ = true;
            w.Unlist(c, Component::kStartList);
            w.ListStarted(c);
            c->Start();
        }
    }
    fresh.at = -1;
    RunPhase(w.updateList, &Component::Update);
    w.TickRoutines(World::Tick::AfterUpdate);
    w.TickInvokes();
    w.TickDelayedDestroys();
    RunHooks(FramePhase::Tweens);
    RunPhase(w.lateList, &Component::LateUpdate);
    RunHooks(FramePhase::Render);
    w.TickRoutines(World::Tick::EndOfFrame);
    // Destruction requested during the frame is handled before the queued scenes; the second call
    // below covers what the scene work itself requested.
    w.ProcessDestroys();
    const unsigned long loads = detail::SingleLoads();
    detail::ProcessSceneQueue();
    // A scene loaded alone starts its fixed steps in phase with its first frame, whatever ran
    // before it: the same battle steps its physics on the same frames in any session.
    if (detail::SingleLoads() != loads) g_fixedAcc = 0;
    w.ProcessDestroys();
    RunHooks(FramePhase::EndOfFrame);
    RunHooks(FramePhase::Commit);
    g_inFrame = false;
}

void Engine::Shutdown() {
    World::I().ClearAll();
    detail::ClearSceneQueue();
    g_fixedAcc = 0;
    Time::Reset();
    for (auto& h : ShutdownHooks()) h();
}
void Engine::AddShutdownHook(std::function<void()> fn) { ShutdownHooks().push_back(std::move(fn)); }

void Engine::ApplicationPause(bool paused) {
    World& w = World::I();
    // A copy of references, because a callback may add or destroy components while the loop runs;
    // each is tested again before its call.
    std::vector<Ref<Component>> cs(w.comps.begin(), w.comps.end());
    for (auto& c : cs)
        if (c && Eligible(c.get())) c->OnApplicationPause(paused);
}
void Engine::ApplicationQuit() {
    World& w = World::I();
    std::vector<Ref<Component>> cs(w.comps.begin(), w.comps.end());
    for (auto& c : cs)
        if (c && Eligible(c.get())) c->OnApplicationQuit();
}

}  // namespace qv

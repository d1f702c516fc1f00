/*
 * Runs the life of objects and components: waking and switching off, destruction, coroutines,
 * delayed calls and delayed destroys. Wake sends Awake and OnEnable and files the component in the
 * start or phase lists; deactivation and destruction take it off again. RequestDestroy only sets
 * marks, and ProcessDestroys later collects what is marked for DestroyNow, while DestroyScene and
 * ClearAll go there directly. Callbacks may come back into this code, so the awoken and enabled
 * flags change before their callbacks run, and loops around callbacks use snapshots, indices or
 * fixed counts.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv {

World& World::I() {
    static World w;
    return w;
}

Scene* World::TargetScene() {
    if (building) return building;
    if (active) return active;
    // Tests may create objects before any scene was loaded.
    auto s = std::make_unique<Scene>();
    s->name = "Untitled";
    s->isLoaded = true;
    active = s.get();
    scenes.push_back(std::move(s));
    return active;
}

// Keeps items sorted by order_ and the cursor at on the same component: with at 2, an insert at 1
// pushes that component to 3 and at follows. An at below zero is left alone.
void World::PhaseList::Insert(Component* c) {
    auto it = std::lower_bound(items.begin(), items.end(), c->order_,
                               [](const Component* x, uint64_t o) { return x->order_ < o; });
    ptrdiff_t pos = it - items.begin();
    items.insert(it, c);
    if (at >= 0 && pos <= at) ++at;
}
// The search needs order_ to be unique and unchanged while listed; a component that is not found
// is ignored. Erasing the item at the cursor moves at back, say from 2 to 1, so stepping forward
// reaches the item that followed.
void World::PhaseList::Erase(Component* c) {
    auto it = std::lower_bound(items.begin(), items.end(), c->order_,
                               [](const Component* x, uint64_t o) { return x->order_ < o; });
    if (it == items.end() || *it != c) return;
    ptrdiff_t pos = it - items.begin();
    items.erase(it);
    if (at >= 0 && pos <= at) --at;
}

// An enabled component waits in unstarted until started_ is set, and from then on belongs in the
// lists of its phases; the bits in listed_ record membership and keep it from being entered twice.
void World::SetEnabledCalled(Component* c, bool on) {
    c->enabledCalled_ = on;
    if (!on) {
        Unlist(c);
    } else if (!c->started_) {
        if (!(c->listed_ & Component::kStartList)) {
            c->listed_ |= Component::kStartList;
            unstarted.Insert(c);
        }
    } else {
        ListStarted(c);
    }
}

void World::ListStarted(Component* c) {
    if (!c->enabledCalled_) return;
    // Leaves just the phases it asks for and is not yet in: with fixed and update wanted and
    // update already listed, only fixed remains, so repeated calls add no duplicates.
    uint8_t want = c->phases_ & uint8_t(~c->listed_);
    c->listed_ |= want;
    if (want & Component::kFixedPhase) fixedList.Insert(c);
    if (want & Component::kUpdatePhase) updateList.Insert(c);
    if (want & Component::kLatePhase) lateList.Insert(c);
}

void World::Unlist(Component* c, uint8_t mask) {
    uint8_t drop = c->listed_ & mask;
    if (!drop) return;
    c->listed_ &= uint8_t(~drop);
    if (drop & Component::kStartList) unstarted.Erase(c);
    if (drop & Component::kFixedPhase) fixedList.Erase(c);
    if (drop & Component::kUpdatePhase) updateList.Erase(c);
    if (drop & Component::kLatePhase) lateList.Erase(c);
}

void World::EndBuild() {
    // An inner build only lowers the depth; the outermost one wakes what was gathered.
    if (--buildDepth > 0) return;
    // Components created while waking join the list and are woken in turn.
    for (size_t i = 0; i < pendingWake.size(); ++i) {
        Component* c = pendingWake[i].get();
        if (c && !c->destroyRequested()) Wake(c);
    }
    pendingWake.clear();
}

void World::Wake(Component* c) {
    if (buildDepth > 0) {
        pendingWake.emplace_back(c);
        return;
    }
    GameObject* g = c->gameObject();
    // A component on an inactive object is left untouched; Activate calls Wake again when the
    // object turns active.
    if (!g->activeInHierarchy()) return;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        // Set before the call, so a Wake from inside Awake cannot send it twice.
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off, and g is read only
        // while ref is still alive.
        if (!ref || !g->activeInHierarchy()) return;
    }
    if (c->enabled() && !c->enabledCalled_) {
        SetEnabledCalled(c, true);
        c->OnEnable();
    }
}

namespace {
// A stretch of one of the world's scratch lists for one call: calls nest (a callback may
// switch other objects), each taking what follows its caller's and giving it back on return,
// so switching objects on and off allocates nothing once the lists have grown.
template <class T> struct Scratch {
    std::vector<Ref<T>>& list;
    size_t from;
    explicit Scratch(std::vector<Ref<T>>& l) : list(l), from(l.size()) {}
    ~Scratch() { list.resize(from); }
    size_t end() const { return list.size(); }
    T* operator[](size_t i) const { return list[i].get(); }
};
}  // namespace

void World::Activate(GameObject* g) {
    // Each component of the object, then each child, as the object becomes active.
    {
        Scratch<Component> cs(scratchComps_);
        for (auto& c : g->components_) scratchComps_.emplace_back(c.get());
        for (size_t i = cs.from, n = cs.end(); i < n; ++i)
            if (Component* r = cs[i]; r && !r->destroyRequested()) Wake(r);
    }
    // Taken after the components woke, so children they added are included; a child already woken
    // on its own gets no second callback because Wake tests its flags.
    Scratch<GameObject> kids(scratchKids_);
    for (Transform* t : g->transform()->children()) scratchKids_.emplace_back(t->gameObject());
    for (size_t i = kids.from, n = kids.end(); i < n; ++i)
        if (GameObject* k = kids[i]; k && k->activeInHierarchy()) Activate(k);
}

void World::Deactivate(GameObject* g) {
    {
        Scratch<Component> cs(scratchComps_);
        for (auto& c : g->components_) scratchComps_.emplace_back(c.get());
        for (size_t i = cs.from, n = cs.end(); i < n; ++i) {
            Component* r = cs[i];
            if (!r) continue;
            StopRoutinesOf(r);
            if (r->enabledCalled_) {
                SetEnabledCalled(r, false);
                r->OnDisable();
            }
        }
    }
    Scratch<GameObject> kids(scratchKids_);
    for (Transform* t : g->transform()->children()) scratchKids_.emplace_back(t->gameObject());
    // Tests activeSelf because SetActiveInHierarchy has already cleared the other flag below g;
    // children switched off on their own were inactive before and need no OnDisable.
    for (size_t i = kids.from, n = kids.end(); i < n; ++i)
        if (GameObject* k = kids[i]; k && k->activeSelf()) Deactivate(k);
}

void World::SetActiveInHierarchy(GameObject* g, bool on) {
    g->activeInHierarchy_ = on;
    for (Transform* t : g->transform()->children())
        if (t->gameObject()->activeSelf_) SetActiveInHierarchy(t->gameObject(), on);
}

// Recomputes activeInHierarchy below g and sends the matching callbacks.
void World::RefreshActive(GameObject* g) {
    Transform* p = g->transform()->parent();
    bool now = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == g->activeInHierarchy_) return;
    // The flags below g change before the first callback, so a callback reads the final state of
    // the subtree.
    SetActiveInHierarchy(g, now);
    if (now) Activate(g);
    else Deactivate(g);
}

void World::RequestDestroy(Object* o) {
    if (!o || o->destroyRequested()) return;
    destroyPending = true;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        // Marks the object, its components and its descendants; they stay in memory until they are
        // collected, and code that tests destroyRequested skips them from now on.
        std::function<void(GameObject*)> mark = [&](GameObject* x) {
            x->destroyRequested_ = true;
            for (auto& c : x->components_) c->destroyRequested_ = true;
            for (Transform* t : x->transform()->children()) mark(t->gameObject());
        };
        mark(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the Transform component is not allowed.");
            return;
        }
        c->destroyRequested_ = true;
    }
}

void World::ProcessDestroys() {
    while (destroyPending) {
        // Cleared before the scan, so a request made during OnDisable or OnDestroy sets it again
        // and earns another round.
        destroyPending = false;
        // A batch list of its own for each nested call (a farewell may destroy at once).
        if (destroyBatches_.size() <= destroyDepth_) destroyBatches_.push_back(std::make_unique<DestroyBatch>());
        DestroyBatch& b = *destroyBatches_[destroyDepth_];
        b.gos.clear();
        b.cs.clear();
        for (auto& g : objects) {
            if (g->destroyRequested()) b.gos.push_back(g.get());
            else
                for (auto& c : g->components_)
                    if (c->destroyRequested()) b.cs.push_back(c.get());
        }
        struct Depth {
            size_t& d;
            explicit Depth(size_t& x) : d(x) { ++d; }
            ~Depth() { --d; }
        } depth(destroyDepth_);
        DestroyNow(b.gos, b.cs);
    }
}

// Farewells run first for the full batch while its memory is still valid, so callbacks can reach
// one another's objects; pointers to the dying are then removed from the lists, and the owners are
// erased last.
void World::DestroyNow(const std::vector<GameObject*>& gos, const std::vector<Component*>& cs) {
    if (gos.empty() && cs.empty()) return;
    for (GameObject* g : gos) g->dying_ = true;
    auto farewell = [&](Component* c) {
        StopRoutinesOf(c);
        if (c->enabledCalled_) {
            SetEnabledCalled(c, false);
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        Unlist(c);
    };
    for (GameObject* g : gos)
        for (size_t i = 0; i < g->components_.size(); ++i) farewell(g->components_[i].get());
    for (Component* c : cs) farewell(c);

    for (Component* c : cs) c->dying_ = true;
    for (GameObject* g : gos)
        for (auto& c : g->components_) c->dying_ = true;
    // comps holds plain pointers, so it must be purged by dying_ before the owning vectors free
    // the components.
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](Component* c) { return c->dying_; }), comps.end());
    // Reset in place, not erased, because EndBuild may be walking this list by index.
    for (auto& r : pendingWake)
        if (r && r->dying_) r.reset();

    // Lone components leave their (surviving) objects.
    for (Component* c : cs) {
        GameObject* g = c->gameObject();
        auto& v = g->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
    }
    // Objects leave surviving parents, then go.
    for (GameObject* g : gos) {
        Transform* p = g->transform()->parent();
        if (p && !p->gameObject()->dying_) {
            auto& ch = p->children_;
            ch.erase(std::remove(ch.begin(), ch.end(), g->transform()), ch.end());
        }
    }
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](auto& p) { return p->dying_; }), objects.end());
}

// Destroys at once instead of leaving marks for ProcessDestroys. Children need no extra walk, as
// SetParent gives a subtree its parent's scene; removing s from scenes is left to the caller.
void World::DestroyScene(Scene* s) {
    std::vector<GameObject*> gos;
    for (auto& g : objects)
        if (g->scene_ == s) {
            g->destroyRequested_ = true;
            for (auto& c : g->components_) c->destroyRequested_ = true;
            gos.push_back(g.get());
        }
    DestroyNow(std::move(gos), {});
    s->isLoaded = false;
}

void World::ClearAll() {
    std::vector<GameObject*> gos;
    for (auto& g : objects) {
        g->destroyRequested_ = true;
        for (auto& c : g->components_) c->destroyRequested_ = true;
        gos.push_back(g.get());
    }
    DestroyNow(std::move(gos), {});
    objects.clear();
    comps.clear();
    for (PhaseList* l : {&unstarted, &fixedList, &updateList, &lateList}) l->items.clear();
    SweepRoutines();
    // Coroutine handles do not free their frames, so those still left are destroyed by hand before
    // the states go.
    for (auto& r : routines)
        if (r->root) r->root.destroy();
    routines.clear();
    invokes.clear();
    delayedDestroys.clear();
    pendingWake.clear();
    scenes.clear();
    active = nullptr;
    building = nullptr;
    keptScene.reset();
    destroyPending = false;
}

// ---- routines ----

Coroutine World::Start(Component* owner, Routine r) {
    auto h = r.release();
    if (!h) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner->gameObject()->name + "' is inactive!");
        h.destroy();
        return {};
    }
    std::unique_ptr<RoutineState> st;
    if (spareRoutines.empty()) {
        st = std::make_unique<RoutineState>();
    } else {
        st = std::move(spareRoutines.back());
        spareRoutines.pop_back();
    }
    st->id = nextRoutineId++;
    st->owner = Ref<Component>(owner);
    st->root = h;
    st->stack.push_back(h);
    // The state lives on the heap, so raw survives growth of routines when the routine starts
    // others while running.
    RoutineState* raw = st.get();
    routines.push_back(std::move(st));
    Coroutine c{raw->id};
    Advance(*raw);
    return c;
}

// Runs the innermost routine on the stack until it waits. When A yields child B the stack goes
// from A to A, B; once B finishes it is popped and A resumes in the same call. executing keeps
// SweepRoutines from destroying the frame in use.
void World::Advance(RoutineState& s) {
    s.executing = true;
    while (!s.stack.empty() && !s.stopped) {
        auto h = s.stack.back();
        h.resume();
        if (s.stopped) break;
        auto& p = h.promise();
        if (p.finished) {
            s.stack.pop_back();
            continue;  // the parent goes on at once
        }
        if (p.wait == Routine::Wait::Child) {
            p.wait = Routine::Wait::None;
            s.stack.push_back(p.child);
            continue;  // the child runs at once up to its first wait
        }
        break;
    }
    s.executing = false;
    if (s.stack.empty()) s.stopped = true;
}

bool World::Ready(const Routine::promise_type& p, Tick t) const {
    using W = Routine::Wait;
    switch (p.wait) {
        case W::EndOfFrame: return t == Tick::EndOfFrame;
        case W::Fixed: return t == Tick::Fixed;
        default: break;
    }
    // With afterFrame 10, the wait is refused at frame 10 and can pass from frame 11.
    if (t != Tick::AfterUpdate || Time::frameCount <= p.afterFrame) return false;
    switch (p.wait) {
        case W::None:
        case W::Frame: return true;
        // The small margin absorbs rounding in the summed time, so a tiny shortfall does not put
        // the wait off by a frame.
        case W::Seconds: return Time::scaledTimeD + 1e-6 >= p.wakeAt;
        case W::RealSeconds: return Time::unscaledTimeD + 1e-6 >= p.wakeAt;
        case W::Until: return p.pred();
        case W::While: return !p.pred();
        case W::Other: return !RoutineRunning(p.other);
        default: return false;
    }
}

void World::TickRoutines(Tick t) {
    size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines[i].get();
        if (s->stopped || s->executing) continue;
        Component* owner = s->owner.get();
        if (!owner || owner->destroyRequested() || !owner->gameObject()->activeInHierarchy()) {
            // An inactive owner ends the routine for good; it does not pause.
            s->stopped = true;
            continue;
        }
        if (Ready(s->stack.back().promise(), t)) Advance(*s);
    }
    SweepRoutines();
}

void World::StopRoutine(uint64_t id) {
    for (auto& r : routines)
        if (r->id == id) r->stopped = true;
}
void World::StopRoutinesOf(const Component* c) {
    for (auto& r : routines)
        if (r->owner.get() == c || !r->owner) r->stopped = true;
}
bool World::RoutineRunning(uint64_t id) const {
    for (auto& r : routines)
        if (r->id == id) return !r->stopped;
    return false;
}
void World::SweepRoutines() {
    // Ended states are kept for the next routines (their stacks keep their room).
    size_t kept = 0;
    // Survivors move down in order: from A, B, C, D with A and C stopped, B goes to 0, D to 1 and
    // the list shrinks to 2.
    for (size_t i = 0; i < routines.size(); ++i) {
        std::unique_ptr<RoutineState>& r = routines[i];
        if (!r->stopped || r->executing) {
            if (kept != i) routines[kept] = std::move(r);
            ++kept;
            continue;
        }
        if (r->root) r->root.destroy();
        r->root = {};
        r->owner.reset();
        r->stack.clear();
        r->stopped = false;
        spareRoutines.push_back(std::move(r));
    }
    routines.resize(kept);
}

// ---- delayed calls ----

void World::TickInvokes() {
    size_t n = invokes.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (invokes[i].cancelled) { any = true; continue; }
        Component* c = invokes[i].owner.get();
        if (!c || c->destroyRequested()) { invokes[i].cancelled = true; any = true; continue; }
        // Repeating calls catch up when a frame spans several periods.
        for (int guard = 0; guard < 64; ++guard) {
            // Looked up anew in each round, since the called method may add entries and move the
            // vector.
            InvokeEntry& e = invokes[i];
            if (e.cancelled || Time::frameCount <= e.afterFrame || Time::scaledTimeD + 1e-6 < e.due) break;
            std::string method = e.method;
            // Moved on before the call: due 1.0, rate 0.1 and time 1.25 give calls for 1.0, 1.1
            // and 1.2, then due 1.3 ends the loop.
            if (e.rate > 0) e.due += e.rate;
            else e.cancelled = true, any = true;
            c->methodTable()->Call(c, method, {});
            if (!invokes[i].owner) break;
        }
    }
    if (any || invokes.size() > 256)
        invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](auto& e) { return e.cancelled || !e.owner; }),
                      invokes.end());
}

void World::TickDelayedDestroys() {
    if (delayedDestroys.empty()) return;
    auto due = [](const DelayedDestroy& d) { return Time::scaledTimeD + 1e-6 >= d.due; };
    // RequestDestroy only marks, so this list does not change under the loop; the erase below sees
    // the same clock and drops what was requested here or was already gone.
    for (auto& d : delayedDestroys)
        if (d.life->ptr && due(d)) RequestDestroy(d.life->ptr);
    delayedDestroys.erase(std::remove_if(delayedDestroys.begin(), delayedDestroys.end(),
                                         [&](auto& d) { return !d.life->ptr || due(d); }),
                          delayedDestroys.end());
}

}  // namespace qv

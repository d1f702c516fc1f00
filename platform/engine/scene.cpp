/*
 * Keeps a registry of scene builders and a queue of load and unload requests, and carries the
 * requests out later against the single World. The SceneManager calls look a scene up at once and
 * append an Op, so a scene must be registered before it is requested; its objects change only when
 * ProcessSceneQueue takes the Op from the front and hands it to Perform. Perform tears scenes down
 * or runs a builder, then has the new objects woken and calls the loaded hooks. Registry, hooks
 * and queue are function-local statics shared by these functions.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_queue.h"
#include "platform/engine/world.h"

namespace qv {
namespace {
struct Entry {
    int index;
    std::string name;
    SceneManager::Builder build;
};
// Built on first use, so a Register call from another file's static initialiser finds a live
// vector whatever the start-up order.
std::vector<Entry>& Registry() {
    static std::vector<Entry> r;
    return r;
}
std::vector<std::function<void(Scene&, LoadSceneMode)>>& LoadedHooks() {
    static std::vector<std::function<void(Scene&, LoadSceneMode)>> h;
    return h;
}
const Entry* FindEntry(int index) {
    for (auto& e : Registry())
        if (e.index == index) return &e;
    return nullptr;
}
const Entry* FindEntry(const std::string& name) {
    for (auto& e : Registry())
        if (e.name == name) return &e;
    return nullptr;
}

struct Op {
    bool unload;
    const Entry* entry;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    bool async;
};
std::deque<Op>& Queue() {
    static std::deque<Op> q;
    return q;
}

// An unknown scene is logged and gives null with nothing queued, so callers of the asynchronous
// functions must test the handle before using it.
std::shared_ptr<AsyncOperation> Enqueue(const Entry* e, bool unload, LoadSceneMode mode, bool async, const std::string& what) {
    if (!e) {
        Log::Error("Scene '" + what + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Queue().push_back({unload, e, mode, op, async});
    return op;
}

unsigned long g_singleLoads = 0;

void Perform(const Op& o) {
    World& w = World::I();
    if (o.unload) {
        // Just the first loaded copy with this build index goes; when none matches, nothing is
        // unloaded, yet the operation still completes in ProcessSceneQueue.
        for (auto it = w.scenes.begin(); it != w.scenes.end(); ++it)
            if ((*it)->buildIndex == o.entry->index && (*it)->isLoaded) {
                Scene* s = it->get();
                w.DestroyScene(s);
                if (w.active == s) w.active = nullptr;
                w.scenes.erase(it);
                break;
            }
        if (!w.active && !w.scenes.empty()) w.active = w.scenes.front().get();
        return;
    }
    if (o.mode == LoadSceneMode::Single) {
        ++g_singleLoads;
        for (auto& s : w.scenes) w.DestroyScene(s.get());
        w.scenes.clear();
        w.active = nullptr;
    }
    auto s = std::make_unique<Scene>();
    s->name = o.entry->name;
    s->buildIndex = o.entry->index;
    s->isLoaded = true;
    Scene* raw = s.get();
    w.scenes.push_back(std::move(s));
    if (o.mode == LoadSceneMode::Single || !w.active) w.active = raw;
    Scene* prevBuilding = w.building;
    // World::TargetScene answers with this scene while the builder runs. The former value is put
    // back before EndBuild wakes the objects, so from Awake on it answers with an enclosing build
    // or the active scene.
    w.building = raw;
    w.BeginBuild();
    o.entry->build(*raw);
    w.building = prevBuilding;
    w.EndBuild();
    for (auto& h : LoadedHooks()) h(*raw, o.mode);
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> r;
    for (auto& g : World::I().objects)
        if (g->scene() == this && !g->transform()->parent() && !g->destroyRequested()) r.push_back(g.get());
    return r;
}

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    auto& r = Registry();
    // Registering an index again replaces its builder and moves the entry to the back of the list.
    r.erase(std::remove_if(r.begin(), r.end(), [&](auto& e) { return e.index == buildIndex; }), r.end());
    r.push_back({buildIndex, name, std::move(builder)});
}
bool SceneManager::HasScene(int i) { return FindEntry(i) != nullptr; }
bool SceneManager::HasScene(const std::string& n) { return FindEntry(n) != nullptr; }

void SceneManager::LoadScene(int i, LoadSceneMode m) { Enqueue(FindEntry(i), false, m, false, std::to_string(i)); }
void SceneManager::LoadScene(const std::string& n, LoadSceneMode m) { Enqueue(FindEntry(n), false, m, false, n); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int i, LoadSceneMode m) {
    return Enqueue(FindEntry(i), false, m, true, std::to_string(i));
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& n, LoadSceneMode m) {
    return Enqueue(FindEntry(n), false, m, true, n);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int i) {
    return Enqueue(FindEntry(i), true, LoadSceneMode::Additive, true, std::to_string(i));
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& n) {
    return Enqueue(FindEntry(n), true, LoadSceneMode::Additive, true, n);
}

Scene* SceneManager::GetActiveScene() { return World::I().active; }
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::I().scenes)
        if (s->name == name) return s.get();
    return nullptr;
}
Scene* SceneManager::GetSceneByBuildIndex(int i) {
    for (auto& s : World::I().scenes)
        if (s->buildIndex == i) return s.get();
    return nullptr;
}
int SceneManager::sceneCount() { return int(World::I().scenes.size()); }
Scene* SceneManager::GetSceneAt(int i) {
    auto& v = World::I().scenes;
    return i >= 0 && i < int(v.size()) ? v[size_t(i)].get() : nullptr;
}
void SceneManager::SetActiveScene(Scene* s) {
    if (s && s->isLoaded) World::I().active = s;
}
void SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn) { LoadedHooks().push_back(std::move(fn)); }

namespace detail {
// At the end of each frame: plain loads happen at once; asynchronous ones climb to 0.9 over
// two frames and wait there while their activation is held. One at a time, in order.
void ProcessSceneQueue() {
    auto& q = Queue();
    // At most 16 operations run per call, so plain loads that keep queueing another one cannot
    // hang the frame.
    for (int guard = 0; guard < 16 && !q.empty(); ++guard) {
        Op& o = q.front();
        // From progress 0 the first call gives 0.45 and returns; the second gives 0.9 and goes on
        // to the activation check, so the load can happen in that same call.
        if (o.async && o.op->progress < 0.9f) {
            o.op->progress = std::min(0.9f, o.op->progress + 0.45f);
            if (o.op->progress < 0.9f) return;
        }
        // A held operation stays at the front, so later requests, plain loads too, wait behind it.
        if (!o.op->allowSceneActivation) return;
        // Copied because pop_front destroys the element behind o, and popped before Perform so
        // that builders and hooks can queue further loads.
        Op done = o;
        q.pop_front();
        Perform(done);
        done.op->progress = 1;
        done.op->isDone = true;
        if (done.op->completed) done.op->completed(*done.op);
        if (done.async) return;
    }
}
void ClearSceneQueue() { Queue().clear(); }
unsigned long SingleLoads() { return g_singleLoads; }
}  // namespace detail

}  // namespace qv

#pragma once
// Internal: the one world that owns every object, the update list and the schedulers.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace qv {

class World {
public:
    static World& I();

    // The components a frame visits, each in creation order: those enabled on an active object
    // that have not started, and per phase those started whose class may override the phase.
    // A pass walks its list with a cursor that insertions and removals keep in place, so a
    // component switched on during a pass is visited when it comes after the current one.
    // (Declared before the objects: components leave them while the objects go.)
    struct PhaseList {
        std::vector<Component*> items;
        ptrdiff_t at = -1;  // the index being visited, -1 outside a pass
        void Insert(Component* c);
        void Erase(Component* c);
    };
    PhaseList unstarted, fixedList, updateList, lateList;
    // The engine's record that OnEnable ran (true) or OnDisable ran (false); keeps the lists.
    void SetEnabledCalled(Component* c, bool on);
    // Into the phase lists once started.
    void ListStarted(Component* c);
    // Out of the lists in mask (all by default).
    void Unlist(Component* c, uint8_t mask = 0xff);

    // Objects and components.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> comps;  // creation order
    uint64_t nextOrder = 1;
    bool destroyPending = false;

    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::unique_ptr<Scene> keptScene;  // objects kept across scene loads

    // Build scopes defer Awake/OnEnable until the whole template or scene exists.
    int buildDepth = 0;
    std::vector<Ref<Component>> pendingWake;
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    Scene* TargetScene();
    GameObject* CreateObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> tr);
    void Wake(Component* c);
    void Activate(GameObject* g);    // after activeInHierarchy turned true
    void Deactivate(GameObject* g);  // after it turned false
    void RefreshActive(GameObject* g);
    void SetActiveInHierarchy(GameObject* g, bool on);
    std::vector<Ref<Component>> scratchComps_;  // for Activate and Deactivate
    std::vector<Ref<GameObject>> scratchKids_;
    void RequestDestroy(Object* o);
    void ProcessDestroys();
    void DestroyNow(const std::vector<GameObject*>& gos, const std::vector<Component*>& cs);
    struct DestroyBatch {
        std::vector<GameObject*> gos;
        std::vector<Component*> cs;
    };
    std::vector<std::unique_ptr<DestroyBatch>> destroyBatches_;  // one per nesting depth
    size_t destroyDepth_ = 0;
    void DestroyScene(Scene* s);
    void ClearAll();

    // Routines.
    struct RoutineState {
        uint64_t id;
        Ref<Component> owner;
        Routine::Handle root;
        std::vector<Routine::Handle> stack;
        bool stopped = false;
        bool executing = false;
    };
    enum class Tick { AfterUpdate, Fixed, EndOfFrame };
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<std::unique_ptr<RoutineState>> spareRoutines;
    uint64_t nextRoutineId = 1;
    Coroutine Start(Component* owner, Routine r);
    void Advance(RoutineState& s);
    bool Ready(const Routine::promise_type& p, Tick t) const;
    void TickRoutines(Tick t);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Component* c);
    void SweepRoutines();
    bool RoutineRunning(uint64_t id) const;

    // Delayed calls.
    struct InvokeEntry {
        Ref<Component> owner;
        std::string method;
        double due;
        float rate;
        int afterFrame;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes;
    void TickInvokes();

    struct DelayedDestroy { std::shared_ptr<ObjectLife> life; double due; };
    std::vector<DelayedDestroy> delayedDestroys;
    void TickDelayedDestroys();
};

}  // namespace qv

#pragma once
// Touches to widgets. Each frame, after the input's own step, every finger's touch goes to
// the top-most interface graphic under it (what is drawn last is on top): pointer down, up,
// click, and drags past a 10-pixel threshold, each to the object hit or the nearest
// ancestor handling it. A graphic with raycastTarget catches the touch even when its widget
// is not interactable, so a panel shields what lies behind it.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/pointer_event.h"

namespace qv {

class EventSystem {
public:
    static int pixelDragThreshold;

    // True while that finger (-1: the first finger, as a mouse) is over an interface
    // graphic that catches touches; answers for the current frame's touches.
    static bool IsPointerOverGameObject(int fingerId = -1);
    // Every interface graphic under the point, top first.
    static void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results);
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The screen centre of the top-most active, interactable widget of that name (or whose
    // touchable graphic has that name), for scripted presses.
    static std::optional<Vector2> FindPressable(const std::string& name);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* g);

    // One frame of touches (the interface's input hook calls it).
    static void Process();
    // Forgets every pointer (tests; scene resets).
    static void Reset();
};

// Sending an event by hand, as the event system does.
class ExecuteEvents {
public:
    // Calls fn on every enabled component of target implementing H; true when there was one.
    template <class H> static bool Execute(GameObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&));
    // The object from start upwards that has an enabled H.
    template <class H> static GameObject* GetEventHandler(GameObject* start);
    // Execute on the first object from start upwards that handles H; returns it.
    template <class H> static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& e, void (H::*fn)(PointerEventData&));
    template <class H> static bool CanHandle(const GameObject* g);
};

template <class H> bool ExecuteEvents::CanHandle(const GameObject* g) {
    if (!g) return false;
    for (auto& c : g->components())
        if (c->isActiveAndEnabled() && !c->destroyRequested() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H> bool ExecuteEvents::Execute(GameObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<std::pair<Ref<Component>, H*>> hs;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && !c->destroyRequested())
            if (H* h = dynamic_cast<H*>(c.get())) hs.push_back({Ref<Component>(c.get()), h});
    for (auto& [ref, h] : hs) {
        if (!ref) continue;
        try {
            (h->*fn)(e);
        } catch (const std::exception& ex) {
            Log::Error("interface event on " + target->name + " failed: " + ex.what());
        } catch (...) {
            Log::Error("interface event on " + target->name + " failed");
        }
    }
    return !hs.empty();
}

template <class H> GameObject* ExecuteEvents::GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    GameObject* g = GetEventHandler<H>(start);
    if (g) Execute<H>(g, e, fn);
    return g;
}

}  // namespace qv

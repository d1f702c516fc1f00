/*
 * Turns touches into pointer events on interface objects and answers queries about what lies under
 * a point. Process keeps one Pointer per finger across frames: Began goes to Press, which picks
 * the targets; later phases go to Drag, and an end or cancel goes through Drag and then Release,
 * which clears them. Drags go to the target chosen at the press even when the finger leaves it,
 * while the raycast under the finger is renewed each frame. RaycastAll and FindPressable collect
 * their own nodes and leave the finger state alone.
 */
#include "platform/ui/event_system.h"

#include <map>

#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_graph.h"
#include "platform/ui/ui_system.h"

namespace qv {

int EventSystem::pixelDragThreshold = 10;

namespace {
struct Pointer {
    PointerEventData data;
    bool over = false;
    // The last Time::frameCount that saw this finger; Process erases entries with a different one.
    int frame = -1;
    bool pressIsDrag = true;  // the pressed object also takes the drags
};
struct State {
    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
    std::vector<uigraph::Node> nodes;
    std::vector<Rect> clips;
    std::vector<RaycastResult> hits;
};
State& S() {
    static State s;
    return s;
}

// Tests the nodes last collected, so CollectAll has to run first.
RaycastResult TopHit(Vector2 p) {
    auto& s = S();
    s.hits.clear();
    uigraph::HitsAt(s.nodes, s.clips, p, s.hits);
    return s.hits.empty() ? RaycastResult{} : s.hits.front();
}

// Handlers may destroy objects (even at once), so targets are held as checked handles and
// looked up again after each call.
void Press(Pointer& p) {
    PointerEventData& e = p.data;
    Ref<GameObject> over = e.pointerCurrentRaycast.gameObject;
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    Ref<GameObject> down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over.get());
    Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    Ref<GameObject> drag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
    Ref<GameObject> pressed = down ? down : click;
    p.pressIsDrag = pressed == drag;
    float now = Time::unscaledTime;
    if (pressed && e.lastPress == pressed && now - e.clickTime < 0.3f) ++e.clickCount;
    else e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.lastPress = pressed;
    e.rawPointerPress = over;
    e.pointerClick = click;
    e.pointerDrag = drag;
    // Selection moves before the down handler runs, so the handler can change it.
    if (down && down->GetComponent<Selectable>()) S().selected = down;
    if (GameObject* d = down.get()) ExecuteEvents::Execute<IPointerDownHandler>(d, e, &IPointerDownHandler::OnPointerDown);
    // Read again from the event, because the down handler may have destroyed or replaced the drag
    // target.
    if (GameObject* d = e.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void Drag(Pointer& p) {
    PointerEventData& e = p.data;
    if (!e.pointerDrag) return;
    if (!e.dragging) {
        float t = float(EventSystem::pixelDragThreshold);
        // Squares are compared, avoiding a root. With a threshold of 10, a move of (6, 8) gives
        // 100, which is not below 100, so the drag begins.
        if (e.useDragThreshold && (e.position - e.pressPosition).sqrMagnitude() < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.get(), e, &IBeginDragHandler::OnBeginDrag);
        e.dragging = true;
    }
    // A drag taken by something else than the pressed widget ends the press: no click.
    if (!p.pressIsDrag && e.eligibleForClick) {
        // The press is cleared before the up handler runs, so Release later sends neither a second
        // up nor a click.
        Ref<GameObject> pressed = e.pointerPress;
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.pointerClick = nullptr;
        if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), e, &IPointerUpHandler::OnPointerUp);
    }
    // The handlers above may have dropped the target, so it is checked again. A still finger sends
    // no drag.
    if (e.pointerDrag && e.delta.sqrMagnitude() > 0)
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), e, &IDragHandler::OnDrag);
}

void Release(PointerEventData& e, bool canceled) {
    // Targets are copied and the event cleared before handlers run, so they see a finished press.
    // They run in the order up, click, drop, end drag.
    Ref<GameObject> pressed = e.pointerPress, pressedClick = e.pointerClick, drag = e.pointerDrag;
    bool wasDragging = e.dragging, eligible = e.eligibleForClick;
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerClick = nullptr;
    e.pointerDrag = nullptr;
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), e, &IPointerUpHandler::OnPointerUp);
    Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
    // The click handler under the finger must be the one found at the press: sliding from one
    // button to another clicks neither.
    if (!canceled && eligible && click && click == pressedClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click.get(), e, &IPointerClickHandler::OnPointerClick);
    if (wasDragging) {
        if (GameObject* over = e.pointerCurrentRaycast.gameObject.get(); over && !canceled)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, e, &IDropHandler::OnDrop);
        if (drag) ExecuteEvents::Execute<IEndDragHandler>(drag.get(), e, &IEndDragHandler::OnEndDrag);
    }
}
}  // namespace

void EventSystem::Process() {
    auto& s = S();
    const auto& touches = Input::touches();
    if (touches.empty() && s.pointers.empty()) return;
    int frame = Time::frameCount;
    for (const Touch& t : touches) {
        // Walked again per finger: the previous finger's handlers may have changed the screen.
        uigraph::CollectAll(s.nodes, s.clips);
        auto [it, fresh] = s.pointers.try_emplace(t.fingerId);
        Pointer& p = it->second;
        PointerEventData& e = p.data;
        // A finger first seen in mid-gesture gets clean data but no Press, so it has no drag
        // target and clicks nothing.
        if (t.phase == TouchPhase::Began || fresh) {
            // A Began for a finger still listed cancels the old gesture while its targets are
            // known.
            if (t.phase == TouchPhase::Began && !fresh) Release(e, true);
            PointerEventData next;
            next.lastPress = e.lastPress;
            next.clickTime = e.clickTime;
            next.clickCount = e.clickCount;
            next.pointerId = t.fingerId;
            next.position = t.position;
            e = next;
        }
        // New data already holds this position, so the first delta is zero.
        e.delta = t.position - e.position;
        e.position = t.position;
        e.pointerCurrentRaycast = TopHit(t.position);
        e.pointerEnter = e.pointerCurrentRaycast.gameObject;
        p.over = e.pointerCurrentRaycast.isValid();
        p.frame = frame;
        switch (t.phase) {
            case TouchPhase::Began:
                Press(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Drag(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is delivered before the release and can itself start a drag.
                Drag(p);
                Release(e, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    // Fingers that left before this frame are forgotten.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (it->second.frame != frame) it = s.pointers.erase(it);
        else ++it;
    }
}

// Held fingers get no up or end-drag events; one still down comes back as fresh, without a press.
void EventSystem::Reset() {
    auto& s = S();
    s.pointers.clear();
    s.selected = nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    auto& s = S();
    if (fingerId < 0) fingerId = 0;
    auto it = s.pointers.find(fingerId);
    // An entry left from an earlier frame does not count, so before Process runs the answer is
    // false.
    return it != s.pointers.end() && it->second.frame == Time::frameCount && it->second.over;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) {
    UiSystem::UpdateCanvasesAndLayout();
    std::vector<uigraph::Node> nodes;
    std::vector<Rect> clips;
    uigraph::CollectAll(nodes, clips);
    uigraph::HitsAt(nodes, clips, e.position, results);
}
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    PointerEventData e;
    e.position = p;
    std::vector<RaycastResult> r;
    RaycastAll(e, r);
    return r;
}

std::optional<Vector2> EventSystem::FindPressable(const std::string& name) {
    UiSystem::UpdateCanvasesAndLayout();
    std::vector<uigraph::Node> nodes;
    std::vector<Rect> clips;
    uigraph::CollectAll(nodes, clips);
    Canvas* lastCanvas = nullptr;
    bool allowed = true;
    // Walked backward because later graphics of a canvas draw over earlier ones, so the later
    // match wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const uigraph::Node& n = *it;
        if (!n.graphic->raycastTarget || !n.blocksRaycasts || !n.interactable) continue;
        if (n.canvas != lastCanvas) {
            lastCanvas = n.canvas;
            uigraph::RaycasterOf(n.canvas, allowed);
        }
        if (!allowed) continue;
        GameObject* go = n.graphic->gameObject();
        GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
        if (!handler) handler = ExecuteEvents::GetEventHandler<IPointerDownHandler>(go);
        // Either name will do: that of the graphic or of the object that handles its press.
        if (!handler || (go->name != name && handler->name != name)) continue;
        if (auto* sel = handler->GetComponent<Selectable>(); sel && (!sel->isActiveAndEnabled() || !sel->IsInteractable()))
            continue;
        const RectTransform* rt = n.graphic->rectTransform();
        Rect r = rt->rect();
        Vector3 w = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        // An overlay canvas is placed in pixels, so its world point is already a screen point.
        Vector3 sp = n.camera ? n.camera->WorldToScreenPoint(w) : w;
        return Vector2{sp.x, sp.y};
    }
    return std::nullopt;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* g) { S().selected = g; }

}  // namespace qv

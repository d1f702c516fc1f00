#include "platform/ui/event_system.h"

#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sorting_layer.h"
#include "platform/ui/ui_graph.h"
#include "platform/ui/ui_system.h"

namespace qv {

int EventSystem::pixelDragThreshold = 10;

namespace {
struct Pointer {
    PointerEventData data;
    bool over = false;
    int frame = -1;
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

// The raycaster deciding whether a drawing canvas takes touches: its own, else its root's.
const GraphicRaycaster* RaycasterOf(Canvas* c, bool& allowed) {
    const GraphicRaycaster* r = c->GetComponent<GraphicRaycaster>();
    if (!r && !c->isRootCanvas()) r = c->rootCanvas()->GetComponent<GraphicRaycaster>();
    allowed = !r || r->enabled();
    return r;
}

// Appends the hits among nodes (bottom first) at p, top first; only canvas if given.
void HitsAt(const std::vector<uigraph::Node>& nodes, const std::vector<Rect>& clips, Vector2 p,
            std::vector<RaycastResult>& out, const Canvas* only) {
    Canvas* lastCanvas = nullptr;
    const GraphicRaycaster* module = nullptr;
    bool allowed = true;
    int depth = int(nodes.size());
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        --depth;
        const uigraph::Node& n = *it;
        if (only && n.canvas != only) continue;
        if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
        if (n.canvas != lastCanvas) {
            lastCanvas = n.canvas;
            module = RaycasterOf(n.canvas, allowed);
        }
        if (!allowed) continue;
        Vector3 world;
        if (!uigraph::Hits(n, clips, p, &world)) continue;
        RaycastResult r;
        r.gameObject = n.graphic->gameObject();
        r.module = module;
        r.camera = const_cast<Camera*>(n.camera);
        r.sortingLayer = SortingLayer::GetLayerValueFromName(n.canvas->sortingLayerName);
        r.sortingOrder = n.canvas->sortingOrder;
        r.depth = depth;
        r.screenPosition = p;
        r.worldPosition = world;
        out.push_back(std::move(r));
    }
}

RaycastResult TopHit(Vector2 p) {
    auto& s = S();
    s.hits.clear();
    HitsAt(s.nodes, s.clips, p, s.hits, nullptr);
    return s.hits.empty() ? RaycastResult{} : s.hits.front();
}

void Press(PointerEventData& e) {
    GameObject* go = e.pointerCurrentRaycast.gameObject.get();
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, e, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    if (!pressed) pressed = click;
    float now = Time::unscaledTime;
    if (pressed && e.pointerPress.get() == pressed && now - e.clickTime < 0.3f) ++e.clickCount;
    else e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = go;
    e.pointerClick = click;
    GameObject* sel = ExecuteEvents::GetEventHandler<IPointerDownHandler>(go);
    if (sel && sel->GetComponent<Selectable>()) S().selected = sel;
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    if (GameObject* d = e.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void Drag(PointerEventData& e) {
    GameObject* d = e.pointerDrag.get();
    if (!d) return;
    if (!e.dragging) {
        float t = float(EventSystem::pixelDragThreshold);
        if (e.useDragThreshold && (e.position - e.pressPosition).sqrMagnitude() < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d, e, &IBeginDragHandler::OnBeginDrag);
        e.dragging = true;
    }
    // A drag taken by something else than the pressed widget ends the press: no click.
    if (GameObject* p = e.pointerPress.get(); p && p != d) {
        ExecuteEvents::Execute<IPointerUpHandler>(p, e, &IPointerUpHandler::OnPointerUp);
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.pointerClick = nullptr;
    }
    if ((d = e.pointerDrag.get()) && e.delta.sqrMagnitude() > 0)
        ExecuteEvents::Execute<IDragHandler>(d, e, &IDragHandler::OnDrag);
}

void Release(PointerEventData& e, bool canceled) {
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    if (GameObject* p = e.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(p, e, &IPointerUpHandler::OnPointerUp);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressedClick = e.pointerClick.get();
    if (!canceled && e.eligibleForClick && click && click == pressedClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click, e, &IPointerClickHandler::OnPointerClick);
    if (e.dragging) {
        if (!canceled && over) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, e, &IDropHandler::OnDrop);
        if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute<IEndDragHandler>(d, e, &IEndDragHandler::OnEndDrag);
    }
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerClick = nullptr;
    e.pointerDrag = nullptr;
}
}  // namespace

void EventSystem::Process() {
    auto& s = S();
    const auto& touches = Input::touches();
    if (touches.empty() && s.pointers.empty()) return;
    uigraph::CollectAll(s.nodes, s.clips);
    int frame = Time::frameCount;
    for (const Touch& t : touches) {
        auto [it, fresh] = s.pointers.try_emplace(t.fingerId);
        Pointer& p = it->second;
        PointerEventData& e = p.data;
        if (t.phase == TouchPhase::Began || fresh) {
            if (t.phase == TouchPhase::Began && !fresh) Release(e, true);
            e = PointerEventData{};
            e.pointerId = t.fingerId;
            e.position = t.position;
        }
        e.delta = t.position - e.position;
        e.position = t.position;
        e.pointerCurrentRaycast = TopHit(t.position);
        e.pointerEnter = e.pointerCurrentRaycast.gameObject;
        p.over = e.pointerCurrentRaycast.isValid();
        p.frame = frame;
        switch (t.phase) {
            case TouchPhase::Began:
                Press(e);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Drag(e);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Drag(e);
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

void EventSystem::Reset() {
    auto& s = S();
    s.pointers.clear();
    s.selected = nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    auto& s = S();
    if (fingerId < 0) fingerId = 0;
    auto it = s.pointers.find(fingerId);
    return it != s.pointers.end() && it->second.frame == Time::frameCount && it->second.over;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) {
    UiSystem::UpdateCanvasesAndLayout();
    std::vector<uigraph::Node> nodes;
    std::vector<Rect> clips;
    uigraph::CollectAll(nodes, clips);
    HitsAt(nodes, clips, e.position, results, nullptr);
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
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const uigraph::Node& n = *it;
        if (!n.graphic->raycastTarget || !n.blocksRaycasts || !n.interactable) continue;
        if (n.canvas != lastCanvas) {
            lastCanvas = n.canvas;
            RaycasterOf(n.canvas, allowed);
        }
        if (!allowed) continue;
        GameObject* go = n.graphic->gameObject();
        GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
        if (!handler) handler = ExecuteEvents::GetEventHandler<IPointerDownHandler>(go);
        if (!handler || (go->name != name && handler->name != name)) continue;
        if (auto* sel = handler->GetComponent<Selectable>(); sel && (!sel->isActiveAndEnabled() || !sel->IsInteractable()))
            continue;
        const RectTransform* rt = n.graphic->rectTransform();
        Rect r = rt->rect();
        Vector3 w = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        Vector3 sp = n.camera ? n.camera->WorldToScreenPoint(w) : w;
        return Vector2{sp.x, sp.y};
    }
    return std::nullopt;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* g) { S().selected = g; }

// ---- raycaster ----

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }
void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    UiSystem::UpdateCanvasesAndLayout();
    std::vector<uigraph::Node> nodes;
    std::vector<Rect> clips;
    uigraph::WalkCanvas(c, c->eventCamera(), nodes, clips);
    size_t first = results.size();
    HitsAt(nodes, clips, e.position, results, nullptr);
    for (size_t i = first; i < results.size(); ++i) results[i].module = this;
}

// ---- frame hooks ----

void UiSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(FramePhase::Input, [] {
        UpdateCanvasesAndLayout();
        EventSystem::Process();
    }, kInputHookOrder);
    Engine::AddHook(FramePhase::Render, [] { UpdateCanvasesAndLayout(); }, kRenderHookOrder);
}

void UiSystem::UpdateCanvasesAndLayout() {
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled()) c->UpdateRootTransform();
    LayoutRebuilder::RunPass();
}

}  // namespace qv

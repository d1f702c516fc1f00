/*
 * Works out the order in which cameras, renderers and canvases are drawn, and which graphics lie
 * under a screen point. BuildPlan lists passes and their sorted contents; WalkCanvas flattens one
 * canvas into nodes in drawing order, with inherited fade, touch and clip state; HitsAt reads the
 * nodes backwards so that the topmost hit comes first. A node refers to its clip rectangle by
 * index, so nodes and clips must be kept and cleared together.
 */
#include "platform/ui/ui_graph.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/renderer.h"
#include "platform/ui/sorting_layer.h"
#include "platform/ui/sorting_layer.h"

namespace qv::uigraph {
namespace {

struct Sorted {
    // kind is 0 for a renderer and 1 for a canvas, so at equal layer and order the renderer draws
    // beneath the canvas.
    int layer, order, kind;
    uint64_t creation;
    PlanItem item;
};
bool SortLess(const Sorted& a, const Sorted& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.creation < b.creation;
}

bool IsDrawingCanvas(Canvas* c) {
    if (!c->isActiveAndEnabled() || c->destroyRequested()) return false;
    // Other nested canvases are drawn as part of the canvas above them.
    return c->overrideSorting || c->isRootCanvas();
}

// Passed by value down the tree, so what an object changes reaches its children but not its
// siblings. clip is an index, -1 for none.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    int clip = -1;
};

void ApplyGroup(const CanvasGroup* g, WalkState& s) {
    // Under a parent alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its parents.
    if (g->ignoreParentGroups) {
        s.alpha = g->alpha;
        s.blocks = g->blocksRaycasts;
        s.interactable = g->interactable;
    } else {
        s.alpha *= g->alpha;
        s.blocks = s.blocks && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
    }
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size instead of a negative one: spans 0 to 100 and
    // 150 to 200 give a width of 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Visit(Transform* t, bool isRoot, Canvas* canvas, const Camera* cam, WalkState s, std::vector<Node>& nodes,
           std::vector<Rect>& clips) {
    GameObject* go = t->gameObject();
    // Below the root the parents have already been checked, so an object's own flag is enough; the
    // root's parents have not.
    if (go->destroyRequested() || (isRoot ? !go->activeInHierarchy() : !go->activeSelf())) return;
    const auto& comps = go->components();
    bool masks = false;
    // A nested canvas with its own sorting has its own place in the plan, and walking it here too
    // would draw it twice. The root is exempt, or it would drop out.
    if (!isRoot) {
        for (auto& c : comps)
            if (c->IsKind(Component::kCanvasKind)) {
                auto* cv = static_cast<Canvas*>(c.get());
                if (cv->enabled() && cv->overrideSorting) return;
            }
    }
    // Groups and masks are read in a loop of their own, so the order of components on the object
    // does not decide which graphics they affect.
    for (auto& c : comps) {
        Component* p = c.get();
        if (!p->enabled() || p->destroyRequested()) continue;
        if (p->IsKind(Component::kCanvasGroupKind)) ApplyGroup(static_cast<CanvasGroup*>(p), s);
        else if (p->IsKind(Component::kMaskKind)) masks = true;
    }
    for (auto& c : comps) {
        Component* p = c.get();
        if (!p->IsKind(Component::kGraphicKind) || !p->enabled() || p->destroyRequested()) continue;
        auto* g = static_cast<Graphic*>(p);
        if (!g->rectTransform()) continue;
        if (masks) {
            auto* m = go->GetComponent<Mask>();
            if (m && m->enabled() && !m->showMaskGraphic) {
                // The mask's own graphic still catches touches; it is just not drawn.
                nodes.push_back({g, canvas, cam, 0.f, s.blocks, s.interactable, s.clip});
                continue;
            }
        }
        nodes.push_back({g, canvas, cam, s.alpha, s.blocks, s.interactable, s.clip});
    }
    // The clip is set after the object's own graphics were added, so a mask cuts its children but
    // not itself. Its box is narrowed by the outer clip, so nested masks show their overlap.
    if (masks && t->IsKind(Component::kRectTransformKind)) {
        auto* rt = static_cast<RectTransform*>(t);
        Rect box = ScreenBox(rt, cam);
        if (s.clip >= 0) box = Intersect(clips[size_t(s.clip)], box);
        clips.push_back(box);
        s.clip = int(clips.size()) - 1;
    }
    for (Transform* ch : t->children()) Visit(ch, false, canvas, cam, s, nodes, clips);
}

}  // namespace

// The upright box around the projected corners: a tilted rectangle gives a box larger than its own
// area. Without a camera, world positions are taken as screen positions.
Rect ScreenBox(const RectTransform* rt, const Camera* cam) {
    Vector3 w[4];
    rt->GetWorldCorners(w);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : w) {
        Vector3 s = cam ? cam->WorldToScreenPoint(p) : p;
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void BuildPlan(std::vector<PlanItem>& out, bool withRenderers) {
    out.clear();
    // Static buffers keep their memory between frames, so calls must not overlap.
    static std::vector<const Camera*> cams;
    static std::vector<Sorted> items;
    cams.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // By depth, equal depths as they came: an insertion sort (a few cameras) in place, where a
    // stable sort would take a buffer every frame.
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
    const Camera* world = Camera::main();
    // With no main camera, the one of lowest depth draws the world.
    if (!world && !cams.empty()) world = cams.front();

    auto canvasSorted = [](Canvas* c) {
        PlanItem it{PlanItem::Kind::Canvas};
        it.canvas = c;
        return Sorted{SortingLayer::GetLayerValueFromName(c->sortingLayerName), c->sortingOrder, 1, c->order_, it};
    };
    auto passFor = [&](const Camera* cam, bool drawsWorld) {
        PlanItem pass{PlanItem::Kind::Pass};
        pass.camera = cam;
        pass.world = drawsWorld;
        out.push_back(pass);
        items.clear();
        if (drawsWorld && withRenderers)
            for (Renderer* r : Renderer::All()) {
                if (!r->isActiveAndEnabled() || r->destroyRequested()) continue;
                PlanItem it{PlanItem::Kind::Renderer};
                it.renderer = r;
                it.camera = cam;
                items.push_back({r->sortingLayerValue(), r->sortingOrder, 0, r->order_, it});
            }
        for (Canvas* c : Canvas::All()) {
            if (!IsDrawingCanvas(c)) continue;
            const Camera* ec = c->eventCamera();
            if (ec && ec == cam) {
                Sorted s = canvasSorted(c);
                s.item.camera = cam;
                items.push_back(s);
            }
        }
        std::sort(items.begin(), items.end(), SortLess);
        for (auto& s : items) out.push_back(s.item);
    };
    // With no camera, a single pass still carries the world renderers.
    if (cams.empty()) passFor(nullptr, true);
    for (const Camera* c : cams) passFor(c, c == world);

    // Canvases without a camera go in one last pass, above the camera passes.
    PlanItem overlay{PlanItem::Kind::Pass};
    overlay.overlay = true;
    out.push_back(overlay);
    items.clear();
    for (Canvas* c : Canvas::All())
        if (IsDrawingCanvas(c) && !c->eventCamera()) items.push_back(canvasSorted(c));
    std::sort(items.begin(), items.end(), SortLess);
    for (auto& s : items) out.push_back(s.item);
}

void WalkCanvas(Canvas* c, const Camera* cam, std::vector<Node>& nodes, std::vector<Rect>& clips) {
    // The walk starts without a clip, so masks above a nested canvas do not cut it.
    WalkState s;
    // Groups above a nested canvas still fade and gate it.
    for (Transform* p = c->transform()->parent(); p; p = p->parent()) {
        auto* g = p->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha;
        s.blocks = s.blocks && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
        // This group's own values count but nothing above it does, so the break comes after they
        // are applied.
        if (g->ignoreParentGroups) break;
    }
    Visit(c->transform(), true, c, cam, s, nodes, clips);
}

void CollectAll(std::vector<Node>& nodes, std::vector<Rect>& clips) {
    nodes.clear();
    clips.clear();
    static std::vector<PlanItem> plan;
    // Renderers are left out because nodes come from canvases.
    BuildPlan(plan, false);
    for (auto& it : plan)
        if (it.kind == PlanItem::Kind::Canvas) WalkCanvas(it.canvas, it.camera, nodes, clips);
}

const GraphicRaycaster* RaycasterOf(Canvas* c, bool& allowed) {
    const GraphicRaycaster* r = c->GetComponent<GraphicRaycaster>();
    // A nested canvas without a raycaster uses its root's. With none at all, touches are allowed;
    // a disabled one refuses them.
    if (!r && !c->isRootCanvas()) r = c->rootCanvas()->GetComponent<GraphicRaycaster>();
    allowed = !r || r->enabled();
    return r;
}

void HitsAt(const std::vector<uigraph::Node>& nodes, const std::vector<Rect>& clips, Vector2 p,
            std::vector<RaycastResult>& out) {
    Canvas* lastCanvas = nullptr;
    const GraphicRaycaster* module = nullptr;
    bool allowed = true;
    int depth = int(nodes.size());
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // Counted down before the skips so that depth stays the node's index: of 5 nodes, the
        // first one looked at has depth 4.
        --depth;
        const uigraph::Node& n = *it;
        if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
        // Nodes of one canvas follow one another, so its raycaster is looked up once per run.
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

bool Hits(const Node& n, const std::vector<Rect>& clips, Vector2 screen, Vector3* worldOut) {
    if (n.clip >= 0 && !clips[size_t(n.clip)].Contains(screen)) return false;
    const RectTransform* rt = n.graphic->rectTransform();
    if (!rt) return false;
    Vector3 world = n.camera ? n.camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    // Testing in the rectangle's own space takes care of rotation and scale. The graphic's own
    // test comes last, and worldOut is written only on a hit.
    Vector3 local = rt->InverseTransformPoint(world);
    Rect r = rt->rect();
    if (!r.Contains({local.x, local.y})) return false;
    if (!n.graphic->RaycastLocal({local.x, local.y})) return false;
    if (worldOut) *worldOut = world;
    return true;
}

}  // namespace qv::uigraph

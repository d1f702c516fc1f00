/*
 * Registers enabled canvases, finds the root and camera each one works through, and fits root
 * rectangles to the screen or camera view. Questions about camera or scale are first passed up to
 * the root canvas, so those settings on a nested canvas have no say. OnEnable registers before
 * placing; later placement comes from calling UpdateRootTransform again, which reads the scaler
 * and camera afresh.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace qv {
namespace {
std::vector<Canvas*>& Reg() {
    static std::vector<Canvas*> r;
    return r;
}
// The search starts at the parent, so a canvas never finds itself. Disabled canvases and those
// marked for destruction are passed over, which can make a nested canvas a root.
Canvas* EnabledCanvasAbove(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        for (auto& c : p->gameObject()->components())
            if (c->IsKind(Component::kCanvasKind) && c->enabled() && !c->destroyRequested()) return static_cast<Canvas*>(c.get());
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(transform()) == nullptr; }
Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = EnabledCanvasAbove(c->transform())) c = up;
    return const_cast<Canvas*>(c);
}
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->renderMode == RenderMode::WorldSpace) {
        if (Camera* m = Camera::main()) return m;
        auto& all = Camera::allCameras();
        return all.empty() ? nullptr : all.front();
    }
    Camera* cam = root->worldCamera.get();
    // Without a usable camera the result is null, and UpdateRootTransform then places the canvas
    // as an overlay.
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) return s->computedScale();
    return 1;
}

void Canvas::UpdateRootTransform() {
    if (renderMode == RenderMode::WorldSpace || !transform()->IsKind(kRectTransformKind) || !isRootCanvas()) return;
    auto* rt = static_cast<RectTransform*>(transform());
    float s = scaleFactor();
    Camera* cam = eventCamera();
    Vector2 size{float(Screen::width) / s, float(Screen::height) / s};
    Vector3 pos{float(Screen::width) / 2, float(Screen::height) / 2, 0};
    float scale = s;
    if (cam) {
        Rect pr = cam->pixelRect();
        size = {pr.width / s, pr.height / s};
        // The visible height is spread over the canvas height: size 5.68 and 1280 units give 11.36
        // / 1280 = 0.008875 world units each.
        scale = size.y > 0 ? 2 * cam->orthographicSize / size.y : 1;
        Vector3 cp = cam->transform()->position();
        pos = {cp.x, cp.y, cp.z + planeDistance};
    }
    // Anchors and pivot are settled first, as the size and position set below depend on them.
    if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    // Dividing out the parent's scale gives the root the wanted world scale; a zero component is
    // left undivided.
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    rt->localScale = {div(scale, ps.x), div(scale, ps.y), div(1, ps.z)};
    rt->SetPosition(pos);
    rt->SetRotation(Quaternion::identity());
}

void Canvas::ForceUpdateCanvases() { UiSystem::UpdateCanvasesAndLayout(); }
const std::vector<Canvas*>& Canvas::All() { return Reg(); }

void Canvas::Awake() {
    UiSystem::Install();
    if (!dynamic_cast<RectTransform*>(transform()))
        Log::Warning("Canvas on " + name() + " needs a RectTransform (create it with CreateWith<RectTransform>)");
}
void Canvas::OnEnable() {
    auto& r = Reg();
    if (std::find(r.begin(), r.end(), this) == r.end()) {
        auto at = std::upper_bound(r.begin(), r.end(), this, [](Canvas* a, Canvas* b) { return a->order_ < b->order_; });
        r.insert(at, this);
    }
    UpdateRootTransform();
}
void Canvas::OnDisable() { std::erase(Reg(), this); }

}  // namespace qv

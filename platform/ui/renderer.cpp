/*
 * Keeps the list of enabled renderers and gives subclasses their material, sorting and geometry
 * helpers. Enabling puts a renderer in one shared list and disabling takes it out, so code that
 * walks the list sees only renderers between those two calls.
 */
#include "platform/ui/renderer.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/sorting_layer.h"
#include "platform/ui/ui_system.h"

namespace qv {
namespace {
std::vector<Renderer*>& Reg() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

Renderer::Renderer(const Renderer& o)
    : Component(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder), sharedMaterial(o.sharedMaterial) {
    // A copy gets its own instance of an own material, never the original's.
    if (o.instance_) instance_ = std::make_shared<Material>(*o.instance_);
}

Material* Renderer::material() {
    // Copied once: assigning another sharedMaterial later does not change an instance already
    // taken.
    if (!instance_) instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>("Default");
    return instance_.get();
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }
Vector3 Renderer::transform_position() const { return transform()->position(); }

void Renderer::OnEnable() {
    UiSystem::Install();
    auto& r = Reg();
    // The search keeps a second enable from listing the renderer twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Renderer::OnDisable() { std::erase(Reg(), this); }
const std::vector<Renderer*>& Renderer::All() { return Reg(); }

Vector2 Renderer::DrawPoint(const Camera::View& v, Vector3 world) {
    Vector3 s = v.WorldToScreen(world);
    // World views count y upward, drawing counts it downward: at height 1280, y 100 becomes 1180.
    return {s.x, float(Screen::height) - s.y};
}

Bounds Renderer::BoundsOf(const Vector3* p, int n) {
    // Without points there is no p[0] to start from.
    if (n == 0) return {};
    Vector3 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
        lo = {std::min(lo.x, p[i].x), std::min(lo.y, p[i].y), std::min(lo.z, p[i].z)};
        hi = {std::max(hi.x, p[i].x), std::max(hi.y, p[i].y), std::max(hi.z, p[i].z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace qv

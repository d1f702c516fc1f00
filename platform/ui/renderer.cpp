#include "platform/ui/renderer.h"

#include <algorithm>

#include "platform/engine/transform.h"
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
    if (!instance_) instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>("Default");
    return instance_.get();
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }
Vector3 Renderer::transform_position() const { return transform()->position(); }

void Renderer::OnEnable() {
    UiSystem::Install();
    auto& r = Reg();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Renderer::OnDisable() { std::erase(Reg(), this); }
const std::vector<Renderer*>& Renderer::All() { return Reg(); }

}  // namespace qv

#pragma once
// Base of the world drawables (sprites, lines, and whatever other libraries draw). Drawn by
// the world camera by sorting layer, then order, then creation. Subclasses overriding
// OnEnable/OnDisable call the base (it keeps the drawing registry).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/camera.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/material.h"

namespace qv {

// An axis-aligned box in world units.
struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
};

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material, copied from the shared one on first use; once taken it
    // is what the renderer draws with.
    Material* material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }
    // What is drawn with: the own instance if taken, else the shared one (may be null).
    const Material* activeMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }
    int sortingLayerValue() const;

    virtual Bounds bounds() const { return {transform_position(), {}}; }
    // Adds this renderer's drawing for the camera view.
    virtual void Emit(DrawList& out, const Camera::View& view) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Enabled renderers on active objects, in no particular order.
    static const std::vector<Renderer*>& All();

protected:
    Vector3 transform_position() const;
    // A world point as a drawing point of the view (origin top left).
    static Vector2 DrawPoint(const Camera::View& v, Vector3 world);
    // The box around n world points.
    static Bounds BoundsOf(const Vector3* p, int n);
    std::shared_ptr<Material> instance_;
};

}  // namespace qv

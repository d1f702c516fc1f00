#pragma once
#include <algorithm>
#include <vector>

#include "platform/ui/renderer.h"
#include "platform/ui/sprite.h"

namespace qv {

// A polyline of quads: the aim line and other strokes.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    float widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();
    Sprite texture;  // stretched along the whole line; empty: solid

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(std::max(0, n))); }
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(const std::vector<Vector3>& p) { positions = p; }
    Bounds bounds() const override;
    void Emit(DrawList& out, const Camera::View& view) const override;
};

}  // namespace qv

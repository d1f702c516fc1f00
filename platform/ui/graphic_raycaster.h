#pragma once
// The touch test of a canvas: the graphics of its canvas under a screen point. Disabling it
// switches the canvas's touches off (a canvas without one takes touches).
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/pointer_event.h"

namespace qv {

class Canvas;

class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;  // kept for scene data; graphics are never culled by facing
    Canvas* canvas() const;
    // Appends this canvas's graphics under e.position, top first.
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const;
};

}  // namespace qv

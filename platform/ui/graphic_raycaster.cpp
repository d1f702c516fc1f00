/*
 * Answers a touch on one canvas: it brings canvases and layout up to date, collects the canvas's
 * graphics with their clip rectangles, and tests those at the touch position.
 */
#include "platform/ui/graphic_raycaster.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graph.h"
#include "platform/ui/ui_system.h"

namespace qv {

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }
void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    UiSystem::UpdateCanvasesAndLayout();
    std::vector<uigraph::Node> nodes;
    std::vector<Rect> clips;
    uigraph::WalkCanvas(c, c->eventCamera(), nodes, clips);
    // The list may already hold other hits; only those appended from here on are marked with this
    // module.
    size_t first = results.size();
    uigraph::HitsAt(nodes, clips, e.position, results);
    for (size_t i = first; i < results.size(); ++i) results[i].module = this;
}

}  // namespace qv

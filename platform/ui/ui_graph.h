#pragma once
// Internal to the interface library and its renderer: the drawing order of a frame, shared by
// the drawing and the touch tests so that what is drawn on top is what a touch reaches.
#include <vector>

#include "platform/engine/math.h"

namespace qv {

class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;
class Renderer;
struct RaycastResult;

namespace uigraph {

// One step of the frame: a camera's pass (camera null: the default world view when no
// camera exists; overlay: the screen-space overlay canvases), then what it draws.
struct PlanItem {
    enum class Kind { Pass, Renderer, Canvas } kind;
    const Camera* camera = nullptr;
    bool overlay = false;
    bool world = false;  // the pass draws the world renderers
    Renderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};
// Reuses out's storage.
// Without renderers the plan holds the passes and canvases only, in the same order (a canvas
// never sorts against a renderer's place in its own list): what touches need.
void BuildPlan(std::vector<PlanItem>& out, bool withRenderers = true);

// A graphic as the walk of its canvas met it.
struct Node {
    Graphic* graphic;
    Canvas* canvas;          // the drawing canvas
    const Camera* camera;    // its camera (null: overlay)
    float alpha;             // canvas groups above
    bool blocksRaycasts;
    bool interactable;
    int clip;                // index into the clip list, -1 for none
};
// Appends the graphics of a drawing canvas in drawing order. Clips are screen rectangles
// (origin bottom left).
void WalkCanvas(Canvas* c, const Camera* cam, std::vector<Node>& nodes, std::vector<Rect>& clips);
// Every drawing canvas's graphics, bottom first.
void CollectAll(std::vector<Node>& nodes, std::vector<Rect>& clips);

// The raycaster deciding whether a drawing canvas takes touches: its own, else its root's
// (none, or an enabled one, lets touches in).
const GraphicRaycaster* RaycasterOf(Canvas* c, bool& allowed);
// Appends the hits among nodes (bottom first) at p, top first.
void HitsAt(const std::vector<Node>& nodes, const std::vector<Rect>& clips, Vector2 p,
            std::vector<RaycastResult>& out);

// A screen point inside a node's graphic (rectangle, clip and the graphic's own test).
bool Hits(const Node& n, const std::vector<Rect>& clips, Vector2 screen, Vector3* worldOut = nullptr);
// The screen-space (origin bottom left) bounding box of a rectangle transform seen by cam.
Rect ScreenBox(const RectTransform* rt, const Camera* cam);

}  // namespace uigraph
}  // namespace qv

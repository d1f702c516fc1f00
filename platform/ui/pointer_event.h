#pragma once
// What the event system tells widgets about a pointer (one finger), and the handler
// interfaces a component implements to hear it. An event goes to the object under the
// touch or the nearest ancestor that handles it, to every enabled component there that
// implements the interface.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/camera.h"

namespace qv {

class GraphicRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    const GraphicRaycaster* module = nullptr;  // null when the canvas has none
    Ref<Camera> camera;                        // the canvas's camera (null: overlay)
    float distance = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;  // drawing position within its canvas (higher is drawn later)
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;  // the finger
    Vector2 position;   // screen pixels, origin bottom left
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter;      // top object under the pointer
    Ref<GameObject> pointerPress;      // the object that took the press
    Ref<GameObject> rawPointerPress;   // the object under the pointer at the press
    Ref<GameObject> pointerDrag;       // the object that takes drags
    Ref<GameObject> pointerClick;      // the object that takes the click
    Ref<GameObject> lastPress;         // the previous press (for double taps)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The camera of the canvas under the pointer, and of the one pressed (null: overlay).
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera.get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent when a press lands on a drag handler, before any movement (set useDragThreshold off
// to drag from the first move).
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace qv

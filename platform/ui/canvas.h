#pragma once
// The root of an interface tree. A root canvas lays its RectTransform over the screen
// (overlay) or over its camera's view (ScreenSpaceCamera), sized by its CanvasScaler's
// reference resolution (720 x 1280 unless set). Canvases draw after the world of their
// camera, by sorting layer and order; overlay canvases come last of all. A nested canvas
// with overrideSorting draws on its own sorting order.
// A canvas takes touches unless it carries a disabled GraphicRaycaster (or a CanvasGroup
// that blocks none).
// Inside a scene or template build the canvas is placed when the build ends (its OnEnable);
// build code works with anchors and anchored positions, or calls UpdateRootTransform first
// when it needs world positions.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/mask.h"

namespace qv {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // ScreenSpaceCamera: the camera it faces
    float planeDistance = 100;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    Canvas() { kinds_ |= kCanvasKind; }
    using KindSelf = Canvas;
    static constexpr Kind kSelfKind = kCanvasKind;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera it is drawn and touched through; null for overlay.
    Camera* eventCamera() const;
    float scaleFactor() const;

    // Places the root rectangle for this frame (each frame's input and drawing call it).
    void UpdateRootTransform();
    // Canvas placement and layouts brought up to date now.
    static void ForceUpdateCanvases();
    // Enabled canvases in creation order.
    static const std::vector<Canvas*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qv

#pragma once
// The root of an interface tree. A root canvas lays its RectTransform over the screen
// (overlay) or over its camera's view (ScreenSpaceCamera), sized by its CanvasScaler's
// reference resolution (720 x 1280 unless set). Canvases draw after the world of their
// camera, by sorting layer and order; overlay canvases come last of all. A nested canvas
// with overrideSorting draws on its own sorting order.
// A canvas takes touches unless it carries a disabled GraphicRaycaster (or a CanvasGroup
// that blocks none).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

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

// Scales a root canvas so a design of referenceResolution fills the 720 x 1280 screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    float scaleFactor = 1;         // ConstantPixelSize
    float computedScale() const;
};

// Fades and gates a subtree: alpha multiplies every graphic below; interactable off makes
// the widgets below refuse touches; blocksRaycasts off lets touches pass through them.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the drawing and the touches of the children to this rectangle (axis aligned on the
// screen). Mask also needs a graphic on its object, drawn when showMaskGraphic is set.
class RectMask2D : public Component {};
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace qv

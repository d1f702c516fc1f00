#pragma once
// An orthographic camera. The world camera (tagged "MainCamera", reached through
// Camera::main()) draws the sprites and lines; an interface camera draws the canvases that
// name it as their worldCamera. Cameras draw in depth order; a camera clearing to a solid
// colour paints over what lower cameras drew, so an interface camera over the world
// should use CameraClearFlags::Depth. Screen points are pixels of the 720 x 1280 design
// screen, origin bottom left.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // The design view is 6.4 x 11.36 world units; 5.68 (half of 11.36) shows the 6 x 9 board
    // of 0.765-unit cells with room for the hero below and the interface above.
    static constexpr float kDefaultOrthographicSize = 5.68f;
    static constexpr Color kDefaultBackground{0.094f, 0.102f, 0.149f, 1};

    bool orthographic = true;
    float orthographicSize = kDefaultOrthographicSize;  // half the visible height, world units
    float depth = 0;
    Rect rect{0, 0, 1, 1};  // viewport, fractions of the screen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = kDefaultBackground;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras in creation order.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return int(allCameras().size()); }

    float aspect() const;
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    // z of a screen or viewport point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    // The same mapping without a component (the drawing's fallback when no camera exists).
    struct View {
        Vector3 position{0, 0, -10};
        float orthographicSize = kDefaultOrthographicSize;
        Rect rect{0, 0, 1, 1};
        Vector3 WorldToScreen(Vector3 world) const;
        Vector3 ScreenToWorld(Vector3 screen) const;
        float pixelsPerUnit() const;
    };
    View view() const;
};

}  // namespace qv

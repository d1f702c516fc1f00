#pragma once
// Puts the interface into the frame: on the input phase (after the input's own step) the
// canvases are placed, layouts run and touches go to widgets; on the render phase canvases
// and layouts are brought up to date for drawing. Installed on first use of a canvas,
// camera or renderer; calling Install again does nothing.
namespace qv {

class UiSystem {
public:
    static constexpr int kInputHookOrder = -50;  // the input's BeginFrame runs at -100
    static constexpr int kRenderHookOrder = -100;
    static void Install();
    static void UpdateCanvasesAndLayout();
};

}  // namespace qv

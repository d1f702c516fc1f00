#pragma once
// Draws the current frame of the loaded scenes onto an SDL renderer: the window's, or a
// software renderer over a surface for headless PNG captures.
#include <string>

struct SDL_Renderer;

namespace qv {

class SceneRenderer {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;
    // Draws everything visible in design coordinates (the caller set the logical size).
    static void Draw(SDL_Renderer* r);
    // Renders the current frame headless into a PNG file; false (logged) on failure.
    static bool CapturePng(const std::string& path);
};

}  // namespace qv

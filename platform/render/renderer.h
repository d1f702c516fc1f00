#pragma once
// Draws the current frame of the loaded scenes onto an SDL renderer: the window's, or a
// software renderer over a surface for headless PNG captures. What is drawn comes from the
// interface library's frame (platform/ui/draw_list.h): cameras, sprites, lines, canvases.
// Art is assets/sprites/<name>.png when present, else <name>.svg rasterised at the size it is
// drawn (an SVG whose root carries data-slice="N" is a frame stretched with N-pixel corners),
// else a rounded placeholder in a colour of the name with the name written on it; texts use
// DejaVu Sans and WenQuanYi Micro Hei.
#include <cstdint>
#include <string>
#include <vector>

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
    // Renders the current frame headless into RGBA bytes, rows from the top (tests).
    static bool CaptureRgba(std::vector<uint8_t>& rgba);
    // Sprite names drawn as placeholders (no art file) since the last clear, in first-drawn
    // order; each name once. Logged once per name as well.
    static const std::vector<std::string>& PlaceholdersDrawn();
    static void ClearPlaceholders();
    // Loads a sprite's art as drawing would, at the given size; false when it has no file or
    // the file does not load (the reason is logged).
    static bool ArtLoads(const std::string& name, float px = 64);
    // Drops the textures kept for a renderer; call before destroying it.
    static void ReleaseRenderer(SDL_Renderer* r);
};

}  // namespace qv

#pragma once
// One frame as drawing commands in screen pixels (origin top left, y down), built from the
// cameras, world renderers and canvases without any graphics library; the SDL backend
// (platform/render) executes it. Custom drawables fill it through Renderer::Emit or
// Graphic::Emit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/material.h"

namespace qv {

class Text;
struct GlyphGradient;

struct DrawVertex {
    Vector2 pos;
    Vector2 uv;  // 0..1 over the sprite's texture, v down
    Color color;
};

enum class DrawKind : uint8_t { Fill, Mesh, Text, Clip };

struct DrawCmd {
    DrawKind kind = DrawKind::Mesh;
    // Mesh: triangle list vertices[first, first + count) over the sprite named by *sprite
    // (null: solid colour).
    const std::string* sprite = nullptr;
    uint32_t first = 0, count = 0;
    Color add = Color::clear();  // added over the mesh (a flash)
    bool gray = false;
    // The mesh is the whole picture in this box (centre, size, angle): a placeholder for
    // missing art is drawn there with the sprite's name written on it.
    bool label = false;
    Vector2 labelCenter, labelSize;
    float labelAngle = 0;  // degrees, clockwise on screen
    // Fill: area and colour. Clip: area, width < 0 for none.
    Rect rect;
    Color color;
    uint32_t text = 0;  // Text: index into DrawList::texts
};

// A text's rectangle on screen: local layout point (x from the left, y down from the top, in
// the text's own units) lands at origin + ux * x + uy * y.
struct TextDraw {
    const Text* text = nullptr;
    Vector2 origin, ux, uy;
    Vector2 size;              // rectangle size in local units
    Color color;               // the text's colour with every tint and fade
    Color mul;                 // tints and fades alone, for rich-text colours
    int effect = 0;            // 0 none, 1 shadow, 2 outline
    Color effectColor;
    Vector2 effectDistance;    // local units, y up
    // Painted across each glyph when set (its supplier lives as long as the text).
    const GlyphGradient* gradient = nullptr;
};

// The affine map of a unit square (u right, v up) onto the screen.
struct ScreenQuad {
    Vector2 o, ex, ey;  // screen of (0,0), and steps for u and v
    Vector2 At(float u, float v) const { return o + ex * u + ey * v; }
};

class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<DrawCmd> cmds;
    std::vector<TextDraw> texts;

    void Clear();
    void Fill(Rect area, Color c);
    void Clip(Rect area);
    void NoClip();
    // Texture rectangles below are in texture space (0..1, v down); a negative width or
    // height flips. A polygon fan over q: points in its unit square (the first is the
    // centre), textured by mapping the whole unit square onto uvRect.
    void Fan(const std::string* sprite, const ScreenQuad& q, const Vector2* pts, int n, Color c,
             Rect uvRect = {0, 0, 1, 1}, const MaterialLook* look = nullptr);
    // The part (u, v up, of q's unit square) drawn with the texture rectangle uv.
    void Quad(const std::string* sprite, const ScreenQuad& q, Rect part, Rect uv, Color c,
              const MaterialLook* look = nullptr);
    // Raw triangles (3 vertices each).
    void Triangles(const std::string* sprite, const DrawVertex* v, uint32_t n, const MaterialLook* look = nullptr);
    // Marks the last mesh as the whole picture of q (see DrawCmd::label).
    void LabelLast(const ScreenQuad& q);
    void AddText(const TextDraw& t);
};

// Builds the whole frame: cameras by depth (each clears its viewport, the world camera
// draws sprites and lines by sorting layer and order), canvases by sorting order, each
// canvas's graphics in hierarchy order. Inactive objects, disabled components and fully
// transparent graphics are left out.
void BuildFrame(DrawList& out);

// Work only the picture needs (the poses of drawn parts), done when a frame is built rather
// than on every frame: a headless battle builds none. Runs in the order added, for good.
void AddBeforeDrawing(std::function<void()> fn);

}  // namespace qv

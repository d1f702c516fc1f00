/*
 * Turns the current scene into a flat command list that is executed in order. BuildFrame runs the
 * registered hooks, brings layout up to date, then walks a plan in which each Pass sets the view
 * and viewport that the renderers and canvases after it use. Drawables append through Quad, Fan,
 * Triangles and AddText; the first two reduce to Triangles, which owns the vertex bookkeeping. A
 * Clip command holds until the next one, so the builder tracks the one in force and restores the
 * viewport's after a masked canvas.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/renderer.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_graph.h"
#include "platform/ui/ui_system.h"

namespace qv {
namespace {
// A null look equals no added colour and no gray, the defaults of a DrawCmd.
bool SameLook(const DrawCmd& c, const MaterialLook* look) {
    Color add = look ? look->add : Color::clear();
    bool gray = look && look->gray;
    return c.add == add && c.gray == gray;
}
}  // namespace

void DrawList::Clear() {
    vertices.clear();
    cmds.clear();
    texts.clear();
}

void DrawList::Fill(Rect area, Color c) {
    DrawCmd cmd;
    cmd.kind = DrawKind::Fill;
    cmd.rect = area;
    cmd.color = c;
    cmds.push_back(cmd);
}
void DrawList::Clip(Rect area) {
    DrawCmd cmd;
    cmd.kind = DrawKind::Clip;
    cmd.rect = area;
    cmds.push_back(cmd);
}
// A negative width means no clip; a width of zero would be an empty area.
void DrawList::NoClip() { Clip({0, 0, -1, -1}); }

void DrawList::Triangles(const std::string* sprite, const DrawVertex* v, uint32_t n, const MaterialLook* look) {
    if (n < 3) return;
    // Untextured meshes in a row become one draw.
    if (!sprite && !cmds.empty()) {
        DrawCmd& last = cmds.back();
        // Joining also needs the last mesh to end exactly where the vertices end, since a command
        // covers one unbroken range.
        if (last.kind == DrawKind::Mesh && !last.sprite && !last.label && SameLook(last, look) &&
            last.first + last.count == vertices.size()) {
            vertices.insert(vertices.end(), v, v + n);
            last.count += n;
            return;
        }
    }
    DrawCmd cmd;
    cmd.kind = DrawKind::Mesh;
    cmd.sprite = sprite;
    cmd.first = uint32_t(vertices.size());
    cmd.count = n;
    if (look) {
        cmd.add = look->add;
        cmd.gray = look->gray;
    }
    vertices.insert(vertices.end(), v, v + n);
    cmds.push_back(cmd);
}

void DrawList::Quad(const std::string* sprite, const ScreenQuad& q, Rect part, Rect uv, Color c, const MaterialLook* look) {
    if (part.width <= 0 || part.height <= 0) return;
    float u0 = part.x, u1 = part.x + part.width, v0 = part.y, v1 = part.y + part.height;
    // part runs upward and uv downward, so the bottom edge takes uv.y + uv.height.
    DrawVertex bl{q.At(u0, v0), {uv.x, uv.y + uv.height}, c};
    DrawVertex br{q.At(u1, v0), {uv.x + uv.width, uv.y + uv.height}, c};
    DrawVertex tr{q.At(u1, v1), {uv.x + uv.width, uv.y}, c};
    DrawVertex tl{q.At(u0, v1), {uv.x, uv.y}, c};
    DrawVertex v[6] = {tl, tr, br, br, bl, tl};
    Triangles(sprite, v, 6, look);
}

void DrawList::Fan(const std::string* sprite, const ScreenQuad& q, const Vector2* pts, int n, Color c, Rect uvRect,
                   const MaterialLook* look) {
    if (n < 3) return;
    auto vert = [&](Vector2 p) {
        return DrawVertex{q.At(p.x, p.y), {uvRect.x + p.x * uvRect.width, uvRect.y + (1 - p.y) * uvRect.height}, c};
    };
    // Built on the stack for the usual sizes (a radial fill has at most 7 points).
    DrawVertex buf[3 * 16];
    uint32_t k = 0;
    for (int i = 1; i + 1 < n; ++i) {
        // The buffer holds 48 vertices, 16 triangles. A fan of 20 points makes 18 triangles: 16 go
        // out here and 2 after the loop.
        if (k + 3 > std::size(buf)) {
            Triangles(sprite, buf, k, look);
            k = 0;
        }
        buf[k++] = vert(pts[0]);
        buf[k++] = vert(pts[i]);
        buf[k++] = vert(pts[i + 1]);
    }
    Triangles(sprite, buf, k, look);
}

void DrawList::LabelLast(const ScreenQuad& q) {
    // Has an effect only when the last command is a textured mesh, so it belongs right after the
    // draw it labels.
    if (cmds.empty() || cmds.back().kind != DrawKind::Mesh || !cmds.back().sprite) return;
    DrawCmd& c = cmds.back();
    c.label = true;
    c.labelCenter = q.At(0.5f, 0.5f);
    c.labelSize = {q.ex.magnitude(), q.ey.magnitude()};
    c.labelAngle = std::atan2(q.ex.y, q.ex.x) * kRad2Deg;
}

void DrawList::AddText(const TextDraw& t) {
    texts.push_back(t);
    DrawCmd cmd;
    cmd.kind = DrawKind::Text;
    cmd.text = uint32_t(texts.size() - 1);
    cmds.push_back(cmd);
}

namespace {
std::vector<std::function<void()>>& BeforeDrawing() {
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace

void AddBeforeDrawing(std::function<void()> fn) { BeforeDrawing().push_back(std::move(fn)); }

void BuildFrame(DrawList& out) {
    // Hooks come first because they may move things that the layout and the draws below read.
    for (auto& fn : BeforeDrawing()) fn();
    UiSystem::UpdateCanvasesAndLayout();
    out.Clear();
    const float H = float(Screen::height);
    out.Fill({0, 0, float(Screen::width), H}, Camera::kDefaultBackground);

    // Static so that their storage is reused from frame to frame; nodes and clips are emptied per
    // canvas.
    static std::vector<uigraph::PlanItem> plan;
    static std::vector<uigraph::Node> nodes;
    static std::vector<Rect> clips;
    uigraph::BuildPlan(plan);

    // Flips a bottom-left rectangle to the top-left origin: on a 1280 high screen, y 100 with
    // height 200 becomes y 980.
    auto toDraw = [&](Rect r) { return Rect{r.x, H - (r.y + r.height), r.width, r.height}; };
    Camera::View view;
    Rect viewport{0, 0, -1, -1};  // drawing space; negative: whole screen
    for (auto& it : plan) {
        switch (it.kind) {
            case uigraph::PlanItem::Kind::Pass: {
                if (it.overlay || !it.camera) {
                    viewport = {0, 0, -1, -1};
                    view = Camera::View{};
                    out.NoClip();
                    break;
                }
                view = it.camera->view();
                Rect pr = it.camera->pixelRect();
                viewport = toDraw(pr);
                if (it.camera->clearFlags == CameraClearFlags::SolidColor) out.Fill(viewport, it.camera->backgroundColor);
                // A viewport covering the screen is stored as negative, so later steps skip the
                // intersection and the clip.
                bool full = pr.x <= 0 && pr.y <= 0 && pr.width >= Screen::width && pr.height >= H;
                if (full) {
                    viewport = {0, 0, -1, -1};
                    out.NoClip();
                } else {
                    out.Clip(viewport);
                }
                break;
            }
            case uigraph::PlanItem::Kind::Renderer:
                it.renderer->Emit(out, view);
                break;
            case uigraph::PlanItem::Kind::Canvas: {
                nodes.clear();
                clips.clear();
                uigraph::WalkCanvas(it.canvas, it.camera, nodes, clips);
                // -1 stands for the clip the Pass left in force, the viewport or none.
                int current = -1;
                GraphicDraw ctx;
                ctx.view.camera = it.camera;
                for (auto& n : nodes) {
                    if (n.alpha <= 0) continue;
                    if (n.clip != current) {
                        current = n.clip;
                        if (current < 0) {
                            if (viewport.width < 0) out.NoClip();
                            else out.Clip(viewport);
                        } else {
                            Rect c = toDraw(clips[size_t(current)]);
                            if (viewport.width >= 0) {
                                float x0 = std::max(c.x, viewport.x), y0 = std::max(c.y, viewport.y);
                                float x1 = std::min(c.x + c.width, viewport.x + viewport.width);
                                float y1 = std::min(c.y + c.height, viewport.y + viewport.height);
                                // Masks reaching past the viewport are cut to it. Sizes stop at 0,
                                // because a negative width would turn clipping off.
                                c = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                            }
                            out.Clip(c);
                        }
                    }
                    ctx.alpha = n.alpha;
                    n.graphic->Emit(out, ctx);
                }
                // The next canvas in this pass starts from current = -1, so the viewport's clip
                // must be back in force.
                if (current >= 0) {
                    if (viewport.width < 0) out.NoClip();
                    else out.Clip(viewport);
                }
                break;
            }
        }
    }
}

}  // namespace qv

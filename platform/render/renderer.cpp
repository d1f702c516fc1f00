/*
 * Draws a frame's DrawList with SDL, either into a window's renderer or into an off-screen surface
 * for captures. SceneRenderer::Draw has BuildFrame fill one shared list, then hands it to the
 * Context kept for that renderer, whose Run walks the commands in order. Each Context holds its
 * own textures of pictures and texts, made on first use, because an SDL texture belongs to the
 * renderer that made it. Captures take the same path through a software renderer and read the
 * pixels after presenting. A picture that cannot be loaded is drawn as a tinted, labelled box and
 * its name recorded. The caches and the record are shared statics without a lock, so calls must
 * not overlap.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/render/text_engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/glyph_gradient.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace qv {
namespace {

// names keeps the order in which placeholders first appeared; seen is there to stop a name from
// being listed twice. Both must be changed together.
struct PlaceholderRecord {
    std::vector<std::string> names;
    std::unordered_map<std::string, bool> seen;
};
PlaceholderRecord& Placeholders() {
    static PlaceholderRecord r;
    return r;
}
void NotePlaceholder(const std::string& name) {
    auto& r = Placeholders();
    // emplace reports true only for a name not yet in the map, so a picture missing for a thousand
    // frames is logged and listed once, until ClearPlaceholders.
    if (r.seen.emplace(name, true).second) {
        r.names.push_back(name);
        Log::Warning("sprite " + name + ": no art file; drawn as a placeholder");
    }
}

// One cached texture, of a picture or of a text piece. An entry may exist with a null tex: for
// texts that is how a failed rendering is remembered.
struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    // Used for pictures. It is set before loading starts and cleared once a texture exists, so an
    // early return on the way leaves the entry marked as missing.
    bool missing = false;
    uint64_t lastUse = 0;
    // Drawn art (SVG): rasterised at the size drawn, again larger when drawn larger.
    bool svg = false;
    int rasterSide = 0;            // longer side of the current raster
    float nativeW = 0, nativeH = 0;  // the SVG's own size (design pixels)
    float slice = 0;               // corner size of a stretchable frame, design pixels (0: none)
    // A text's glyphs, found the first time it is drawn with a gradient.
    struct Glyph {
        float x0, x1;          // the columns it owns (texture pixels); together they cover the text
        float inkX0, inkX1;    // its box
        float inkY0, inkY1;
    };
    std::vector<Glyph> glyphs;
    bool glyphsFound = false;
};

// The next code point of UTF-8 text at i (advanced past it).
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. For C3 A9 the lead leaves 3,
    // and 3 << 6 | 0x29 gives 0xE9. The caller must pass i inside the text; a sequence cut off at
    // the end is read as far as it goes and i stops at the size.
    unsigned char c = (unsigned char)s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = cp << 6 | ((unsigned char)s[i + size_t(k)] & 0x3f);
    i = std::min(s.size(), i + size_t(n));
    return cp;
}

// Raster sizes of drawn art: steps of a half octave, so a growing tween re-rasterises seldom.
int RasterBucket(float want) {
    // The first side not below want is taken: 100 gives 128, 129 gives 192. Larger wishes than the
    // last step get 2048, which bounds the texture size.
    static constexpr int kSides[] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int side : kSides)
        if (float(side) >= want) return side;
    return 2048;
}

// The numeric value of attribute attr="..." in the SVG's root element, or 0.
float SvgAttr(const std::string& text, const char* attr) {
    size_t root = text.find("<svg");
    if (root == std::string::npos) return 0;
    size_t end = text.find('>', root);
    // The leading space keeps "width" from matching inside an attribute such as stroke-width. A
    // match behind the root element's '>' belongs to a child and counts as absent. strtof stops at
    // a unit, so "48px" reads as 48.
    std::string key = std::string(" ") + attr + "=\"";
    size_t at = text.find(key, root);
    if (at == std::string::npos || at > end) return 0;
    return std::strtof(text.c_str() + at + key.size(), nullptr);
}

// Takes over s: it is freed even when the conversion fails, so callers must not touch it again and
// have nothing to clean up on null.
SDL_Surface* ToGray(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return nullptr;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x) {
            uint32_t p = row[x];
            // The weights add up to 256, so the shift by 8 keeps white at 255 and black at 0. Pure
            // red becomes 255 * 77 >> 8 = 76. Alpha is carried over unchanged.
            uint32_t l = (((p >> 16) & 255) * 77 + ((p >> 8) & 255) * 151 + (p & 255) * 28) >> 8;
            row[x] = (p & 0xff000000u) | l << 16 | l << 8 | l;
        }
    }
    SDL_UnlockSurface(c);
    return c;
}

// 32-bit FNV-1a, relying on unsigned wrap-around. Unlike std::hash its result is fixed, so a name
// keeps its colour from run to run and from machine to machine.
uint32_t Fnv(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A stable colour for a name: hue from the hash, moderate saturation and value.
Color NameColor(const std::string& name) {
    uint32_t h = Fnv(name);
    // Different bits of the hash feed the three parts: hue in [0, 6) as a sector of the colour
    // wheel, saturation 0.45 to 0.64, value 0.62 to 0.77. A remainder of 200 gives hue 3.33,
    // sector 3, between green and blue with blue the stronger.
    float hue = float(h % 360) / 60.f, s = 0.45f + float((h >> 9) % 20) / 100.f, v = 0.62f + float((h >> 17) % 16) / 100.f;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

// Nearly the same weights as ToGray, so grey solids and grey placeholders match the brightness of
// grey art.
Color Gray(Color c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

SDL_Color ToSdl(Color c) {
    // Clamped first because multiplied or caller-made colours may leave 0..1, and the cast to
    // Uint8 would wrap them round.
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The placeholder's name label: the last path part, at most 12 characters.
std::string LabelOf(const std::string& name) {
    size_t slash = name.find_last_of('/');
    std::string s = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t i = 0, count = 0;
    // Counts characters rather than bytes, so a multi-byte character is never split by the limit.
    // The min in the return covers a name that ends in the middle of a sequence.
    while (i < s.size() && count < 12) {
        unsigned char c = (unsigned char)s[i];
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        ++count;
    }
    return s.substr(0, std::min(i, s.size()));
}

// The drawing state and texture caches of one SDL_Renderer. It does not own the renderer but
// destroys its textures in the destructor, so it has to go before the renderer does.
class Context {
public:
    explicit Context(SDL_Renderer* r) : r_(r) {}
    ~Context() {
        for (auto* m : {&sprites_, &gray_, &texts_})
            for (auto& [k, t] : *m)
                if (t.tex) SDL_DestroyTexture(t.tex);
        if (white_) SDL_DestroyTexture(white_);
        if (rounded_) SDL_DestroyTexture(rounded_);
    }

    void Run(const DrawList& list, uint64_t frame) {
        frame_ = frame;
        if (assets_ != Assets::generation()) {
            // The art folder changed: load pictures afresh.
            for (auto* m : {&sprites_, &gray_}) {
                for (auto& [k, t] : *m)
                    if (t.tex) SDL_DestroyTexture(t.tex);
                m->clear();
            }
            // The SVG sources are cached apart from their rasters; if they stayed, an edited file
            // would be rasterised from its old text. Text textures do not come from the art folder
            // and are kept.
            svgText_.clear();
            assets_ = Assets::generation();
        }
        SDL_RenderSetClipRect(r_, nullptr);
        // The whole target, letterbox bars of a scaled window included.
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        // This mode applies to the Fill commands below. Textures carry a blend mode of their own,
        // set when they are made.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        for (const DrawCmd& c : list.cmds) {
            switch (c.kind) {
                case DrawKind::Fill: {
                    SDL_Color k = ToSdl(c.color);
                    SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
                    SDL_FRect fr{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
                    SDL_RenderFillRectF(r_, &fr);
                    break;
                }
                case DrawKind::Clip: {
                    // A negative width is the signal to end clipping; zero is a real, empty clip.
                    if (c.rect.width < 0) {
                        SDL_RenderSetClipRect(r_, nullptr);
                    } else {
                        SDL_Rect cr{int(std::floor(c.rect.x)), int(std::floor(c.rect.y)), int(std::ceil(c.rect.width)),
                                    int(std::ceil(c.rect.height))};
                        // An empty clip becomes one pixel outside the target, so the commands up
                        // to the next Clip leave no mark.
                        if (cr.w <= 0 || cr.h <= 0) cr = {-10, -10, 1, 1};  // nothing may draw
                        SDL_RenderSetClipRect(r_, &cr);
                    }
                    break;
                }
                case DrawKind::Mesh: Mesh(list, c); break;
                case DrawKind::Text: DrawText(list.texts[c.text]); break;
            }
        }
        SDL_RenderSetClipRect(r_, nullptr);
        Trim();
    }

private:
    // A single white pixel lets solid meshes use the same textured path as pictures: multiplying
    // by white leaves the vertex colours as they are. A failure returns null and is tried again at
    // the next call.
    SDL_Texture* White() {
        if (!white_) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s) return nullptr;
            SDL_FillRect(s, nullptr, 0xffffffffu);
            white_ = SDL_CreateTextureFromSurface(r_, s);
            SDL_FreeSurface(s);
            if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
        return white_;
    }

    // A white rounded rectangle with a slightly darker rim, tinted per name when drawn.
    SDL_Texture* Rounded() {
        if (rounded_) return rounded_;
        const int n = 64;
        const float rad = 14, rim = 3;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        SDL_LockSurface(s);
        for (int y = 0; y < n; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < n; ++x) {
                // Distance inside the rounded outline (positive inside).
                float px = x + 0.5f, py = y + 0.5f;
                // Both are positive only in the 14-pixel corner squares, where the distance to the
                // corner circle's centre counts; elsewhere the nearest straight edge does. Pixel
                // (0, 0) has qx = qy = 13.5, about 19.1 from the centre, so inside is -5.1 and it
                // is transparent.
                float qx = std::max(rad - px, px - (n - rad)), qy = std::max(rad - py, py - (n - rad));
                float inside;
                if (qx > 0 && qy > 0) inside = rad - std::sqrt(qx * qx + qy * qy);
                else inside = std::min({px, py, n - px, n - py});
                // The half added spreads the edge over one pixel: inside from -0.5 to 0.5 becomes
                // alpha 0 to 1, which smooths the corners.
                float a = std::clamp(inside + 0.5f, 0.f, 1.f);
                float lum = inside < rim ? 0.72f : 1.f;
                uint32_t A = uint32_t(a * 255), L = uint32_t(lum * 255);
                row[x] = A << 24 | L << 16 | L << 8 | L;
            }
        }
        SDL_UnlockSurface(s);
        rounded_ = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (rounded_) SDL_SetTextureBlendMode(rounded_, SDL_BLENDMODE_BLEND);
        return rounded_;
    }

public:
    // want: the longer side, in pixels, of the whole picture as this command draws it.
    Tex& Sprite(const std::string& name, bool gray, float want) {
        // Grey is baked into the pixels, so the grey and the coloured form of a picture are two
        // textures in two caches.
        auto& map = gray ? gray_ : sprites_;
        auto it = map.find(name);
        if (it != map.end()) {
            Tex& t = it->second;
            t.lastUse = frame_;
            // The 5% slack keeps a size hovering at a step from triggering new rasters: one of
            // side 128 stays until want passes 134.4, then goes to 192. Rasters never shrink.
            // Stretchable frames are left out because their size does not depend on want.
            if (t.svg && t.slice <= 0 && want > float(t.rasterSide) * 1.05f && t.rasterSide < 2048)
                RasterizeSvg(name, t, gray, want);
            return t;
        }
        // The entry is stored before any file is looked for, so a name with neither bitmap nor SVG
        // is probed once and not in every frame. References into the map stay valid while other
        // names are added.
        Tex& t = map[name];
        t.lastUse = frame_;
        t.missing = true;
        std::string path = Assets::SpritePath(name);
        if (path.empty()) return t;
        // Opening the file first tells an absent bitmap, which quietly falls back to the SVG, from
        // one that exists but cannot be decoded, which is logged. When both files exist the bitmap
        // wins.
        SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
        if (!probe) {
            std::string svg = Assets::SpriteSvgPath(name);
            if (!svg.empty() && (probe = SDL_RWFromFile(svg.c_str(), "rb"))) {
                SDL_RWclose(probe);
                t.svg = true;
                RasterizeSvg(name, t, gray, want);
            }
            return t;
        }
        SDL_RWclose(probe);
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) {
            Log::Warning("sprite " + name + ": " + IMG_GetError());
            return t;
        }
        if (gray && !(s = ToGray(s))) return t;
        t.tex = SDL_CreateTextureFromSurface(r_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (t.tex) {
            SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
            t.missing = false;
        }
        return t;
    }

private:
    // Reads the SVG (once) and rasterises it with its own aspect, the longer side at the
    // bucket of want; a stretchable frame (data-slice) is rasterised at its own size.
    void RasterizeSvg(const std::string& name, Tex& t, bool gray, float want) {
        auto& text = svgText_[name];
        if (text.empty()) {
            SDL_RWops* f = SDL_RWFromFile(Assets::SpriteSvgPath(name).c_str(), "rb");
            if (!f) return;
            Sint64 n = SDL_RWsize(f);
            // Sources of 4 MiB or more are not read. Here, as after a short read, the text stays
            // empty, which ends the attempt and lets a later call read the file again.
            if (n > 0 && n < (4 << 20)) {
                text.resize(size_t(n));
                if (SDL_RWread(f, text.data(), 1, size_t(n)) != size_t(n)) text.clear();
            }
            SDL_RWclose(f);
            if (text.empty()) return;
        }
        t.nativeW = SvgAttr(text, "width");
        t.nativeH = SvgAttr(text, "height");
        t.slice = SvgAttr(text, "data-slice");
        if (!(t.nativeW > 0 && t.nativeH > 0)) {
            Log::Warning("sprite " + name + ": the SVG has no width and height");
            return;
        }
        float longer = std::max(t.nativeW, t.nativeH);
        // A 48 x 24 picture wanted at 100 pixels gets side 128 and so 128 x 64. With a slice it
        // gets side 48, its own size, since NineSlice stretches the middle and keeps the corners.
        int side = t.slice > 0 ? int(std::ceil(longer)) : RasterBucket(std::max(want, 8.f));
        int w = std::max(1, int(std::lround(t.nativeW / longer * float(side))));
        int h = std::max(1, int(std::lround(t.nativeH / longer * float(side))));
        // The stream reads straight from text without copying it, so the string must not change
        // until the surface has been made.
        SDL_RWops* mem = SDL_RWFromConstMem(text.data(), int(text.size()));
        SDL_Surface* s = mem ? IMG_LoadSizedSVG_RW(mem, w, h) : nullptr;
        if (mem) SDL_RWclose(mem);
        if (!s) {
            Log::Warning("sprite " + name + ": " + IMG_GetError());
            return;
        }
        if (gray && !(s = ToGray(s))) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (!tex) return;
        // The old texture goes only now that its replacement exists; a failed enlargement leaves
        // the smaller one in use.
        if (t.tex) SDL_DestroyTexture(t.tex);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        t.tex = tex;
        t.w = w;
        t.h = h;
        t.rasterSide = side;
        t.missing = false;
    }

    Tex* TextTexture(const render::TextPiece& p) {
        // Empty and all-space pieces have nothing to draw, so no texture or cache entry is made
        // for them. Callers take null to mean "skip this piece".
        if (p.utf8.empty() || p.utf8.find_first_not_of(' ') == std::string::npos) return nullptr;
        // Builds a key such as "0|24|1|Play" in a buffer kept between calls. The text comes last,
        // so a '|' inside it cannot be confused with a separator.
        key_.clear();
        char head[48];
        int n = std::snprintf(head, sizeof head, "%d|%d|%d|", p.face, p.px, p.style);
        key_.append(head, size_t(n));
        key_ += p.utf8;
        auto it = texts_.find(key_);
        if (it != texts_.end()) {
            it->second.lastUse = frame_;
            return it->second.tex ? &it->second : nullptr;
        }
        // Stored before rendering, so a piece whose font or surface fails keeps a null texture and
        // is not tried again while it stays in the cache.
        Tex& t = texts_[key_];
        t.lastUse = frame_;
        TTF_Font* f = render::Fonts::I().Get(p.face, p.px, p.style);
        if (!f) return nullptr;
        // Rendered in white so that one texture serves every colour: the real colour comes from
        // the vertices in Quad or GradientPiece.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        t.tex = SDL_CreateTextureFromSurface(r_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (!t.tex) return nullptr;
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        return &t;
    }

    // Draws v as a plain triangle list, three vertices each with no indices. mul is applied to
    // each vertex colour before it is reduced to bytes. v must not point into verts_, which is
    // refilled here.
    void Geometry(SDL_Texture* tex, const DrawVertex* v, uint32_t n, Color mul) {
        verts_.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            verts_[i].position = {v[i].pos.x, v[i].pos.y};
            verts_[i].tex_coord = {v[i].uv.x, v[i].uv.y};
            verts_[i].color = ToSdl(v[i].color * mul);
        }
        SDL_RenderGeometry(r_, tex, verts_.data(), int(n), nullptr, 0);
    }

    // Two triangles sharing the diagonal from tl to br. The corners are given one by one, so a
    // rotated or skewed box needs no special case.
    void Quad(SDL_Texture* tex, Vector2 tl, Vector2 tr, Vector2 br, Vector2 bl, Color c) {
        DrawVertex v[6] = {{tl, {0, 0}, c}, {tr, {1, 0}, c}, {br, {1, 1}, c},
                           {br, {1, 1}, c}, {bl, {0, 1}, c}, {tl, {0, 0}, c}};
        Geometry(tex, v, 6, Color::white());
    }

    // The longer side of the whole picture this mesh shows a part of, in target pixels.
    static float DrawnSide(const DrawVertex* v, uint32_t n, const DrawCmd& c) {
        if (c.label) return std::max(c.labelSize.x, c.labelSize.y);
        // Without a box size, the mesh's extent is divided by the share of the picture it shows:
        // 50 pixels across u 0 to 0.5 means a picture 100 wide. The 0.05 floor avoids dividing by
        // zero when the coordinates do not vary. Needs at least one vertex, which Mesh ensures.
        float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0, u0 = v[0].uv.x, u1 = u0, t0 = v[0].uv.y, t1 = t0;
        for (uint32_t i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].pos.x), x1 = std::max(x1, v[i].pos.x);
            y0 = std::min(y0, v[i].pos.y), y1 = std::max(y1, v[i].pos.y);
            u0 = std::min(u0, v[i].uv.x), u1 = std::max(u1, v[i].uv.x);
            t0 = std::min(t0, v[i].uv.y), t1 = std::max(t1, v[i].uv.y);
        }
        return std::max((x1 - x0) / std::max(u1 - u0, 0.05f), (y1 - y0) / std::max(t1 - t0, 0.05f));
    }

    void Mesh(const DrawList& list, const DrawCmd& c) {
        if (c.count == 0) return;
        const DrawVertex* v = list.vertices.data() + c.first;
        // White is the default for a solid mesh; a command with a sprite replaces it with the art
        // or the placeholder box.
        SDL_Texture* tex = White();
        Color mul = Color::white();
        bool placeholder = false;
        const Tex* art = nullptr;
        if (c.sprite) {
            Tex& t = Sprite(*c.sprite, c.gray, DrawnSide(v, c.count, c));
            art = &t;
            if (t.missing) {
                NotePlaceholder(*c.sprite);
                placeholder = true;
                tex = Rounded();
                mul = NameColor(*c.sprite);
                if (c.gray) mul = Gray(mul);
            } else {
                tex = t.tex;
            }
        } else if (c.gray) {
            // A grey solid: desaturate the vertex colours.
            static std::vector<DrawVertex> g;
            // Works on a copy because the list is const. The buffer is static to keep its capacity
            // from one call to the next.
            g.assign(v, v + c.count);
            for (auto& x : g) x.color = Gray(x.color);
            Geometry(tex, g.data(), c.count, mul);
            return;
        }
        if (!tex) return;
        // NineSlice builds its own vertices from the command's box, so the whole box takes the
        // colour of the first vertex. For art, the slice is turned into fractions of the native
        // size: 12 on a 48 x 24 frame cuts at u 0.25 and v 0.5.
        if (placeholder && c.label) NineSlice(tex, c, mul * v[0].color);
        else if (art && art->slice > 0 && c.label) NineSlice(tex, c, mul * v[0].color, art->slice, art->slice / art->nativeW, art->slice / art->nativeH);
        else Geometry(tex, v, c.count, mul);
        if (c.add.r > 0 || c.add.g > 0 || c.add.b > 0) {
            // The mesh is drawn a second time, adding light on top; keeping the vertices' alpha
            // makes a faded picture glow less. The blend mode belongs to the shared texture and
            // must be set back, or later commands using it would add as well.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
            static std::vector<DrawVertex> a;
            a.assign(v, v + c.count);
            for (auto& x : a) x.color = {c.add.r, c.add.g, c.add.b, x.color.a};
            Geometry(tex, a.data(), c.count, Color::white());
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        // Comes after the additive pass so the name is not brightened with the box.
        if (placeholder && c.label) Label(*c.sprite, c, mul * v[0].color);
    }

    // A whole placeholder keeps its rounded corners at their own size however it is stretched.
    // A stretchable frame of art keeps corners of `corner` pixels cut at uv fractions su, sv.
    void NineSlice(SDL_Texture* tex, const DrawCmd& c, Color col, float corner = 16, float su = 0.25f, float sv = 0.25f) {
        // ax runs along the box's width and ay along its height, both of length one, turned by the
        // angle in degrees. With y pointing down the screen, a positive angle turns clockwise.
        float a = c.labelAngle * kDeg2Rad;
        Vector2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
        float w = c.labelSize.x, h = c.labelSize.y;
        // Corners shrink to half the box at most, or the inner cuts would cross. In a 100 x 20
        // box, corners of 16 become 10, the row cuts are 0, 10, 10, 20 and the middle row
        // vanishes.
        float k = std::min({corner, w / 2, h / 2});
        su = std::clamp(su, 0.f, 0.5f), sv = std::clamp(sv, 0.f, 0.5f);
        const float xs[4] = {0, k, w - k, w}, ys[4] = {0, k, h - k, h};
        const float us[4] = {0, su, 1 - su, 1}, vs[4] = {0, sv, 1 - sv, 1};
        Vector2 o = c.labelCenter - ax * (w / 2) - ay * (h / 2);
        // Upright boxes snap their slice edges to whole pixels so neighbouring slices meet.
        bool upright = std::fabs(ax.y) < 1e-4f && ax.x > 0;
        // Nine cells of two triangles, three vertices each: 54.
        DrawVertex v[54];
        int n = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                auto at = [&](int x, int y) {
                    Vector2 p = o + ax * xs[x] + ay * ys[y];
                    if (upright) p = {std::round(p.x), std::round(p.y)};
                    return DrawVertex{p, {us[x], vs[y]}, col};
                };
                DrawVertex tl = at(i, j), tr = at(i + 1, j), br = at(i + 1, j + 1), bl = at(i, j + 1);
                v[n++] = tl, v[n++] = tr, v[n++] = br, v[n++] = br, v[n++] = bl, v[n++] = tl;
            }
        Geometry(tex, v, uint32_t(n), Color::white());
    }

    void Label(const std::string& name, const DrawCmd& c, Color under) {
        if (under.a <= 0.05f) return;
        auto it = labels_.find(name);
        if (it == labels_.end()) it = labels_.emplace(name, LabelOf(name)).first;
        const std::string& text = it->second;
        if (text.empty()) return;
        size_t chars = 0;
        // Counts every byte that is not a UTF-8 continuation byte, which gives the number of
        // characters.
        for (unsigned char ch : text) chars += (ch & 0xc0) != 0x80;
        // The font size is limited by height and by the width per character. A 100 x 60 box with 8
        // characters gets min(20.4, 20) = 20. Names under 3 characters count as 3; sizes over 30
        // are cut, and under 8 no label is drawn.
        float px = std::min(c.labelSize.y * 0.34f, c.labelSize.x * 1.6f / float(std::max<size_t>(chars, 3)));
        px = std::min(px, 30.f);
        if (px < 8) return;
        render::TextPiece p;
        p.utf8 = text;
        // DejaVu for Latin and Cyrillic names, WenQuanYi once a name holds Chinese.
        p.face = 0;
        for (unsigned char ch : text)
            if (ch >= 0xe0) p.face = 2;
        p.px = int(px);
        Tex* t = TextTexture(p);
        if (!t) return;
        float lum = 0.3f * under.r + 0.59f * under.g + 0.11f * under.b;
        // Dark ink on light boxes, white on the rest, with the box's own alpha so that both fade
        // together.
        Color ink = lum > 0.6f ? Color{0.08f, 0.08f, 0.1f, under.a} : Color{1, 1, 1, under.a};
        float a = c.labelAngle * kDeg2Rad;
        Vector2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
        float w = float(t->w), h = float(t->h);
        // The size above was only an estimate from the character count; a label that turns out
        // wider is scaled down to 95% of the box, keeping its proportions.
        if (w > c.labelSize.x * 0.95f) {
            float k = c.labelSize.x * 0.95f / w;
            w *= k, h *= k;
        }
        Vector2 o = c.labelCenter - ax * (w / 2) - ay * (h / 2);
        Quad(t->tex, o, o + ax * w, o + ax * w + ay * h, o + ay * h, ink);
    }

    // Each inked glyph's box in the piece's texture, and the columns it owns: boundaries
    // halfway between neighbours, so every pixel is drawn once.
    static void FindGlyphs(Tex& t, const render::TextPiece& p) {
        // Set before the font is looked up, so a piece without a font is not searched again; it
        // then has no glyphs and GradientPiece draws nothing.
        t.glyphsFound = true;
        t.glyphs.clear();
        TTF_Font* f = render::Fonts::I().Get(p.face, p.px, p.style);
        if (!f) return;
        const float ascent = float(TTF_FontAscent(f));
        std::string prefix;
        for (size_t i = 0; i < p.utf8.size();) {
            const size_t start = i;
            const uint32_t cp = NextCodePoint(p.utf8, i);
            int pen = 0, minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            prefix.assign(p.utf8, 0, start);
            // The pen position is the measured width of everything before the glyph, so kerning is
            // included, which a sum of advances would miss.
            if (!prefix.empty()) TTF_SizeUTF8(f, prefix.c_str(), &pen, nullptr);
            // A space has an empty box and gets no entry; its columns fall to the neighbouring
            // glyphs.
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0 || maxx <= minx || maxy <= miny) continue;
            // Font metrics count up from the baseline, texture rows count down from the top. With
            // an ascent of 20, maxy 15 and miny -4 become rows 5 to 24.
            Tex::Glyph g{0, 0, float(pen + minx), float(pen + maxx), ascent - float(maxy), ascent - float(miny)};
            t.glyphs.push_back(g);
        }
        for (size_t k = 0; k < t.glyphs.size(); ++k) {
            Tex::Glyph& g = t.glyphs[k];
            // Ink ending at column 10 and the next starting at 14 meet at 12. The first glyph
            // starts at 0 and the last ends at the texture's width, so the outer margins are
            // covered too.
            g.x0 = k == 0 ? 0 : (t.glyphs[k - 1].inkX1 + g.inkX0) / 2;
            g.x1 = k + 1 == t.glyphs.size() ? float(t.w) : (g.inkX1 + t.glyphs[k + 1].inkX0) / 2;
            // Strongly overlapping boxes could put the end before the start; such a glyph gets no
            // columns instead of negative ones.
            if (g.x1 < g.x0) g.x1 = g.x0;
        }
    }

    // A piece drawn glyph by glyph, each cut into the gradient's bands; outside a glyph's box
    // the nearer edge colour holds. own: the piece's colour (multiplied in or not), fade: its
    // tints and fades alone.
    void GradientPiece(Tex& tx, const render::TextPiece& p, const GlyphGradient& g, Vector2 o, Vector2 ux, Vector2 uy,
                       Color own, Color fade) {
        if (!tx.glyphsFound) FindGlyphs(tx, p);
        const float tw = float(tx.w), th = float(tx.h);
        gradVerts_.clear();
        auto colourOf = [&](int k) { return g.multiply ? g.edges[size_t(k)].color * own : g.edges[size_t(k)].color * fade; };
        for (const Tex::Glyph& gl : tx.glyphs) {
            // Along the gradient: the cut positions (texture pixels) and their colours.
            const float lo = g.vertical ? 0 : gl.x0, hi = g.vertical ? th : gl.x1;
            const float in0 = g.vertical ? gl.inkY0 : gl.inkX0, in1 = g.vertical ? gl.inkY1 : gl.inkX1;
            // Room for every edge plus the two ends of the glyph's range. g.count must therefore
            // lie between 1 and kMaxEdges, since the first and last edge are also read for those
            // ends.
            float at[GlyphGradient::kMaxEdges + 2];
            Color col[GlyphGradient::kMaxEdges + 2];
            int n = 0;
            at[n] = lo, col[n++] = colourOf(0);
            // Edge positions are fractions of the glyph's ink, not of the texture: with ink from 5
            // to 25, an edge at 0.5 cuts at 15. The clamp keeps cuts inside the columns this glyph
            // owns.
            for (int k = 0; k < g.count; ++k) at[n] = std::clamp(in0 + (in1 - in0) * g.edges[size_t(k)].at, lo, hi), col[n++] = colourOf(k);
            at[n] = hi, col[n++] = colourOf(g.count - 1);
            // Across: the glyph's columns, or the text's full height.
            const float c0 = g.vertical ? gl.x0 : 0, c1 = g.vertical ? gl.x1 : th;
            auto vert = [&](float along, float across, Color c) {
                const float x = g.vertical ? across : along, y = g.vertical ? along : across;
                return DrawVertex{o + ux * x + uy * y, {x / tw, y / th}, c};
            };
            for (int k = 0; k + 1 < n; ++k) {
                // Edges are expected in rising order. Two at the same place form a band of no
                // width, which is skipped, and the colour changes there in a hard step.
                if (at[k + 1] <= at[k]) continue;
                DrawVertex a = vert(at[k], c0, col[k]), b = vert(at[k], c1, col[k]);
                DrawVertex c = vert(at[k + 1], c1, col[k + 1]), d = vert(at[k + 1], c0, col[k + 1]);
                gradVerts_.insert(gradVerts_.end(), {a, b, c, a, c, d});
            }
        }
        // The bands of all glyphs in the piece go out in one draw call.
        if (!gradVerts_.empty()) Geometry(tx.tex, gradVerts_.data(), uint32_t(gradVerts_.size()), Color::white());
    }

    void DrawText(const TextDraw& td) {
        if (!td.text) return;
        const Text& t = *td.text;
        // The length of ux is the number of target pixels per text unit. Layout works in pixels at
        // L.scale and inv brings its measures back to text units: at scale 2, a texture 80 wide
        // covers 40 units.
        float scaleHint = td.ux.magnitude();
        const render::TextLayout& L = render::LayoutText(t, td.size.x, td.size.y, scaleHint, frame_);
        if (L.lines.empty()) return;
        float inv = 1 / L.scale;
        // The height left over is shared out by the alignment factor: 100 units with 40 of text
        // leave 60, so a factor of 0.5 starts the first line at 30. AnchorX does the same for each
        // line's width.
        float y0 = (td.size.y - L.height * inv) * AnchorYFromTop(t.alignment);
        float ax = AnchorX(t.alignment);
        // Draws the whole text once, shifted by off. With an effect colour it draws the flat copy
        // behind the text, otherwise the text itself.
        auto pass = [&](Vector2 off, const Color* effect) {
            float top = y0 + off.y;
            for (const auto& line : L.lines) {
                float x0 = (td.size.x - line.width * inv) * ax + off.x;
                for (const auto& p : line.pieces) {
                    Tex* tx = TextTexture(p);
                    if (!tx) continue;
                    float lx = x0 + p.x * inv, ly = top + p.y * inv, w = float(tx->w) * inv, h = float(tx->h) * inv;
                    Vector2 o = td.origin + td.ux * lx + td.uy * ly;
                    Vector2 ex = td.ux * w, ey = td.uy * h;
                    // An effect's colour overrides all others; next comes a piece's own colour
                    // with td.mul, then the text's colour. Effect copies still take on a coloured
                    // piece's alpha, so the shadow of faded letters fades too.
                    Color col = effect ? *effect : p.hasColor ? p.color * td.mul : td.color;
                    if (effect && p.hasColor) col.a *= p.color.a;
                    if (!effect && td.gradient) GradientPiece(*tx, p, *td.gradient, o, td.ux * inv, td.uy * inv, col, td.mul);
                    else Quad(tx->tex, o, o + ex, o + ex + ey, o + ey, col);
                }
                top += line.height * inv;
            }
        };
        if (td.effect) {
            // The effect's y is negated because line positions grow downwards, so a positive
            // distance moves the copy up.
            Vector2 d{td.effectDistance.x, -td.effectDistance.y};
            if (td.effect == 2) {
                const Vector2 offs[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
                for (auto& o : offs) pass(o, &td.effectColor);
            } else {
                pass(d, &td.effectColor);
            }
        }
        // Drawn last so that it covers the effect copies.
        pass({0, 0}, nullptr);
    }

    // Texts and art not drawn lately go once the caches grow.
    void Trim() {
        // Only text textures are dropped here, and only above 768 of them; pictures stay until the
        // art changes. Entries used in this frame or the one before survive: at frame 10, those
        // last used at 8 or earlier go. Run calls this after the last command, when no pointer
        // from TextTexture is still in use.
        if (texts_.size() > 768) {
            for (auto it = texts_.begin(); it != texts_.end();) {
                if (it->second.lastUse + 1 < frame_) {
                    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                    it = texts_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        render::TrimLayouts(frame_);
    }

    SDL_Renderer* r_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* rounded_ = nullptr;
    std::unordered_map<std::string, Tex> sprites_, gray_, texts_;
    std::unordered_map<std::string, std::string> labels_;
    std::unordered_map<std::string, std::string> svgText_;
    std::vector<SDL_Vertex> verts_;
    std::vector<DrawVertex> gradVerts_;  // kept between frames: no allocation once grown
    std::string key_;
    uint64_t frame_ = 0;
    // Starts at the current generation, so the first Run does not throw away pictures that
    // ArtLoads has already loaded.
    int assets_ = Assets::generation();
};

// The state shared by all renderers: their contexts, the reused draw list, the frame counter and
// the capture target.
struct Backend {
    std::unordered_map<SDL_Renderer*, std::unique_ptr<Context>> contexts;
    DrawList list;
    uint64_t frame = 0;
    SDL_Surface* captureSurface = nullptr;
    SDL_Renderer* captureRenderer = nullptr;
    bool imageInit = false;
    ~Backend() {
        // At exit a window's renderer may already be gone with its textures: only the
        // capture target, which is ours, is taken down.
        for (auto& [r, ctx] : contexts)
            if (r != captureRenderer) (void)ctx.release();
        // Order matters: the capture context's textures go first, then their renderer, then the
        // surface that renderer draws into.
        contexts.clear();
        if (captureRenderer) SDL_DestroyRenderer(captureRenderer);
        if (captureSurface) SDL_FreeSurface(captureSurface);
    }
};
Backend& B() {
    static Backend b;
    return b;
}

// The headless target: a software renderer over a 720 x 1280 surface, made once.
SDL_Renderer* CaptureTarget() {
    auto& b = B();
    if (b.captureRenderer) return b.captureRenderer;
    b.captureSurface = SDL_CreateRGBSurfaceWithFormat(0, SceneRenderer::kWidth, SceneRenderer::kHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!b.captureSurface) {
        Log::Error(std::string("capture: ") + SDL_GetError());
        return nullptr;
    }
    b.captureRenderer = SDL_CreateSoftwareRenderer(b.captureSurface);
    if (!b.captureRenderer) {
        Log::Error(std::string("capture: no software renderer: ") + SDL_GetError());
        // Both pointers end up null after a failure, so the next call starts over instead of using
        // half a target.
        SDL_FreeSurface(b.captureSurface);
        b.captureSurface = nullptr;
    }
    return b.captureRenderer;
}

bool RenderCapture() {
    SDL_Renderer* r = CaptureTarget();
    if (!r) return false;
    SceneRenderer::Draw(r);
    // SDL may queue drawing commands; presenting makes it carry them out, so the surface holds the
    // finished frame before a caller reads it.
    SDL_RenderPresent(r);
    return true;
}
}  // namespace

void SceneRenderer::Draw(SDL_Renderer* r) {
    if (!r) return;
    auto& b = B();
    // Done before the first Context draws, because SDL reads the scale hint when a texture is
    // created and not when it is drawn.
    if (!b.imageInit) {
        b.imageInit = true;
        IMG_Init(IMG_INIT_PNG);  // SVG needs no initialisation
        // Smooth scaling where the renderer offers it (a window smaller than the design).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    }
    auto& ctx = b.contexts[r];
    if (!ctx) ctx = std::make_unique<Context>(r);
    BuildFrame(b.list);
    // One counter runs across all renderers, so a capture between two window frames also moves it
    // on. The first frame is 1.
    ctx->Run(b.list, ++b.frame);
}

namespace {
// The PNG is made in memory and written with every step checked: SDL's file writer drops
// the errors of its last buffered write and of closing (a full disk reads as success).
size_t AppendToVector(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    // SDL's write callback: data1 carries the caller's vector. Returning n reports every item as
    // written.
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + size * n);
    return n;
}
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        err = std::strerror(errno);
        return false;
    }
    // Each step runs even when an earlier one failed, so the file is closed in every case, and err
    // keeps the first error. A write that fits the buffer can still fail at the flush, which is
    // why success is not decided here.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    if (!ok) err = std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        err = std::strerror(errno);
        ok = false;
    }
    return ok;
}
}  // namespace

bool SceneRenderer::CapturePng(const std::string& path) {
    if (!RenderCapture()) return false;
    std::vector<uint8_t> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        Log::Error(std::string("capture: ") + SDL_GetError());
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = AppendToVector;
    rw->hidden.unknown.data1 = &png;
    // The 0 leaves the stream open for the caller. It has a write callback but no close of its
    // own, so it is released with SDL_FreeRW and not SDL_RWclose. png must outlive the call.
    int rc = IMG_SavePNG_RW(B().captureSurface, rw, 0);
    SDL_FreeRW(rw);
    if (rc != 0 || png.empty()) {
        Log::Error("capture: cannot encode " + path + ": " + IMG_GetError());
        return false;
    }
    std::string err;
    if (!WriteWhole(path, png, err)) {
        Log::Error("capture: cannot write " + path + ": " + err);
        return false;
    }
    return true;
}

bool SceneRenderer::CaptureRgba(std::vector<uint8_t>& rgba) {
    if (!RenderCapture()) return false;
    // RGBA32 means the bytes lie as R, G, B, A on any byte order, whereas ARGB8888 depends on the
    // machine's. On failure rgba is left as it was.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(B().captureSurface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) {
        Log::Error(std::string("capture: ") + SDL_GetError());
        return false;
    }
    rgba.resize(size_t(kWidth) * kHeight * 4);
    SDL_LockSurface(c);
    // Copied row by row because a surface row may be padded; the result is packed, 720 * 1280 * 4
    // = 3,686,400 bytes.
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(rgba.data() + size_t(y) * kWidth * 4, static_cast<uint8_t*>(c->pixels) + y * c->pitch, size_t(kWidth) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

// To be called before the renderer is destroyed, since erasing the context destroys textures made
// with it. An unknown renderer is ignored, and a later Draw with r builds a new context.
void SceneRenderer::ReleaseRenderer(SDL_Renderer* r) { B().contexts.erase(r); }

// Returns the live list, not a copy: it grows with later draws and is emptied by
// ClearPlaceholders.
const std::vector<std::string>& SceneRenderer::PlaceholdersDrawn() { return Placeholders().names; }

void SceneRenderer::ClearPlaceholders() {
    Placeholders().names.clear();
    // Without clearing seen as well, names noted before would never be listed again.
    Placeholders().seen.clear();
}

// Loads the picture through the capture target's cache without drawing or noting a placeholder, so
// it works without a window. px picks the raster size of an SVG and plays no part for a bitmap.
bool SceneRenderer::ArtLoads(const std::string& name, float px) {
    SDL_Renderer* r = CaptureTarget();
    if (!r) return false;
    auto& ctx = B().contexts[r];
    if (!ctx) ctx = std::make_unique<Context>(r);
    return !ctx->Sprite(name, false, px).missing;
}

}  // namespace qv

/*
 * Turns a text component into positioned lines of styled pieces, choosing a font face for each
 * character. LayoutText quantises the scale, looks in a cache, and on a miss calls Build, which
 * parses the rich-text runs, gathers characters into words and words into lines, and measures them
 * through the Fonts singleton. MeasureText runs the same Build uncached at the text's own size and
 * is installed as the interface's measurer during static initialisation. The caches and scratch
 * buffers are unlocked statics, so calls must come from one thread at a time. TrimLayouts ages the
 * cache by the frame number given to LayoutText.
 */
#include "platform/render/text_engine.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace qv::render {
namespace {
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Indices into faces_, so they must match the order in which the Fonts constructor pushes its
// entries; faces found by name are appended after them.
enum : int { kFaceDejaVu = 0, kFaceDejaVuBold = 1, kFaceWqy = 2 };

// Decodes one UTF-8 character at i and moves i past it; i must be below s.size(). For E4 BD A0 the
// lead byte gives 4, then 0x13D, then 0x4F60. A stray byte or a sequence cut off by the end of the
// string counts as one character with the byte's own value, so i always advances and callers'
// loops end.
uint32_t NextCp(const std::string& s, size_t& i) {
    unsigned char c = (unsigned char)s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + size_t(len) > s.size()) len = 1;
    uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
    for (int k = 1; k < len; ++k) cp = cp << 6 | ((unsigned char)s[i + size_t(k)] & 0x3f);
    i += size_t(len);
    return cp;
}
// Characters a line may break before and after (ideographs, kana, full-width forms).
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
           (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x2fa1f);
}
std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

// Finished layouts by key. References to map values survive later insertions, which lets
// LayoutText hand them out; key is a scratch string that keeps its storage between lookups.
struct LayoutCache {
    std::unordered_map<std::string, TextLayout> map;
    std::string key;
};
LayoutCache& LC() {
    static LayoutCache c;
    return c;
}

// A null font or empty string measures 0, so layout still completes when a face cannot be opened.
int Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

// Builds lines from runs. boxW <= 0: no wrapping.
void Build(const Text& t, int basePx, float boxW, TextLayout& out) {
    Fonts& fonts = Fonts::I();
    out.lines.clear();
    out.width = out.height = 0;
    static std::vector<TextRun> runs;
    ParseRichText(t.text, t.supportRichText, runs);
    bool baseBold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
    bool baseItalic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
    int primary = fonts.FaceForName(t.font);
    // Sizes set inside the rich text grow with the base size: fontSize 20 laid out at 30 pixels
    // gives k = 1.5, so a run of size 40 becomes 60 pixels.
    float k = t.fontSize > 0 ? float(basePx) / float(t.fontSize) : 1;

    TextLine line;
    float x = 0;
    std::vector<TextPiece> word;
    auto pieceWidth = [&](const TextPiece& p) { return float(Measure(fonts.Get(p.face, p.px, p.style), p.utf8)); };
    // Joins neighbours with the same face, size, style and colour, so they are measured, and
    // kerned, as one string.
    auto append = [&](std::vector<TextPiece>& dst, const TextPiece& p) {
        if (!dst.empty()) {
            TextPiece& l = dst.back();
            if (l.face == p.face && l.px == p.px && l.style == p.style && l.hasColor == p.hasColor && l.color == p.color) {
                l.utf8 += p.utf8;
                return;
            }
        }
        dst.push_back(p);
    };
    auto endLine = [&] {
        // Final widths and positions with whole pieces (kerning inside a piece).
        float px = 0, trailing = 0;
        for (auto& p : line.pieces) {
            p.x = px;
            p.w = pieceWidth(p);
            px += p.w;
        }
        // Trailing spaces count in the piece's own width but not in the line's, so they don't
        // affect the reported text width.
        if (!line.pieces.empty()) {
            const TextPiece& last = line.pieces.back();
            size_t end = last.utf8.find_last_not_of(' ');
            std::string trimmed = end == std::string::npos ? std::string() : last.utf8.substr(0, end + 1);
            trailing = last.w - float(Measure(fonts.Get(last.face, last.px, last.style), trimmed));
        }
        line.width = std::max(0.f, px - trailing);
        int skip = 0, ascent = 0;
        for (auto& p : line.pieces)
            if (TTF_Font* f = fonts.Get(p.face, p.px, p.style)) {
                skip = std::max(skip, TTF_FontLineSkip(f));
                ascent = std::max(ascent, TTF_FontAscent(f));
            }
        // An empty line has no piece to take a height from, so it uses the line skip of the
        // primary face at the base size.
        if (line.pieces.empty())
            if (TTF_Font* f = fonts.Get(primary, basePx, 0)) skip = TTF_FontLineSkip(f);
        for (auto& p : line.pieces)
            if (TTF_Font* f = fonts.Get(p.face, p.px, p.style)) {
                // Shifts smaller pieces down to a common baseline: with ascents of 30 and 20 on
                // one line, the second piece gets y = 10.
                p.y = float(ascent - TTF_FontAscent(f));
                p.h = float(TTF_FontHeight(f));
            }
        line.height = float(skip) * t.lineSpacing;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        line = TextLine{};
        x = 0;
    };
    auto commitWord = [&] {
        if (word.empty()) return;
        float w = 0, trailing = 0;
        for (auto& p : word) w += pieceWidth(p);
        {
            const TextPiece& last = word.back();
            size_t end = last.utf8.find_last_not_of(' ');
            std::string trimmed = end == std::string::npos ? std::string() : last.utf8.substr(0, end + 1);
            trailing = pieceWidth(last) - float(Measure(fonts.Get(last.face, last.px, last.style), trimmed));
        }
        // Trailing spaces may hang past the edge: at x = 60 in a box of 100, a word 45 wide
        // including a 5 wide space still fits. The x > 0 test stops a word at the start of a line
        // from leaving an empty line above it.
        if (boxW > 0 && x > 0 && x + w - trailing > boxW) endLine();
        if (boxW > 0 && w - trailing > boxW) {
            // A word wider than the box breaks between characters.
            for (auto& p : word) {
                size_t i = 0;
                while (i < p.utf8.size()) {
                    size_t st = i;
                    NextCp(p.utf8, i);
                    TextPiece one = p;
                    one.utf8 = p.utf8.substr(st, i - st);
                    float cw = pieceWidth(one);
                    // A character wider than the whole box is still placed when the line is empty,
                    // and a space never starts a new line here.
                    if (x > 0 && x + cw > boxW && one.utf8 != " ") endLine();
                    append(line.pieces, one);
                    x += cw;
                }
            }
        } else {
            for (auto& p : word) append(line.pieces, p);
            x += w;
        }
        word.clear();
    };

    for (const TextRun& r : runs) {
        int px = std::max(1, int(std::lround((r.size > 0 ? float(r.size) : float(t.fontSize)) * k)));
        bool bold = baseBold || r.bold, italic = baseItalic || r.italic;
        size_t i = 0;
        while (i < r.text.size()) {
            size_t st = i;
            uint32_t cp = NextCp(r.text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                commitWord();
                endLine();
                continue;
            }
            bool cjk = IsCjk(cp);
            // Closes the word before an ideograph; the commit after it closes the ideograph
            // itself, so each one is a word of its own and lines may break on either side. Changes
            // of colour or style inside a word add pieces without allowing a break.
            if (cjk) commitWord();
            int face = fonts.FaceFor(primary, cp);
            int style = (italic ? TTF_STYLE_ITALIC : 0);
            // DejaVu Sans has a separate bold file; the other faces get their bold from the font
            // library's style flag.
            if (bold) {
                if (face == kFaceDejaVu) face = kFaceDejaVuBold;
                else style |= TTF_STYLE_BOLD;
            }
            TextPiece p;
            p.utf8 = r.text.substr(st, i - st);
            // A tab becomes four spaces, which the trailing-space trimming then treats like typed
            // ones.
            if (cp == '\t') p.utf8 = "    ";
            p.face = face;
            p.px = px;
            p.style = style;
            p.hasColor = r.hasColor;
            p.color = r.color;
            append(word, p);
            if (cp == ' ' || cp == '\t' || cjk) commitWord();
        }
    }
    commitWord();
    // Empty text still yields one line, and text ending in a newline gets a final empty line:
    // "a\n" makes two.
    if (!line.pieces.empty() || out.lines.empty() || !t.text.empty()) endLine();
    for (auto& l : out.lines) out.height += l.height;
}

// With wrapping on, only the height is tested, since Build has already broken the lines to the box
// width. The half pixel absorbs rounding.
bool Fits(const TextLayout& l, float boxW, float boxH, bool wrap) {
    return l.height <= boxH + 0.5f && (wrap || l.width <= boxW + 0.5f);
}
}  // namespace

Fonts& Fonts::I() {
    static Fonts f;
    return f;
}

// If the font library fails to start, ok_ is not set here and faces_ stays empty; Get then returns
// null and MeasureText falls back to an estimate.
Fonts::Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("text: font engine failed: ") + TTF_GetError());
        return;
    }
    ok_ = true;
    faces_.push_back({kDejaVu, "dejavusans"});
    faces_.push_back({kDejaVuBold, "dejavusans-bold"});
    faces_.push_back({kWqy, "wqy-microhei"});
}

Fonts::~Fonts() {
    for (auto& [k, f] : open_) TTF_CloseFont(f);
}

// Maps a font name to a face index and remembers the answer, including the DejaVu fallback for a
// name without a file, so the disk is probed once per name.
int Fonts::FaceForName(const std::string& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    std::string l = Lower(name);
    int face = kFaceDejaVu;
    if (l.find("wqy") != std::string::npos || l.find("hei") != std::string::npos || l.find("cjk") != std::string::npos ||
        l.find("zh") != std::string::npos || l.find("chinese") != std::string::npos) {
        face = kFaceWqy;
    } else if (!l.empty() && l.find("dejavu") == std::string::npos && l != "arial") {
        // A font shipped with the art.
        std::string path = Assets::FontPath(name);
        SDL_RWops* probe = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
        if (probe) {
            SDL_RWclose(probe);
            faces_.push_back({path, l});
            face = int(faces_.size()) - 1;
        }
    }
    byName_[name] = face;
    return face;
}

// Opens a face once per size and style and keeps it until Fonts is destroyed; callers must not
// close the result. Sizes are clamped to 1..512, and null means the face is unavailable.
TTF_Font* Fonts::Get(int face, int px, int style) {
    if (!ok_ || face < 0 || face >= int(faces_.size()) || faces_[size_t(face)].bad) return nullptr;
    px = std::clamp(px, 1, 512);
    // Style fills the low 8 bits, size starts at bit 8 and face at bit 40, so the fields cannot
    // overlap.
    uint64_t key = uint64_t(face) << 40 | uint64_t(px) << 8 | uint64_t(style & 0xff);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(faces_[size_t(face)].path.c_str(), px, 0);
    if (!f) {
        Log::Error("text: cannot open font " + faces_[size_t(face)].path + ": " + TTF_GetError());
        // Every later request for this face, at any size, returns null without another attempt or
        // log line.
        faces_[size_t(face)].bad = true;
        return nullptr;
    }
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_[key] = f;
    return f;
}

// Glyph coverage does not depend on size, so one 16 pixel instance answers for all sizes; negative
// answers are cached too.
bool Fonts::Provides(int face, uint32_t cp) {
    uint64_t key = uint64_t(face) << 32 | cp;
    auto it = provides_.find(key);
    if (it != provides_.end()) return it->second;
    TTF_Font* f = Get(face, 16, 0);
    bool has = f && TTF_GlyphIsProvided32(f, cp) != 0;
    provides_[key] = has;
    return has;
}

// Tries the primary face, then DejaVu, then WenQuanYi, and returns the primary when none has the
// glyph. ASCII skips the glyph lookup and only needs the primary face to open.
int Fonts::FaceFor(int primary, uint32_t cp) {
    if (cp < 0x80 && primary != kFaceWqy) return Get(primary, 16, 0) ? primary : kFaceWqy;
    if (Provides(primary, cp)) return primary;
    if (primary != kFaceDejaVu && Provides(kFaceDejaVu, cp)) return kFaceDejaVu;
    if (primary != kFaceWqy && Provides(kFaceWqy, cp)) return kFaceWqy;
    return primary;
}

// Sizes in the result are in scaled pixels; divide by its scale to return to the text's units. The
// reference stays valid until TrimLayouts drops the entry.
const TextLayout& LayoutText(const Text& t, float boxW, float boxH, float scaleHint, uint64_t frame) {
    auto& c = LC();
    bool wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Whole-pixel steps of a quarter keep scaled texts crisp without a new layout per frame.
    float scale = std::max(0.25f, std::round(scaleHint * 4) / 4);
    // Whatever changes the layout must be part of this key, or a stale layout would be returned.
    // The text is appended outside the fixed buffer, so its length is not limited by it.
    std::string& key = c.key;
    key.assign(t.text);
    char buf[160];
    int n = std::snprintf(buf, sizeof buf, "\x1f%s\x1f%d %d %d %.3f %d %d %d %d %d %.1f %.1f %.2f", t.font.c_str(),
                          t.fontSize, int(t.fontStyle), t.supportRichText, t.lineSpacing, wrap,
                          t.verticalOverflow == VerticalWrapMode::Truncate, t.resizeTextForBestFit,
                          t.resizeTextMinSize, t.resizeTextMaxSize, boxW, boxH, scale);
    key.append(buf, size_t(std::max(0, std::min(n, int(sizeof buf) - 1))));
    auto it = c.map.find(key);
    if (it != c.map.end()) {
        it->second.lastUse = frame;
        return it->second;
    }
    TextLayout& l = c.map[key];
    l.lastUse = frame;
    int size = t.fontSize;
    if (t.resizeTextForBestFit && boxH > 0) {
        // The largest size in range that fits the box.
        int lo = std::max(1, t.resizeTextMinSize), hi = std::max(lo, t.resizeTextMaxSize);
        int best = lo;
        // Binary search over sizes: for 10 to 40 it tries 25 first, then 33 if that fits or 17 if
        // not. If nothing fits, the minimum is used.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Build(t, std::max(1, int(std::lround(mid * scale))), wrap ? boxW * scale : 0, l);
            if (Fits(l, boxW * scale, boxH * scale, wrap)) best = mid, lo = mid + 1;
            else hi = mid - 1;
        }
        size = best;
    }
    // Needed even after the search, because each probe overwrites l and the last one may have been
    // a size that did not fit.
    Build(t, std::max(1, int(std::lround(float(size) * scale))), wrap ? boxW * scale : 0, l);
    l.scale = scale;
    // Lines past the bottom are cut, but the first line always shows.
    if (t.verticalOverflow == VerticalWrapMode::Truncate && boxH > 0) {
        // With a box height of 50 at scale 1 and lines of 20, two lines stay and the third,
        // reaching 60, is cut. Height and width are then recomputed from the lines left.
        float limit = boxH * l.scale + 0.5f, h = 0;
        size_t keep = 0;
        for (; keep < l.lines.size(); ++keep) {
            if (keep > 0 && h + l.lines[keep].height > limit) break;
            h += l.lines[keep].height;
        }
        l.lines.resize(std::max<size_t>(1, keep));
        l.height = 0;
        l.width = 0;
        for (auto& ln : l.lines) l.height += ln.height, l.width = std::max(l.width, ln.width);
    }
    return l;
}

// Does nothing below 1024 entries. Above that it keeps layouts used in this frame or the one
// before: at frame 10, last use 9 stays and 8 goes.
void TrimLayouts(uint64_t frame) {
    auto& c = LC();
    if (c.map.size() < 1024) return;
    for (auto it = c.map.begin(); it != c.map.end();)
        if (it->second.lastUse + 1 < frame) it = c.map.erase(it);
        else ++it;
}

// Works at scale 1 and ignores best fit and truncation; a maxWidth of zero or less means no
// wrapping.
Vector2 MeasureText(const Text& t, float maxWidth) {
    if (!Fonts::I().ok()) return Text::EstimateSize(t, maxWidth);
    static TextLayout l;
    Build(t, std::max(1, t.fontSize), maxWidth, l);
    return {l.width, l.height};
}

namespace {
// The interface measures texts with the real fonts once this backend is linked in.
const bool kMeasurerInstalled = (Text::SetMeasurer(&MeasureText), true);
}  // namespace

}  // namespace qv::render

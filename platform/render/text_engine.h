#pragma once
// Internal to the renderer: fonts through SDL_ttf, text layout (markup runs, wrapping, line
// breaks, alignment, best fit, a fallback font for characters the chosen one lacks) and a
// cache of laid-out texts. Knows nothing of any SDL_Renderer; textures live in the draw code.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace qv {
class Text;
namespace render {

// One piece of a line in one font and look.
struct TextPiece {
    std::string utf8;
    int face = 0;
    int px = 0;
    int style = 0;  // TTF style bits
    bool hasColor = false;
    Color color;
    float x = 0;    // from the line's start, layout pixels
    float y = 0;    // from the line's top
    float w = 0, h = 0;
};
struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;   // without trailing spaces
    float height = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0;  // layout pixels
    float scale = 1;              // layout pixels per text unit
    uint64_t lastUse = 0;
};

class Fonts {
public:
    static Fonts& I();
    // The primary face of a font name (see text.h).
    int FaceForName(const std::string& name);
    // The face to draw a code point with, starting from primary.
    int FaceFor(int primary, uint32_t cp);
    TTF_Font* Get(int face, int px, int style);
    bool ok() const { return ok_; }
    ~Fonts();

private:
    Fonts();
    bool Provides(int face, uint32_t cp);
    struct Face {
        std::string path;
        std::string name;
        bool bad = false;
    };
    std::vector<Face> faces_;
    std::unordered_map<uint64_t, TTF_Font*> open_;
    std::unordered_map<uint64_t, bool> provides_;
    std::unordered_map<std::string, int> byName_;
    bool ok_ = false;
};

// Lays a text out at its size times scaleHint (rounded to whole pixels) within a box of
// the text's units; kept for later frames.
const TextLayout& LayoutText(const Text& t, float boxW, float boxH, float scaleHint, uint64_t frame);
// The unwrapped (maxWidth <= 0) or wrapped size of a text in its own units.
Vector2 MeasureText(const Text& t, float maxWidth);
// Forgets layouts unused since before frame (called as the cache grows).
void TrimLayouts(uint64_t frame);

}  // namespace render
}  // namespace qv

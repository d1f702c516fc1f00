#pragma once
// A sprite is named art: assets/sprites/<name>.png when that file exists (painted art), else
// assets/sprites/<name>.svg (drawn art, rasterised at the size it is drawn), otherwise the
// renderer draws a generated placeholder for the name. The empty name is "no sprite".
#include <string>

#include "platform/engine/math.h"

namespace qv {

struct Sprite {
    std::string name;

    Sprite() = default;
    Sprite(std::string n) : name(std::move(n)) {}
    Sprite(const char* n) : name(n ? n : "") {}
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;

    static constexpr float pixelsPerUnit = 100;
    // Pixel size of the art (the PNG header, else the SVG's width and height), or 100 x 100
    // for a placeholder.
    Vector2 nativeSize() const;
    // Size in world units at pixelsPerUnit.
    Vector2 boundsSize() const { return nativeSize() / pixelsPerUnit; }
};

// Where art is looked up. Default: $QUORVEL_ASSETS_DIR, else the repository's assets/ folder.
class Assets {
public:
    // An empty dir goes back to the default.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    // Full path of a sprite's PNG, or empty when the name is unsafe (absolute, "..", backslash).
    static std::string SpritePath(const std::string& name);
    // The same for a sprite drawn as vectors (<name>.svg).
    static std::string SpriteSvgPath(const std::string& name);
    static std::string FontPath(const std::string& name);
    static bool SafeName(const std::string& name);
    // Forgets cached sizes and loaded art (after art changed on disk, or between tests).
    static void ClearCache();
    // Changes whenever the root or the cache is reset; drawing caches follow it.
    static int generation();
};

}  // namespace qv

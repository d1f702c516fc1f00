/*
 * Finds art files under a root folder and answers how large a sprite's art is. A size lookup
 * checks the name, builds the path, reads the start of the file and remembers the answer by name.
 * The root is worked out on first use. Resetting the root or the cache empties the remembered
 * sizes and raises a generation number, by which holders of loaded art can tell that theirs is
 * stale.
 */
#include "platform/ui/sprite.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "platform/engine/log.h"

#ifndef QV_ASSETS_DIR
#define QV_ASSETS_DIR "assets"
#endif

namespace qv {
namespace {
struct AssetState {
    std::string root;
    bool resolved = false;
    int generation = 0;
    std::unordered_map<std::string, Vector2> sizes;
};
AssetState& A() {
    static AssetState s;
    return s;
}

// Width and height from a PNG's IHDR chunk; false when the file is missing or not a PNG.
bool ReadPngSize(const std::string& path, Vector2& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    unsigned char h[24];
    if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return false;
    // PNG stores numbers with the high byte first; the width starts at byte 16 and the height at
    // 20, so bytes 0, 0, 1, 0 read as 256.
    auto be32 = [&](int at) { return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]; };
    uint32_t w = be32(16), ht = be32(20);
    if (w == 0 || ht == 0 || w > 16384 || ht > 16384) return false;
    out = {float(w), float(ht)};
    return true;
}
// Width and height of an SVG's root element (plain numbers or "px"); false otherwise.
bool ReadSvgSize(const std::string& path, Vector2& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::string head(1024, '\0');
    f.read(head.data(), std::streamsize(head.size()));
    // A file shorter than the buffer leaves zero bytes behind, so the text is cut to what was
    // read.
    head.resize(size_t(f.gcount()));
    size_t root = head.find("<svg");
    if (root == std::string::npos) return false;
    auto number = [&](const char* attr) {
        size_t at = head.find(attr, root);
        if (at == std::string::npos) return 0.f;
        return std::strtof(head.c_str() + at + std::strlen(attr), nullptr);
    };
    // The leading space keeps "width" from matching inside "stroke-width".
    float w = number(" width=\""), h = number(" height=\"");
    // Written as a negated test so that NaN, which strtof can return, is refused too.
    if (!(w > 0 && h > 0 && w <= 16384 && h <= 16384)) return false;
    out = {w, h};
    return true;
}
}  // namespace

void Assets::SetRoot(const std::string& dir) {
    A().root = dir;
    // An empty folder leaves the root unresolved, so the next Root() call picks the default again.
    A().resolved = !dir.empty();
    A().sizes.clear();
    ++A().generation;
}
const std::string& Assets::Root() {
    auto& s = A();
    if (!s.resolved) {
        const char* env = std::getenv("QUORVEL_ASSETS_DIR");
        s.root = env && *env ? env : QV_ASSETS_DIR;
        s.resolved = true;
    }
    return s.root;
}
bool Assets::SafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes the end itself so that a trailing slash is caught: "a/" gives the parts
    // "a" and "", and the empty one is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}
std::string Assets::SpritePath(const std::string& name) {
    if (!SafeName(name)) return {};
    return Root() + "/sprites/" + name + ".png";
}
std::string Assets::SpriteSvgPath(const std::string& name) {
    if (!SafeName(name)) return {};
    return Root() + "/sprites/" + name + ".svg";
}
std::string Assets::FontPath(const std::string& name) {
    if (!SafeName(name)) return {};
    return Root() + "/fonts/" + name + ".ttf";
}
void Assets::ClearCache() {
    A().sizes.clear();
    ++A().generation;
}
int Assets::generation() { return A().generation; }

Vector2 Sprite::nativeSize() const {
    if (name.empty()) return {100, 100};
    auto& s = A();
    auto it = s.sizes.find(name);
    if (it != s.sizes.end()) return it->second;
    Vector2 size{100, 100};
    std::string path = Assets::SpritePath(name);
    if (path.empty()) Log::Warning("sprite name refused: " + name);
    else if (!ReadPngSize(path, size)) ReadSvgSize(Assets::SpriteSvgPath(name), size);
    // The 100 x 100 fallback is remembered too, so art added later is measured only after
    // ClearCache or SetRoot.
    s.sizes.emplace(name, size);
    return size;
}

}  // namespace qv

#pragma once
// Named drawing properties of a renderer or interface graphic. The renderer honours these:
//   "_Color"    colour multiplied into the sprite (a selection tint)
//   "_Black"    colour added over the sprite (a hit flash); alpha unused
//   "_Range"    float 0..1, the part of the sprite drawn from the left (a health fill)
//   "_Gray"     float, above 0 draws grey (a locked look); a material named "*gray*"/"*grey*" too
//   texture offset of "_MainTex": the texture scrolled by that fraction, wrapping
#include <map>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {

class Material : public Object {
public:
    std::string name;

    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}
    Material(const Material& o) : Object(o), name(o.name), colors_(o.colors_), floats_(o.floats_), offsets_(o.offsets_) {}

    void SetColor(const std::string& prop, Color c) { colors_[prop] = c; }
    Color GetColor(const std::string& prop) const;
    bool HasColor(const std::string& prop) const { return colors_.count(prop) > 0; }
    void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
    float GetFloat(const std::string& prop) const;
    bool HasFloat(const std::string& prop) const { return floats_.count(prop) > 0; }
    void SetTextureOffset(const std::string& prop, Vector2 o) { offsets_[prop] = o; }
    Vector2 GetTextureOffset(const std::string& prop) const;
    bool HasProperty(const std::string& prop) const {
        return colors_.count(prop) || floats_.count(prop) || offsets_.count(prop);
    }
    // Shorthands for the properties the renderer reads.
    Color color() const { return HasColor("_Color") ? GetColor("_Color") : Color::white(); }
    Color black() const { return HasColor("_Black") ? GetColor("_Black") : Color::clear(); }
    bool grayscale() const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector2> offsets_;
};

// What the draw code needs of a material, read once per draw.
struct MaterialLook {
    Color tint = Color::white();
    Color add = Color::clear();
    float range = 1;  // visible fraction from the left
    Vector2 offset;
    bool gray = false;
    static MaterialLook Of(const Material* m);
};

}  // namespace qv

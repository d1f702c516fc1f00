/*
 * Looks up named material properties, with a neutral default for absent ones, and gathers those
 * the drawing code uses into a MaterialLook. A null material yields the default look.
 */
#include "platform/ui/material.h"

#include <algorithm>
#include <cctype>

namespace qv {

Color Material::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::white() : it->second;
}
float Material::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}
Vector2 Material::GetTextureOffset(const std::string& prop) const {
    auto it = offsets_.find(prop);
    return it == offsets_.end() ? Vector2{} : it->second;
}
bool Material::grayscale() const {
    if (GetFloat("_Gray") > 0) return true;
    std::string lower = name;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("gray") != std::string::npos || lower.find("grey") != std::string::npos;
}

MaterialLook MaterialLook::Of(const Material* m) {
    MaterialLook l;
    if (!m) return l;
    l.tint = m->color();
    l.add = m->black();
    // Checked first because GetFloat returns 0 for a missing property, which would hide the whole
    // sprite instead of leaving the range at 1.
    if (m->HasFloat("_Range")) l.range = Mathf::Clamp01(m->GetFloat("_Range"));
    l.offset = m->GetTextureOffset("_MainTex");
    l.gray = m->grayscale();
    return l;
}

}  // namespace qv

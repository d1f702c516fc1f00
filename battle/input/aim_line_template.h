#pragma once
// The aim line's scene object under the hero: two strips of dashes laid one strip-length
// apart along the line's up axis, the end mask and its end marker.
namespace qv {
class GameObject;
class Transform;
}  // namespace qv

struct AimLineTemplate {
    static constexpr float kStripLength = 10;  // longer than any aim across the field
    static constexpr float kDashSpacing = 0.32f;
    static constexpr float kDashLength = 0.16f;
    static constexpr float kDashWidth = 0.07f;

    // A hidden aim line at the hero's own position.
    static qv::GameObject* Make(qv::Transform* hero);
};

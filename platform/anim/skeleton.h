#pragma once
// The posable part of a skeleton as far as the game sees it: its data, skin, colour,
// flips and bones at fixed offsets from the root (the data table gives them).
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_data.h"
#include "platform/engine/math.h"

namespace qv {

struct Bone {
    std::string name;
    Vector2 offset;  // from the skeleton's root, unflipped, in the skeleton object's local units
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData* data);

    const SkeletonData* Data() const { return data_; }
    const std::string& skinName() const { return skin_; }
    // False (warned) when the skeleton lists skins and this is not one of them.
    bool SetSkin(std::string_view name);
    void SetToSetupPose() {}
    void SetSlotsToSetupPose() {}

    Color color = Color::white();  // tint; color.a is the alpha
    float& A() { return color.a; }
    bool flipX = false;
    bool flipY = false;

    const Bone* FindBone(std::string_view name) const;
    const std::vector<Bone>& bones() const { return bones_; }
    // The bone's offset from the root with the flips applied.
    Vector2 BoneLocalPosition(const Bone& b) const;

private:
    const SkeletonData* data_;
    std::string skin_ = "default";
    std::vector<Bone> bones_;
};

}  // namespace qv

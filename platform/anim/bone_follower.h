#pragma once
// Keeps its object on a named bone of a skeleton (a wand tip, a gun point). Bones sit at
// the fixed offsets of the data table, mirrored by the skeleton's flips and by a half turn
// of the skeleton's object about the vertical axis (how figures face the other way).
#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/component.h"

namespace qv {

class BoneFollower : public Component {
public:
    Ref<SkeletonAnimation> skeletonRenderer;
    std::string boneName;
    bool followXYPosition = true;
    bool followZPosition = true;  // false keeps the follower's own depth

    // False (warned) when there is no skeleton or it has no such bone.
    bool SetBone(const std::string& name);
    bool valid() const;
    // Moves the object onto the bone now (LateUpdate does it every frame).
    void FollowNow();
    void LateUpdate() override;

private:
    std::string warned_;
};

}  // namespace qv

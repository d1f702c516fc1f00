/*
 * Places its object at a skeleton bone's world position, looking the bone up by name on each call,
 * so a changed skeleton or name takes effect at the next move.
 */
#include "platform/anim/bone_follower.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace qv {

bool BoneFollower::SetBone(const std::string& name) {
    // The name is kept even when the lookup fails, so following starts once a skeleton has that
    // bone.
    boneName = name;
    if (valid()) return true;
    Log::Warning("anim: bone follower '" + this->name() + "' cannot find bone '" + name + "'" +
                 (skeletonRenderer ? " in skeleton '" + skeletonRenderer->skeletonName + "'" : " (no skeleton)"));
    // Keeps FollowNow from repeating the warning for this name.
    warned_ = name;
    return false;
}

bool BoneFollower::valid() const {
    SkeletonAnimation* sa = skeletonRenderer.get();
    return sa && sa->skeleton()->FindBone(boneName) != nullptr;
}

void BoneFollower::FollowNow() {
    SkeletonAnimation* sa = skeletonRenderer.get();
    if (!sa || boneName.empty()) return;
    const Bone* b = sa->skeleton()->FindBone(boneName);
    if (!b) {
        if (warned_ != boneName) {
            warned_ = boneName;
            Log::Warning("anim: bone follower '" + name() + "': skeleton '" + sa->skeletonName + "' has no bone '" +
                         boneName + "'");
        }
        return;
    }
    Transform* st = sa->transform();
    Vector2 local = sa->skeleton()->BoneLocalPosition(*b);
    // A yaw of 180 or -180 gives a cosine of -1, so x = 2 becomes -2.
    if (std::cos(st->rotation().euler.y * kDeg2Rad) < 0) local.x = -local.x;
    Vector3 world = st->TransformPoint(Vector3{local.x, local.y, 0});
    Transform* me = transform();
    // Starting from the current position leaves the axes that are switched off unchanged.
    Vector3 p = me->position();
    if (followXYPosition) {
        p.x = world.x;
        p.y = world.y;
    }
    if (followZPosition) p.z = world.z;
    me->SetPosition(p);
}

void BoneFollower::LateUpdate() { FollowNow(); }

}  // namespace qv

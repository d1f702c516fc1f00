/*
 * Copies the bone list out of the skeleton data at construction and answers skin and bone queries
 * from there; the data is only pointed to, so it must outlive the skeleton.
 */
#include "platform/anim/skeleton.h"

#include "platform/engine/log.h"

namespace qv {

Skeleton::Skeleton(const SkeletonData* data) : data_(data) {
    if (!data_) return;
    bones_.reserve(data_->bones().size());
    for (auto& [name, off] : data_->bones()) bones_.push_back({name, off});
    // The first listed skin becomes current; without a list "default" stays.
    if (!data_->skins().empty()) skin_ = data_->skins().front();
}

bool Skeleton::SetSkin(std::string_view name) {
    if (data_ && !data_->HasSkin(name)) {
        Log::Warning("anim: skeleton '" + data_->name + "' has no skin '" + std::string(name) + "'");
        return false;
    }
    skin_ = std::string(name);
    return true;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    for (auto& b : bones_)
        if (b.name == name) return &b;
    return nullptr;
}

Vector2 Skeleton::BoneLocalPosition(const Bone& b) const {
    return {flipX ? -b.offset.x : b.offset.x, flipY ? -b.offset.y : b.offset.y};
}

}  // namespace qv

/*
 * Ties a component to a skeleton and its animation state, which Initialize builds together from
 * the public values. Awake builds them when a name is set, Start and the two accessors build them
 * if still absent, and Update then feeds frame time to the state. The const queries never build;
 * they give an empty or zero result until the state exists.
 */
#include "platform/anim/skeleton_animation.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv {
namespace {
std::vector<SkeletonAnimation*>& Registry() {
    // Never freed, so a component destroyed during static teardown still finds a valid list.
    static auto* r = new std::vector<SkeletonAnimation*>;
    return *r;
}
}  // namespace

SkeletonAnimation::SkeletonAnimation() { Registry().push_back(this); }

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Component(o),
      skeletonName(o.skeletonName),
      initialSkinName(o.initialSkinName),
      AnimationName(o.AnimationName),
      loop(o.loop),
      timeScale(o.timeScale),
      freeze(o.freeze),
      unscaledTime(o.unscaledTime) {
    // The initializer list leaves out skeleton_ and state_, so the copy starts with both null and
    // builds its own.
    Registry().push_back(this);
}

SkeletonAnimation::~SkeletonAnimation() {
    auto& r = Registry();
    if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) r.erase(it);
}

const std::vector<SkeletonAnimation*>& SkeletonAnimation::All() { return Registry(); }

void SkeletonAnimation::Initialize(bool overwrite) {
    // Past this point both objects are replaced, so pointers taken earlier from the accessors
    // dangle after Initialize(true).
    if (state_ && !overwrite) return;
    const SkeletonData* data = AnimData::GetSkeleton(skeletonName);
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
}

AnimationState* SkeletonAnimation::animationState() {
    Initialize();
    return state_.get();
}

Skeleton* SkeletonAnimation::skeleton() {
    Initialize();
    return skeleton_.get();
}

// A template or a clone arrives with its name already set; a bare AddComponent does not.
void SkeletonAnimation::Awake() {
    if (!skeletonName.empty()) Initialize();
}

void SkeletonAnimation::Start() { Initialize(); }

void SkeletonAnimation::Update() {
    if (freeze || !state_) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    state_->Update(dt * timeScale);
}

std::string_view SkeletonAnimation::CurrentAnimationName(int track) const {
    if (!state_) return {};
    const TrackEntry* e = state_->Current(track);
    return e ? std::string_view(e->AnimationName()) : std::string_view{};
}

float SkeletonAnimation::CurrentAnimationTime(int track) const {
    if (!state_) return 0;
    const TrackEntry* e = state_->Current(track);
    return e ? e->AnimationTime() : 0;
}

std::string SkeletonAnimation::DisplayLabel() const {
    std::string s = skeletonName;
    std::string_view a = CurrentAnimationName(0);
    if (!a.empty()) {
        s += ':';
        s += a;
    }
    return s;
}

}  // namespace qv

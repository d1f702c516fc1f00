#pragma once
// A skeletal animation on an object: the skeleton named by skeletonName in the data table,
// its animation state, and the per-frame advance on scaled time. SkeletonGraphic is the
// same thing on an interface canvas. Nothing is drawn here: the renderer asks for the
// current animation and time to draw its stand-in.
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton.h"
#include "platform/engine/component.h"

namespace qv {

class SkeletonAnimation : public Component {
public:
    // Designer values.
    std::string skeletonName;
    std::string initialSkinName;
    std::string AnimationName;  // started on track 0 when the skeleton is built; may be empty
    bool loop = false;          // for AnimationName
    float timeScale = 1;
    bool freeze = false;        // stops the advance (the state keeps its time)
    bool unscaledTime = false;  // advance on unscaled time (menus that pause the game)

    SkeletonAnimation();
    // A copy is a fresh skeleton with the same designer values (the clone's own state).
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override;

    // Built on first use from skeletonName; Initialize(true) rebuilds after a name change.
    AnimationState* animationState();
    Skeleton* skeleton();
    void Initialize(bool overwrite = false);
    bool valid() const { return state_ != nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // For drawing and diagnostics.
    std::string_view CurrentAnimationName(int track = 0) const;
    float CurrentAnimationTime(int track = 0) const;
    // "skeleton:animation", the text a placeholder shows.
    std::string DisplayLabel() const;

    // Every live skeleton component, in creation order (no scene search needed).
    static const std::vector<SkeletonAnimation*>& All();

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

class SkeletonGraphic : public SkeletonAnimation {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& o) = default;
};

}  // namespace qv

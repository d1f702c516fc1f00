/*
 * Finds the logo's skeleton in Awake and, in Start, hooks a callback to its animation state that
 * starts the idle loop.
 */
#include "core/flow/logo_spine_ctr.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

void LogoSpineCtr::Awake() { spineAnimation = GetComponent<SkeletonGraphic>(); }

void LogoSpineCtr::Start() {
    SkeletonGraphic* graphic = spineAnimation.get();
    AnimationState* state = graphic ? graphic->animationState() : nullptr;
    if (!state) {
        Log::Error("logo on " + gameObject()->name + " has no skeleton to animate");
        return;
    }
    // The callback can outlive this component, so it holds a Ref and does nothing once that reads
    // null.
    Ref<LogoSpineCtr> self(this);
    state->Complete.Add([self](TrackEntry&) {
        LogoSpineCtr* me = self.get();
        if (!me || !me->spineAnimation) return;
        Log::Info("change animation");
        if (AnimationState* s = me->spineAnimation->animationState()) s->SetAnimation(1, me->stand, true);
    });
}

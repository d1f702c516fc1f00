#include "battle/board/grass.h"

#include "battle/units/base_boss_unit.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider2d.h"

using namespace qv;

namespace {
// An ordinary monster behind the collider; bosses never hide.
BaseUnit* Hider(Collider2D* other) {
    if (!other) return nullptr;
    BaseUnit* u = other->GetComponent<BaseUnit>();
    return u && !dynamic_cast<BaseBossUnit*>(u) ? u : nullptr;
}
}  // namespace

void Grass::Start() {
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<SkeletonAnimation>(true);
    animState = skeletonAnimation ? skeletonAnimation->animationState() : nullptr;
}

void Grass::Waggle() {
    if (!animState) return;
    TrackEntryPtr e = animState->SetAnimation(0, "waggle", false);
    animState->AddAnimation(0, "normal", true, e ? e->Duration() : 0);
}

void Grass::OnTriggerEnter2D(Collider2D* other) {
    if (BaseUnit* u = Hider(other)) {
        u->EnterGrass();
        Waggle();
    }
}

void Grass::OnTriggerStay2D(Collider2D* other) {
    if (BaseUnit* u = Hider(other)) u->EnterGrass();
}

void Grass::OnTriggerExit2D(Collider2D* other) {
    if (BaseUnit* u = Hider(other)) {
        u->LeaveGrass();
        Waggle();
    }
}

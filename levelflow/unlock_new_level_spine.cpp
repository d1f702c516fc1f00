/*
 * Chooses between looping art and a one-time unlock by a stored mark, read each frame under a key
 * that Start completes with the level.
 */
#include "levelflow/unlock_new_level_spine.h"

#include "core/context/game_context.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

void UnlockNewLevelSpine::Awake() {
    if (!skeletonGraphic) skeletonGraphic = GetComponent<SkeletonGraphic>();
}

void UnlockNewLevelSpine::Start() {
    if (GameContext* gc = GameContext::Instance()) level = gc->userProfiles.curLevelIndex;
}

void UnlockNewLevelSpine::Update() {
    int shown = PlayerPrefs::GetInt(Key(), 0);
    if (shown == 1 && !hasPlayedAnimation) {
        if (SkeletonGraphic* g = skeletonGraphic.get())
            if (AnimationState* s = g->animationState()) s->SetAnimation(0, playing, true);
        hasPlayedAnimation = true;
    }
    // hasInvoked keeps the frames of the delay from scheduling PlayUnlock again.
    if (isShowUnlock && shown == 0 && !hasInvoked) {
        hasInvoked = true;
        Invoke("PlayUnlock", kUnlockDelay);
    }
}

void UnlockNewLevelSpine::PlayUnlock() {
    if (SkeletonGraphic* g = skeletonGraphic.get()) {
        if (AnimationState* s = g->animationState()) {
            s->SetAnimation(0, unlock, false);
            s->AddAnimation(0, playing, true, 0);
        }
    }
    // Marked only when the unlock is played, so a map left during the delay shows it the next
    // time.
    PlayerPrefs::SetInt(Key(), 1);
    // The loop is queued behind the unlock: the frame check above must not cut it short.
    hasPlayedAnimation = true;
}

/*
 * Drives the star part of the end panel: a celebration object that is switched on together with
 * the win song, a star skeleton, and a plain star display. PlayStarAnimation turns the flags into
 * a count and starts the matching animation; its "ding" events drop the star images in one by one,
 * and the end of an entry tells the panel to bring its buttons. Both handlers stay on the
 * skeleton's state once added, guarded by flags, so later animations use them too.
 */
#include "levelflow/win_stars/win_stars.h"

#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"

#include <cstdlib>

using namespace qv;

// ---- the celebration ----

void WinSpineAnimation::Awake() {
    if (transform()->childCount() > 0) celebration = transform()->GetChild(0)->gameObject();
}

// Hides the celebration, so a SetActive(true) made before Start would be undone here.
void WinSpineAnimation::Start() {
    if (GameObject* c = celebration.get()) c->SetActive(false);
}

void WinSpineAnimation::SetActive(bool active) {
    GameObject* c = celebration.get();
    if (c) {
        c->SetActive(active);
        if (active)
            if (auto* spine = c->GetComponentInChildren<SkeletonGraphic>(true))
                if (AnimationState* s = spine->animationState()) s->SetAnimation(0, "animation", false);
    }
    // The song doesn't depend on the celebration: it starts even when there is no such object.
    if (active)
        if (WinLosePaneCallBack* panel = win.get()) panel->PlaySongOfWin();
}

// ---- the star skeleton ----

void GameWinStarSpineCtr::Awake() { skeleton_ = GetComponent<SkeletonGraphic>(); }

void GameWinStarSpineCtr::Start() { Subscribe(); }

void GameWinStarSpineCtr::Subscribe() {
    SkeletonGraphic* spine = skeleton_.get();
    AnimationState* state = spine ? spine->animationState() : nullptr;
    // Start and PlayStarAnimation both come here. The flag is set only once a state exists, so an
    // early call can be repeated, while a second handler, which would double each sound, is never
    // added.
    if (!state || events_) return;
    events_ = true;
    Ref<GameWinStarSpineCtr> self(this);
    state->Event.Add([self](TrackEntry&, const AnimEvent& e) {
        const size_t at = e.name.find("ding");
        if (at == std::string::npos) return;
        Log::Info("星星落下");
        AudioManager::Instance()->Play(kDingSound);
        // "ding_2" lands the second star; a bare "ding" the first.
        int star = 1;
        // For "ding_2", at is 0 and the size 6 exceeds 5, so atoi reads "2". A suffix that isn't a
        // number gives 0, which Land ignores.
        if (e.name.size() > at + 5) star = std::atoi(e.name.c_str() + at + 5);
        if (GameWinStarSpineCtr* c = self.get()) c->Land(star);
    });
}

void GameWinStarSpineCtr::Land(int star) {
    if (star < 1 || size_t(star) > starImages.size()) return;
    GameObject* img = starImages[size_t(star - 1)].get();
    if (!img) return;
    img->SetActive(true);
    // Starts at a fifth of full size, so the tween to 1 reads as a pop with a slight overshoot.
    img->transform()->localScale = Vector3{0.2f, 0.2f, 1};
    Tween::Scale(img->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetTarget(this);
}

void GameWinStarSpineCtr::PlayStarAnimation(const StarFlags& flags) {
    const int count = LevelResultCodec::StarCount(flags);
    if (!skeleton_) skeleton_ = GetComponent<SkeletonGraphic>();
    SkeletonGraphic* spine = skeleton_.get();
    AnimationState* state = spine ? spine->animationState() : nullptr;
    if (!state) {
        Log::Warning("win stars: no star skeleton; the buttons come at once");
        if (WinLosePaneCallBack* p = GetComponentInParent<WinLosePaneCallBack>()) p->WinPanelOutSomeObjects();
        return;
    }
    Subscribe();
    const std::string* popOut[3] = {&oneStarPopOut, &twoStarPopOut, &threeStarPopOut};
    const std::string* idle[3] = {&oneStar, &twoStar, &threeStar};
    if (count >= 1 && count <= 3) {
        // Images start hidden because the ding events show them again, each at its own moment.
        for (auto& img : starImages)
            if (GameObject* g = img.get()) g->SetActive(false);
        // Two stars use index 1: the pop-out plays once, then the queued idle loops.
        state->SetAnimation(0, *popOut[count - 1], false);
        state->AddAnimation(0, *idle[count - 1], true, 0);
    }
    if (!ends_) {
        ends_ = true;
        state->End.Add([](TrackEntry&) {
            // Only the first panel active in the hierarchy is told.
            for (WinLosePaneCallBack* p : qv::FindObjectsOfType<WinLosePaneCallBack>(false))
                if (p->gameObject()->activeInHierarchy()) {
                    p->WinPanelOutSomeObjects();
                    break;
                }
        });
    }
    // No star sets no animation, so no entry would ever end: the buttons come now.
    if (count == 0)
        if (WinLosePaneCallBack* p = GetComponentInParent<WinLosePaneCallBack>()) p->WinPanelOutSomeObjects();
}

// Adds no handlers itself, so the stars land only if Subscribe has already succeeded.
void GameWinStarSpineCtr::Play3Star() {
    SkeletonGraphic* spine = skeleton_.get();
    AnimationState* state = spine ? spine->animationState() : nullptr;
    if (!state) return;
    for (auto& img : starImages)
        if (GameObject* g = img.get()) g->SetActive(false);
    state->SetAnimation(0, threeStarPopOut, false);
    state->AddAnimation(0, threeStar, true, 0);
}

// ---- the plain star display ----

void GameWinStarCtr::Start() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    InitStar(gc->GetLevelResult(gc->userProfiles.curGameLevelIndex).value_or(StarFlags{}));
}

void GameWinStarCtr::InitStar(const StarFlags& flags) {
    const int count = LevelResultCodec::StarCount(flags);
    // The child index is the star count: child 0 stands for no stars, child 2 for two. With too
    // few children, all end up hidden.
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(i == count);
}

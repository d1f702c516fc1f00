/*
 * Opens and closes the pop-up that asks for a rating, and records in the user profile what was
 * already asked. CheckOnChooseLevelPage tests the conditions and calls Open on the live instance,
 * so it does nothing before Awake has run. Open registers a close action with the escape key
 * handler; RateUs and Close_DragForBtn both shrink the window and take that action out again.
 */
#include "store/services/rate_us_ctr.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/sounds/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/tween/tween.h"

using namespace qv;

void RateUsCtr::Awake() {
    instance = this;
    Transform* t = transform();
    // References left unset are filled by child order, so the mask has to stay the first child and
    // the contents the second.
    if (!blackMask && t->childCount() > 0) blackMask = t->GetChild(0)->gameObject();
    if (!contents && t->childCount() > 1) contents = t->GetChild(1)->gameObject();
}

void RateUsCtr::OnDestroy() {
    // Another pop-up may have taken over the shared reference in its own Awake, so it is cleared
    // only while it still points here.
    if (instance.get() == this) instance.reset();
}

bool RateUsCtr::IsNow3rdDay() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return false;
    // The first launch's full date, so the count goes on across New Year.
    return gc->CheckDateDue(gc->userProfiles.signUpDay, 2);
}

void RateUsCtr::CheckOnChooseLevelPage() {
    GameContext* gc = GameContext::Instance();
    RateUsCtr* pop = instance.get();
    if (!gc || !pop) return;
    UserProfiles& p = gc->userProfiles;
    if (p.isRated == 1) return;
    if (p.isRateUsEverShowDay3 == 0 && IsNow3rdDay() && GameContext::WinGameOnTheLastOne) {
        pop->Open("Day3");
        // The mark is saved as soon as the window opens, so the prompt counts as shown whatever
        // the player answers.
        p.isRateUsEverShowDay3 = 1;
        gc->SaveUserProfiles();
    }
    if (p.isRated == 1 || p.isRateUsEverShowFire != 0) return;
    if (GameContext::WinGameOnTheLastOne && GameContext::RecentlyUsedRole == kFireHero) {
        pop->Open("Fire");
        p.isRateUsEverShowFire = 1;
        gc->SaveUserProfiles();
    }
}

void RateUsCtr::Open(const std::string& ot) {
    gameObject()->SetActive(true);
    if (GameObject* m = blackMask.get()) m->SetActive(true);
    if (GameObject* c = contents.get()) {
        // A shrink may still be running from the last close; it is stopped and the scale set back
        // to 1, since Shrink ends at scale 0 with the contents inactive.
        Tween::Kill(c->transform());
        c->transform()->localScale = Vector3{1, 1, 1};
        c->SetActive(true);
    }
    Ref<RateUsCtr> self(this);
    EscapeKeyCtr::Instance()->AddDirections(
        [self] {
            if (RateUsCtr* r = self.get()) r->Close();
        },
        this);
    openType = ot;
}

void RateUsCtr::Shrink() {
    if (GameObject* m = blackMask.get()) m->SetActive(false);
    GameObject* c = contents.get();
    if (!c) return;
    Ref<GameObject> body(c);
    // The callback runs after closeDuration, when the contents may be gone, so it holds a
    // reference that it checks instead of a bare pointer.
    Tween::Scale(c->transform(), 0.0f, closeDuration).SetEase(animationCurve).OnComplete([body] {
        if (GameObject* g = body.get()) g->SetActive(false);
    });
}

void RateUsCtr::RateUs() {
    // Marked first: a failing host call still ends the prompts.
    if (GameContext* gc = GameContext::Instance()) {
        gc->userProfiles.isRated = 1;
        gc->SaveUserProfiles();
    }
    Host::Get().CallStatic(host::kActivityClass, host::kRateUs);
    Shrink();
    EscapeKeyCtr::Instance()->RemoveDirections(this);
}

void RateUsCtr::Close_DragForBtn() {
    AudioManager::Instance()->Play(0);
    Shrink();
    EscapeKeyCtr::Instance()->RemoveDirections(this);
}

void RateUsCtr::Close() { Shrink(); }

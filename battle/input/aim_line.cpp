/*
 * Shows, scrolls and trims the dashed aim line. Two strips climb the local up axis and trade roles
 * when the lower one reaches the origin, which makes the dashes look endless. After each scroll or
 * length change, ApplyMask switches single dash renderers on or off to fit the current length.
 * Entering or leaving a legal direction also shows or hides the whole object.
 */
#include "battle/input/aim_line.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

void AimLine::Start() {
    if (line1) line1StartPoint = line1->localPosition;
    if (line2) line2StartPoint = line2->localPosition;
    CollectDashes();
    ApplyMask();
}

void AimLine::CollectDashes() {
    // The list holds raw pointers and is not refreshed by ApplyMask once taken, so dashes added or
    // destroyed later require another call.
    dashes_.list.clear();
    for (Transform* strip : {line1.get(), line2.get()}) {
        if (!strip) continue;
        for (auto* r : strip->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) dashes_.list.push_back(r);
    }
    dashes_.taken = true;
}

void AimLine::OnDestroy() {
    // The slot outlives the scene; an action parked for this line must not reach the next one.
    CloseTutorial = nullptr;
}

void AimLine::show() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (CloseTutorial) {
        auto action = std::move(CloseTutorial);
        // Cleared before the call, so the action can park a successor or call show() again without
        // being run twice.
        CloseTutorial = nullptr;
        action();
    }
}

void AimLine::hide() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void AimLine::EnterLegalDir() {
    islegalDir = true;
    show();
}

void AimLine::ExitLegalDir() {
    islegalDir = false;
    hide();
}

void AimLine::setLength(float l) {
    currentLength = l;
    if (endMask) endMask->localPosition = Vector3(0, l, 0);
    // Applied at once, since waiting for the next Update would leave the dashes at the old length.
    ApplyMask();
}

void AimLine::setDirection(float angle) { transform()->Rotate(angle); }

void AimLine::changeSpriteStyle(int type) {
    const Sprite* dash = nullptr;
    const Sprite* end = nullptr;
    if (type == 0) {
        dash = &normalLineSprite;
        end = &normalLineEnd;
    } else if (type == 1) {
        dash = &specialLineSprite;
        end = &specialLineEnd;
    } else {
        return;
    }
    SetStripSprite(line1.get(), *dash);
    SetStripSprite(line2.get(), *dash);
    if (endpoint)
        if (auto* r = endpoint->gameObject()->GetComponent<SpriteRenderer>()) r->sprite = *end;
}

void AimLine::SetStripSprite(Transform* strip, const Sprite& s) {
    if (!strip) return;
    detail::ForEachDescendant(strip, true, [&](GameObject* g) {
        for (auto& c : g->components())
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && !c->destroyRequested()) r->sprite = s;
        return true;
    });
}

void AimLine::resetToInitial() {
    // Positions go by current role, not by original object: after an odd number of swaps the strip
    // that began below returns to the upper start.
    if (line1) line1->localPosition = line1StartPoint;
    if (line2) line2->localPosition = line2StartPoint;
}

void AimLine::Update() {
    if (isShowing && line1 && line2) {
        float d = speed * Time::deltaTime;
        line1->localPosition.y += d;
        line2->localPosition.y += d;
        // With starts at 0 and -10 and speed 1, the lower strip passes 0 after about 10 s. It is
        // set to exactly 0, the other drops to -10, and the swap makes line2 name the lower strip
        // again for the next round.
        if (line2->localPosition.y > 0) {
            line2->localPosition = Vector3::zero();
            line1->localPosition = line2StartPoint;
            std::swap(line1, line2);
        }
    }
    ApplyMask();
}

// Our renderer has no sprite masks: a dash shows only between the origin and the end mask.
void AimLine::ApplyMask() {
    if (!dashes_.taken) CollectDashes();
    float end = endMask ? endMask->localPosition.y : currentLength;
    for (SpriteRenderer* r : dashes_.list) {
        Transform* t = r->transform();
        Transform* strip = t->parent();
        // Adds the parent's offset alone, so each dash must be a direct child of an unrotated,
        // unscaled strip. With the strip at -4 and end at 3, a dash at 4.32 lands at 0.32 and
        // shows; one at 3.68 lands at -0.32 and is hidden.
        float y = t->localPosition.y + (strip ? strip->localPosition.y : 0);
        bool on = y >= 0 && y <= end;
        if (r->enabled() != on) r->SetEnabled(on);
    }
}

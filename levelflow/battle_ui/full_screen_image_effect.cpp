/*
 * Sizes the flash once in Start, then runs each flash as a fade to clear, with Hide invoked by
 * name at its end.
 */
#include "levelflow/battle_ui/full_screen_image_effect.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

using namespace qv;

Vector2 FullScreenImageEffect::SizeFor(float a) {
    float w = kReferenceWidth, h = kReferenceHeight;
    // Only one side grows: aspect 0.75 gives 852 x 1136, aspect 0.5 gives 640 x 1280.
    if (a > kReferenceAspect) w = std::floor(a * kReferenceHeight);
    else if (a < kReferenceAspect && a > 0) h = std::floor(kReferenceWidth / a);
    return {w, h};
}

void FullScreenImageEffect::Start() {
    Vector2 size = SizeFor(float(Screen::width) / float(Screen::height));
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetSizeDelta(size);
    Hide();
}

void FullScreenImageEffect::Show() {
    if (!image) return;
    image->SetEnabled(true);
    // Back to full at once, since the last fade ended at 0.
    image->CrossFadeAlpha(1, 0, false);
    image->CrossFadeAlpha(0, kFadeSeconds, false);
    Invoke("Hide", kFadeSeconds);
}

void FullScreenImageEffect::Hide() {
    if (image) image->SetEnabled(false);
}

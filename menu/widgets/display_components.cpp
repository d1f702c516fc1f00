/*
 * Fits cameras and a background to the screen and drives a few display looks; the components work
 * independently of one another.
 */
#include "menu/widgets/display_components.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

using namespace qv;

// ---- ScreenRatioAdapter ----

float ScreenRatioAdapter::SizeFor(float aspect, float sceneSize) {
    // The visible width is 2 * size * aspect. At aspect 0.5 the size becomes 3.2 / 0.5 = 6.4,
    // which shows 6.4 units; 0.6 is above devAspect (about 0.563) and keeps the scene size.
    return aspect < devAspect && aspect > 0 ? devWidth * 0.5f / aspect : sceneSize;
}

void ScreenRatioAdapter::Awake() {
    if (!mainCamera) mainCamera = Camera::main();
    Camera* cam = mainCamera.get();
    if (!cam) return;
    // Kept so that Update computes from the scene's size, not from one already raised.
    originSize = cam->orthographicSize;
    cam->orthographicSize = SizeFor(cam->aspect(), originSize);
}

void ScreenRatioAdapter::Update() {
    if (Camera* cam = mainCamera.get()) cam->orthographicSize = SizeFor(cam->aspect(), originSize);
}

// ---- CamResize ----

Rect CamResize::ViewportFor(float screenWidth, float screenHeight) {
    if (screenHeight <= 0) return {0, 0, 1, 1};
    // The screen's aspect relative to 9:16. A 1080 x 2400 screen gives 0.45 / 0.5625 = 0.8: full
    // width, 0.8 of the height, starting at 0.1.
    const float a = (screenWidth / screenHeight) / 0.5625f;
    if (a < 1) return {0, (1 - a) / 2, 1, a};
    return {(1 - 1 / a) / 2, 0, 1 / a, 1};
}

void CamResize::Start() {
    if (Camera* cam = GetComponent<Camera>()) cam->rect = ViewportFor(float(Screen::width), float(Screen::height));
}

// ---- UIBGAdjust ----

void UIBGAdjust::FullBgSize() {
    auto* r = dynamic_cast<RectTransform*>(transform());
    if (!r) return;
    // The top edge moves up and the bottom edge down, adding 80 units of height in all.
    r->SetOffsetMax(r->offsetMax() + Vector2{0, kGrow});
    r->SetOffsetMin(r->offsetMin() - Vector2{0, kGrow});
}

// ---- ButtonSpriteCtr ----

void ButtonSpriteCtr::SetSprite(bool enable) {
    Button* b = mBtn.get();
    if (!b) return;
    if (Image* img = b->GetComponent<Image>()) {
        img->sprite = enable ? enableSprite : disableSprite;
        img->raycastTarget = enable;
    }
}

// ---- TextCtrl ----

void TextCtrl::Update() {
    if (!(textColor == Color::red())) return;
    Transform* t = transform();
    Transform* parent = t->parent();
    // Only a move when something is drawn after it.
    if (parent && t->GetSiblingIndex() != parent->childCount() - 1) t->SetAsLastSibling();
}

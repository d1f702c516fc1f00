/*
 * Maps graphics to the screen, works out the colour they are drawn with, and keeps the list of
 * enabled ones. A rectangle goes from local units through its transform to world space, then
 * through the camera, or unchanged without one, to pixels counted from the top. Fades store a
 * start value and a clock time and are computed whenever a colour is read, so nothing has to
 * advance them each frame.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/engine/time.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace qv {
namespace {
std::vector<Graphic*>& Reg() {
    static std::vector<Graphic*> r;
    return r;
}
}  // namespace

// Without a camera, world units already count as screen pixels. Only y is flipped: on a
// 1080-pixel-high screen, y 1000 becomes 80.
Vector2 UiView::ToDrawPoint(Vector3 world) const {
    Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, float(Screen::height) - s.y};
}
// Takes y from the bottom, so a result of ToDrawPoint must be flipped back before it is passed
// here.
Vector3 UiView::ToWorld(Vector2 screen) const {
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}
ScreenQuad UiView::QuadOf(const RectTransform* rt, Rect r) const {
    Vector2 p00 = ToDrawPoint(rt->TransformPoint({r.x, r.y, 0}));
    Vector2 p10 = ToDrawPoint(rt->TransformPoint({r.x + r.width, r.y, 0}));
    Vector2 p01 = ToDrawPoint(rt->TransformPoint({r.x, r.y + r.height, 0}));
    return {p00, p10 - p00, p01 - p00};
}

float Graphic::Fade::Progress() const {
    // Also the state of a graphic that was never faded: length 0 gives 1, so the fields apply as
    // they are. Otherwise a start of 10 and length of 0.5 give 0.4 at time 10.2.
    if (length <= 0) return 1;
    double now = realTime ? Time::unscaledTimeD : Time::scaledTimeD;
    double p = (now - start) / length;
    return p <= 0 ? 0.f : p >= 1 ? 1.f : float(p);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the target and the fade are replaced, so interrupting a running fade continues
    // from the colour now shown instead of jumping.
    tintFrom_ = currentTint();
    tintColor = useAlpha ? target : Color{target.r, target.g, target.b, tintColor.a};
    tintFade_ = {ignoreTimeScale ? Time::unscaledTimeD : Time::scaledTimeD, std::max(0.f, duration), ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alphaFrom_ = currentAlpha();
    fadeAlpha = alpha;
    alphaFade_ = {ignoreTimeScale ? Time::unscaledTimeD : Time::scaledTimeD, std::max(0.f, duration), ignoreTimeScale};
}

Color Graphic::currentTint() const {
    float p = tintFade_.Progress();
    if (p >= 1) return tintColor;
    return {tintFrom_.r + (tintColor.r - tintFrom_.r) * p, tintFrom_.g + (tintColor.g - tintFrom_.g) * p,
            tintFrom_.b + (tintColor.b - tintFrom_.b) * p, tintFrom_.a + (tintColor.a - tintFrom_.a) * p};
}

float Graphic::currentAlpha() const {
    float p = alphaFade_.Progress();
    return p >= 1 ? fadeAlpha : alphaFrom_ + (fadeAlpha - alphaFrom_) * p;
}

RectTransform* Graphic::rectTransform() const {
    Transform* t = transform();
    // The kind check is what makes the static cast valid; a plain Transform gives null, which
    // callers must handle.
    return t && t->IsKind(kRectTransformKind) ? static_cast<RectTransform*>(t) : nullptr;
}
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }
Color Graphic::drawColor() const {
    Color c = color * currentTint();
    c.a *= currentAlpha();
    return c;
}
Vector2 Graphic::preferredSize() const { return {0, 0}; }

void Graphic::OnEnable() {
    // Warns once per component, however often it is enabled. The graphic is still registered.
    if (!warned_ && !rectTransform()) {
        warned_ = true;
        Log::Warning("interface graphic on " + name() + " has no RectTransform and is not drawn");
    }
    auto& r = Reg();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Graphic::OnDisable() { std::erase(Reg(), this); }
const std::vector<Graphic*>& Graphic::All() { return Reg(); }

}  // namespace qv

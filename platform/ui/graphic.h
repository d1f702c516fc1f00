#pragma once
// Base of the drawable interface widgets (Image, Text). A graphic needs a RectTransform and a
// Canvas above it; it is drawn in hierarchy order and, when raycastTarget is set, catches
// touches over its rectangle. Subclasses overriding OnEnable/OnDisable call the base.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/material.h"
#include "platform/ui/outline.h"

namespace qv {

class Camera;
class Canvas;
class RectTransform;

// How a graphic lands on the screen: through its canvas's camera (null: overlay).
struct UiView {
    const Camera* camera = nullptr;
    // World point of the canvas space to screen pixels, origin top left.
    Vector2 ToDrawPoint(Vector3 world) const;
    // Screen point (origin bottom left) to the canvas's world space.
    Vector3 ToWorld(Vector2 screen) const;
    // The unit-square map of a rectangle part (local units) of rt.
    ScreenQuad QuadOf(const RectTransform* rt, Rect local) const;
};

struct GraphicDraw {
    UiView view;
    float alpha = 1;  // canvas groups above
};

class Graphic : public Component {
public:
    Graphic() { kinds_ |= kGraphicKind; }
    using KindSelf = Graphic;
    static constexpr Kind kSelfKind = kGraphicKind;
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: plain drawing

    // Set by widgets, multiplied into color when drawn: a button's state tint and a
    // toggle's checkmark fade. Game code animates color instead.
    // A cross-fade moves them to their target over its duration, on game time or, with
    // ignoreTimeScale, on real time; the fields hold the target, the drawn value is the
    // fade's value now. A duration of 0 sets them at once.
    Color tintColor = Color::white();
    float fadeAlpha = 1;
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color currentTint() const;
    float currentAlpha() const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour it is drawn with before canvas groups.
    Color drawColor() const;

    virtual void SetNativeSize() {}
    // Sizes a layout may use.
    virtual Vector2 preferredSize() const;
    // A touch at this local point (already inside the rectangle) hits the graphic.
    virtual bool RaycastLocal(Vector2 local) const { return true; }
    virtual void Emit(DrawList& out, const GraphicDraw& ctx) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Graphic*>& All();

private:
    // One running fade: from its start value towards the field, over [start, start + length].
    struct Fade {
        double start = 0, length = 0;
        bool realTime = false;
        float Progress() const;
    };
    Fade tintFade_, alphaFade_;
    Color tintFrom_ = Color::white();
    float alphaFrom_ = 1;
    bool warned_ = false;
};

}  // namespace qv

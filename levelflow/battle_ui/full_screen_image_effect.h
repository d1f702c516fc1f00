#pragma once
// The full-screen red flash when the hero is hurt, sized to cover the screen's aspect.
#include "battle/battle_views.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Image;
}

class FullScreenImageEffect : public HurtFlashView {
public:
    static constexpr float kReferenceWidth = 640, kReferenceHeight = 1136;
    static constexpr float kReferenceAspect = 0.5633803f;
    static constexpr float kFadeSeconds = 0.7f;

    qv::Ref<qv::Image> image;

    void Start() override;
    void Show() override;
    void Hide();
    // The flash's size for a screen of that aspect (width / height).
    static qv::Vector2 SizeFor(float aspect);

    template <class M> static void Methods(M& m) { m.add("Hide", &FullScreenImageEffect::Hide); }
    QV_METHODS(FullScreenImageEffect)
};

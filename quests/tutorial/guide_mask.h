#pragma once
// The guide's full-screen dim with a cut-out: it swallows every touch outside the cut-out, and
// inside it either lets the touch through to the control beneath (a lifted control) or keeps
// it too and only notes it (the battle's skill buttons, the tap-anywhere lines).
#include <optional>

#include "platform/engine/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"

class GuideMask : public qv::Graphic, public qv::IPointerClickHandler {
public:
    // The cut-out in the mask's own units; none: the whole screen is dimmed.
    std::optional<qv::Rect> hole;
    // Touches inside the cut-out reach what lies beneath.
    bool passHole = false;

    bool RaycastLocal(qv::Vector2 local) const override;
    void Emit(qv::DrawList& out, const qv::GraphicDraw& ctx) const override;
    void OnPointerClick(qv::PointerEventData& e) override;

    // Taps on the mask since the last call: anywhere, and inside the cut-out.
    bool TakeTap();
    bool TakeHoleTap();
    void ForgetTaps() { tapped_ = holeTapped_ = false; }

private:
    bool tapped_ = false, holeTapped_ = false;
};

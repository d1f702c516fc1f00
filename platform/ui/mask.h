#pragma once
#include "platform/engine/component.h"

namespace qv {

// Clips the drawing and the touches of the children to this rectangle (axis aligned on the
// screen). Mask also needs a graphic on its object, drawn when showMaskGraphic is set.
class RectMask2D : public Component {
public:
    RectMask2D() { kinds_ |= kMaskKind; }
};
class Mask : public Component {
public:
    Mask() { kinds_ |= kMaskKind; }
    bool showMaskGraphic = true;
};

}  // namespace qv

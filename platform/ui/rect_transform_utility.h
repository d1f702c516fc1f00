#pragma once
// Conversions between screen points (pixels, origin bottom left) and interface rectangles.
// cam is the camera of the rectangle's canvas; null for an overlay canvas.
#include "platform/engine/math.h"

namespace qv {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point in rect's local space under the screen point; false when it cannot be found.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    // The world point on rect's plane under the screen point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
};

}  // namespace qv

/*
 * Converts between screen points and points on a rectangle. The containment test asks for the
 * local point, which in turn asks for the world point, so a null rectangle is refused in one place
 * and comes back as false through both callers. Without a camera, screen coordinates are used as
 * world coordinates unchanged.
 */
#include "platform/ui/rect_transform_utility.h"

#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"

namespace qv {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 p, const Camera* cam,
                                                              Vector3& world) {
    if (!rect) return false;
    world = cam ? cam->ScreenToWorldPoint({p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
    // Orthographic views look straight down z: the point lands on the rectangle's plane.
    world.z = rect->position().z;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 p, const Camera* cam,
                                                              Vector2& local) {
    Vector3 w;
    // On failure local keeps whatever value the caller gave it.
    if (!ScreenPointToWorldPointInRectangle(rect, p, cam, w)) return false;
    Vector3 l = rect->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 p, const Camera* cam) {
    Vector2 local;
    // Both sides are measured around the pivot, so they compare directly.
    return ScreenPointToLocalPointInRectangle(rect, p, cam, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace qv

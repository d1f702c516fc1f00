/*
 * Keeps the enabled cameras in one shared list and converts points between world units, screen
 * pixels and viewport fractions. Cameras enter the list in OnEnable and leave it in OnDisable, and
 * main() and allCameras() read it. World conversions take a fresh View of the component, and
 * viewport ones use pixelRect(), so a changed rect or screen size counts from the next call.
 */
#include "platform/ui/camera.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace qv {
namespace {
std::vector<Camera*>& Cams() {
    static std::vector<Camera*> c;
    return c;
}
Rect PixelRectOf(const Rect& r) {
    return {r.x * Screen::width, r.y * Screen::height, r.width * Screen::width, r.height * Screen::height};
}
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Cams())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}
const std::vector<Camera*>& Camera::allCameras() { return Cams(); }

void Camera::OnEnable() {
    UiSystem::Install();
    auto& v = Cams();
    // A repeated enable must not list the camera twice.
    if (std::find(v.begin(), v.end(), this) != v.end()) return;
    // Creation order, so main() is stable when several cameras carry the tag.
    auto at = std::upper_bound(v.begin(), v.end(), this, [](Camera* a, Camera* b) { return a->order_ < b->order_; });
    v.insert(at, this);
}
void Camera::OnDisable() { std::erase(Cams(), this); }

Rect Camera::pixelRect() const { return PixelRectOf(rect); }
float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : Screen::aspect();
}

Camera::View Camera::view() const {
    View v;
    v.position = transform()->position();
    v.orthographicSize = orthographicSize;
    v.rect = rect;
    return v;
}

float Camera::View::pixelsPerUnit() const {
    Rect p = PixelRectOf(rect);
    // orthographicSize is half the visible height: at 5.68, a viewport 1280 pixels high gives 1280
    // / 11.36, about 112.7 pixels per unit.
    return orthographicSize > 0 ? p.height / (2 * orthographicSize) : 1;
}
Vector3 Camera::View::WorldToScreen(Vector3 w) const {
    Rect p = PixelRectOf(rect);
    float ppu = pixelsPerUnit();
    return {p.x + p.width / 2 + (w.x - position.x) * ppu, p.y + p.height / 2 + (w.y - position.y) * ppu,
            w.z - position.z};
}
Vector3 Camera::View::ScreenToWorld(Vector3 s) const {
    Rect p = PixelRectOf(rect);
    float ppu = pixelsPerUnit();
    // A viewport of zero height gives a scale of zero, which would divide by zero below.
    if (ppu == 0) ppu = 1;
    // Undoes WorldToScreen: the half viewport comes off before the scale, and s.z is a distance
    // from the camera.
    return {position.x + (s.x - p.x - p.width / 2) / ppu, position.y + (s.y - p.y - p.height / 2) / ppu,
            position.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return view().WorldToScreen(w); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return view().ScreenToWorld(s); }
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    // An empty viewport side yields 0 instead of a division by zero.
    return {p.width ? (s.x - p.x) / p.width : 0, p.height ? (s.y - p.y) / p.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

}  // namespace qv

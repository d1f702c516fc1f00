#pragma once
// The main menu's VIP window (the plans, the subscriber view with the daily bonus) and its
// entrance button.
namespace qv {
class Transform;
}

namespace qv::scenes {
void AddVipWindow(Transform* canvas, Transform* entranceParent);
}  // namespace qv::scenes

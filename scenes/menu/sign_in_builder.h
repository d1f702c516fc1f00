#pragma once
// The seven-day sign-in on the main menu: its entrance on the chapter overview and its window.
namespace qv {
class Transform;
}
class GameUIController;

namespace qv::scenes {

void AddSignInWindow(GameUIController& c, Transform* canvas);

}  // namespace qv::scenes

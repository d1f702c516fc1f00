#pragma once
// The sign-in windows on the main menu: their entrances on the chapter overview and windows.
namespace qv {
class Transform;
}
class GameUIController;

namespace qv::scenes {

void AddSignInWindow(GameUIController& c, Transform* canvas);
// The 30-day calendar, its entrance and the start-up chain that offers it.
void AddSignCalendar(GameUIController& c, Transform* canvas);

}  // namespace qv::scenes

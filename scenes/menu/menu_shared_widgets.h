#pragma once
// The menu's shared pieces: where toasts appear, the reward pop-up with its titles, tile and
// flight targets, the heroes page's two skill buttons (refused while locked), the settings
// window's social login, and the windows' pop-out.
namespace qv {
class Transform;
}
class GameUIController;

namespace qv::scenes {
void AddMenuSharedWidgets(GameUIController& c, Transform* canvas);
}

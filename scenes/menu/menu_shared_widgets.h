#pragma once
// The menu's shared pieces: where toasts appear, the reward pop-up with its titles, tile and
// flight targets, the heroes page's two skill buttons (refused while locked), the settings
// window's social login, and the windows' pop-out.
namespace qv {
class Transform;
}
class GameUIController;

namespace qv {
class Text;
template <class T> class Ref;
}  // namespace qv

namespace qv::scenes {
void AddMenuSharedWidgets(GameUIController& c, Transform* canvas);
// The icon beside a top-bar counter: where flying icons of that goods land.
Transform* IconOf(const Ref<Text>& counterNumber);
}

#pragma once
// The menu's shared pieces: where toasts appear, the reward pop-up with its titles, tile and
// flight targets, the heroes page's two skill buttons (refused while locked), the settings
// window's social login, and the windows' pop-out.
namespace qv {
class Text;
class Transform;
}
class GameUIController;
class TextColorGradient;

namespace qv {
class Text;
template <class T> class Ref;
}  // namespace qv

namespace qv::scenes {
void AddMenuSharedWidgets(GameUIController& c, Transform* canvas);
// The menu's gold lettering on a title: light at each glyph's top, deep at its foot; grey
// while its item is locked.
TextColorGradient* GoldLettering(Text* t);
// The icon beside a top-bar counter: where flying icons of that goods land.
Transform* IconOf(const Ref<Text>& counterNumber);
}

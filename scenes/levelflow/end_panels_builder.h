#pragma once
// The battle scene's end panels: the lose panel, then the win panel (made last, so that
// WinLosePaneCallBack::Instance, which the advert rewards use, is the win panel), and the
// two piggy-bank windows the win panel opens.
namespace qv {
class Transform;
}

namespace qv::scenes {
// Called by the battle scene's builder with its interface canvas.
void AddEndPanels(Transform* canvas);
}  // namespace qv::scenes

#pragma once
// The battle scene's end panels: the lose panel, then the win panel (made last, so that
// WinLosePaneCallBack::Instance, which the advert rewards use, is the win panel), and the
// two piggy-bank windows the win panel opens.
#include "platform/engine/math.h"

namespace qv {
class GameObject;
class Transform;
}

namespace qv::scenes {
// Called by the battle scene's builder with its interface canvas.
void AddEndPanels(Transform* canvas);
// The piggy icon (shown from its start only while the player owns a piggy bank; a tap opens
// the panel), and the piggy panel with the started pop-up; the main menu has them too.
GameObject* AddPiggyIcon(Transform* parent, Vector2 anchor, Vector2 pos);
// dimBehind: a dim under each window while it is open (the menu's; the win panel has its own).
void AddPiggyWindows(Transform* canvas, bool dimBehind);
}  // namespace qv::scenes

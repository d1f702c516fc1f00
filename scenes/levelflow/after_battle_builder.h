#pragma once
// The battle scene's windows around the end of a battle: the pause panel behind the "II"
// button, the win celebration, the place of the revive window and its template
// "Resurrection".
namespace qv {
class Transform;
}
class BattlePausePanel;
class WinLosePaneCallBack;

namespace qv::scenes {
// Makes the top bar's pause object a button that catches its touch and pauses.
void MakePauseButton(Transform* pauseObject, BattlePausePanel* panel);
BattlePausePanel* AddPausePanel(Transform* canvas);
void AddWinCelebration(Transform* canvas, WinLosePaneCallBack* win);
void AddReviveLocation(Transform* canvas);
void RegisterReviveTemplate();
}  // namespace qv::scenes

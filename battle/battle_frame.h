#pragma once
// Motions that advance a fixed distance each frame (monster shots, charges, the hero's
// walk, energy orbs) rather than by frame time. Frames keep coming while the game is
// paused, so those motions ask here and stand still while the time scale is 0.
#include "platform/engine/time.h"

namespace BattleFrame {
inline bool IsPaused() { return qv::Time::timeScale <= 0.f; }
}  // namespace BattleFrame

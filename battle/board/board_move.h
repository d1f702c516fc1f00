#pragma once
// The board's one-row step: a monster or a placeholder slides down by distance over
// seconds of game time and lands exactly.
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace BoardMove {
qv::Routine SlideDown(qv::Transform* t, float distance, float seconds);
}

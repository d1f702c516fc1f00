#include "battle/board/board_move.h"

#include "platform/engine/time.h"

using namespace qv;

namespace BoardMove {

Routine SlideDown(Transform* t, float distance, float seconds) {
    float left = distance;
    while (true) {
        float step = Time::deltaTime / seconds * distance;
        Vector3 p = t->localPosition;
        // Lands exactly; a rounding crumb is not worth a frame of its own.
        if (left <= step + 1e-5f) {
            p.y -= left;
            t->localPosition = p;
            co_return;
        }
        p.y -= step;
        left -= step;
        t->localPosition = p;
        co_await NextFrame{};
    }
}

}  // namespace BoardMove

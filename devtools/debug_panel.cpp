/*
 * Changes the ball speed of the running battle in fixed steps and rewrites the caption after each
 * press, including a refused one.
 */
#include "devtools/debug_panel.h"

#include <sstream>

#include "battle/turn_loop.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

using namespace qv;

void DebugPanel::Start() { UpdateSpeedText(); }

void DebugPanel::IncreaseBallSpeed() {
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->BallSpeed += kStep;
    UpdateSpeedText();
}

// At 100 a press gives 50; at 50 the result would be 0, so the speed stays.
void DebugPanel::ReduceBallSpeed() {
    if (TestGameManager* gm = TestGameManager::instance.get()) {
        // A speed of 0 would leave the volley standing still and the turn never ending.
        if (gm->BallSpeed - kStep <= 0) Log::Warning("debug panel: the ball speed stays above 0");
        else gm->BallSpeed -= kStep;
    }
    UpdateSpeedText();
}

void DebugPanel::UpdateSpeedText() {
    Text* t = ballSpeedText.get();
    TestGameManager* gm = TestGameManager::instance.get();
    if (!t || !gm) return;
    std::ostringstream s;
    // A stream writes 350 as "350", without the trailing zeros std::to_string adds to a float.
    s << gm->BallSpeed;
    t->text = kCaption + s.str();
}

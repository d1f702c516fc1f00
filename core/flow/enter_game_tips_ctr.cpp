/*
 * Hides every child picture when the screen starts, then shows one at random.
 */
#include "core/flow/enter_game_tips_ctr.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

using namespace qv;

void EnterGameTipsCtr::Start() {
    Transform* t = transform();
    for (Transform* child : t->children()) child->gameObject()->SetActive(false);
    const int count = t->childCount();
    if (count < kTipCount)
        Log::Error("loading tips: " + std::to_string(count) + " tip pictures under " + gameObject()->name + ", " +
                   std::to_string(kTipCount) + " expected; choosing among those present");
    // With 5 children the draw covers 0 to 4; with 12 it covers 0 to 7, so later children stay
    // hidden.
    const int choices = std::min(count, kTipCount);
    if (choices == 0) return;
    t->GetChild(Random::Range(0, choices))->gameObject()->SetActive(true);
}

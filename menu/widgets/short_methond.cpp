/*
 * Flips t between 1 and -1 and shows the group only at 1, skipping empty entries.
 */
#include "menu/widgets/short_methond.h"

#include "platform/engine/game_object.h"

using namespace qv;

void ShortMethond::Switch() {
    t = -t;
    for (auto& g : gameObjects)
        if (g) g->SetActive(t == 1);
}

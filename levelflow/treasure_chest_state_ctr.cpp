/*
 * Turns a chest state into two switches, with at most one object on per accepted state.
 */
#include "levelflow/treasure_chest_state_ctr.h"

#include "platform/engine/game_object.h"

void TreasureChestStateCtr::SetChestState(int state) {
    if (state < 0 || state > 2) return;
    if (treasureChest) treasureChest->SetActive(state == 1);
    if (treasureChestOpened) treasureChestOpened->SetActive(state == 2);
}

#include "battle/units/treasure_chest_unit.h"

#include "battle/board/board_views.h"
#include "core/context/game_context.h"
#include "core/levels/chest_mob_mgr.h"

void TreasureChestUnit::die() {
    if (isDead) return;
    BaseUnit::die();
    GameContext* gc = GameContext::instance.get();
    ChestMobMgr* chests = gc ? gc->chestMgr.get() : nullptr;
    if (!chests) return;
    // Paid once: a chest already taken (a second chest monster in a row) pays nothing.
    if (auto paid = chests->PayChest(gc->userProfiles.curGameLevelIndex))
        ChestWindowView::Get().OpenChest(paid->gold, paid->diamond);
}

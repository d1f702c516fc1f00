/*
 * Clears process-wide state by hand, because statics outlive the engine and the fixture of a
 * single case. Flags go to false, numbers to 0 and callbacks to null, while classes that keep more
 * state are reset through their own methods. The store's fixture calls it in SetUp and in Restart,
 * each time before GameContext::Instance(), so the context starts from these values.
 */
#pragma once
// The statics the game's scenes carry from one to the next, set back to what a new process
// starts with. Fixtures that load real scenes call it around each case.
#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "core/heroes/hero_events.h"
#include "core/texts/language_id_record.h"
#include "core/time/time_scale_holds.h"
#include "levelflow/game_data_cache.h"
#include "core/contracts/back2_shop.h"
#include "core/contracts/game_info.h"
#include "core/contracts/pop_window_hook.h"
#include "menu/menu_neighbours.h"
#include "menu/widgets/player_get_asset_display.h"
#include "store/ads/ad_mgr.h"
#include "store/player_purchase.h"
#include "quests/comics/comic_mgr.h"
#include "quests/day_task_manager.h"
#include "quests/sign_in/sign_manager.h"
#include "quests/tutorial/tutorial_manager.h"

namespace qvtest {

// A static that scenes change needs a line here, or its value carries over into the next case.
inline void ResetProcessStatics() {
    LanguageIDRecord::Reset();
    GameContext::playerHasPlayedGame = false;
    GameContext::enterGame = false;
    GameContext::gaming = false;
    GameContext::WinGameOnTheLastOne = false;
    GameContext::socialLoginAsked = false;
    Back2Shop::gotoDiamondShop = false;
    Back2Shop::gotoCoinShop = false;
    PlayerPurchase::addProperty = false;
    GameInfo::ChapterID = 0;
    // Callbacks are dropped because one left by an earlier case may refer to objects that are
    // already gone.
    PopWindowHook::ClosetAction = nullptr;
    GameDataCache::LevelResult.reset();
    MenuNeighbours::showChapterStartComic = nullptr;
    MenuNeighbours::onChooseLevelPage = nullptr;
    MenuNeighbours::initAdButton = nullptr;
    DayTaskManager::ResetForTesting();
    ComicMgr::ResetRequests();
    PlayerGetAssetDisplay::ShoppingDetailsShow = nullptr;
    TimeScaleHolds::ReleaseAll();
    UIActions::CloseADButton = nullptr;
    UIActions::WatchedDailyCoinAD = nullptr;
    UIActions::ClearAdvertSlots();
    UIActions::PrintingFinished = nullptr;
    AdRewardSlots::requestedAdvert = 0;
    AdMgr::WatchADGetStoneEndCallBack = nullptr;
    TutorialManager::ResetRun();
    HeroEvents::charUnlocked = nullptr;
}

}  // namespace qvtest

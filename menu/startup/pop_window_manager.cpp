#include "menu/startup/pop_window_manager.h"

#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "platform/engine/clock.h"
#include "platform/prefs/player_prefs.h"
#include "quests/sign_in/sign_manager.h"

using namespace qv;

void PopWindowManager::Start() { StartCoroutine(Chain()); }

Routine PopWindowManager::Chain() {
    co_await WaitForSeconds{kWaitSeconds};
    GameContext* gc = GameContext::Instance();
    if (!gc || gc->userProfiles.curLevelIndex < kFirstOfferingLevel) co_return;
    QuestServices& quests = QuestServices::Get();
    // Never over a tutorial step's mask; asked once a day, not at every return from a battle.
    if (quests.HasTutorialThisLevel() || quests.IsPrimeTutorial()) co_return;
    const int today = int(Clock::Now().Date().ticks / DateTime::kTicksPerDay);
    if (PlayerPrefs::GetInt(kOfferedDayKey, 0) == today) co_return;
    SignManager::loadSign();
    SignManager* sign = SignManager_.get();
    if (!sign || !SignManager::Due()) co_return;
    PlayerPrefs::SetInt(kOfferedDayKey, today);
    offered_ = true;
    sign->click_openSign();
}

#include "store/ads/ad_mgr.h"

#include "battle/level_result.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/services/fire_base_log.h"
#include "levelflow/level_progression.h"
#include "levelflow/pause/battle_pause_button.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"

using namespace qv;

void UIActions::RunOnce(std::function<void()>& slot) {
    std::function<void()> once = std::move(slot);
    slot = nullptr;
    if (once) once();
}

void AdMgr::ResetStoneRecord() { PlayerPrefs::SetInt(AD_STONE_ACCUMULATOR, 0); }

int AdMgr::GetADGoldAmount() {
    GameContext* gc = GameContext::Instance();
    if (!gc || gc->AdGoldReward.empty()) return 0;
    int chapter = GameContext::GetChapter(gc->userProfiles.curGameLevelIndex);
    if (chapter < 0) chapter = 0;
    if (size_t(chapter) >= gc->AdGoldReward.size()) chapter = int(gc->AdGoldReward.size()) - 1;
    return gc->AdGoldReward[size_t(chapter)];
}

bool AdMgr::IsStarAdLogicReady() {
    GameContext* gc = GameContext::Instance();
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gc || !gm || !gm->isWin || !gm->currentLevelResult) return false;
    int stored = 0;
    if (auto flags = gc->GetLevelResult(gc->userProfiles.curGameLevelIndex)) stored = LevelResultCodec::StarCount(*flags);
    int count = 0;
    StarFlags now = gm->currentLevelResult->GetStar(count);
    return stored != 3 && now[1] && !now[2];
}

namespace {
// The win panel of a won battle, or null.
WinLosePaneCallBack* WonPanel() {
    WinLosePaneCallBack* p = WinLosePaneCallBack::Instance.get();
    if (!p || p->PanelID != WinLosePaneCallBack::kWinPanel || !p->Result().isWin) return nullptr;
    return p;
}
}  // namespace

bool AdMgr::PayGold() {
    GameContext* gc = GameContext::Instance();
    WinLosePaneCallBack* panel = WonPanel();
    if (!gc || !panel) {
        Log::Warning("advert gold: no won battle's panel; nothing paid");
        return false;
    }
    UIActions::RunOnce(UIActions::CloseADButton);
    const int gold = GetADGoldAmount();
    gc->userProfiles.gold += gold;
    // The gold and the advert it pays for in one saved step.
    gc->SaveUserProfiles();
    FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, "level_" + std::to_string(gc->userProfiles.curLevelIndex),
                                  "gold", "ad", gold);
    GameAnalytics::Get().DesignEvent("Reward2finish");
    panel->RefreshTopAssetBar();
    panel->FlyingADCoin();
    return true;
}

bool AdMgr::PayStar() {
    GameContext* gc = GameContext::Instance();
    WinLosePaneCallBack* panel = WonPanel();
    // Three stars are stored only with the top-up that goes with them.
    if (!gc || !panel) {
        Log::Warning("advert star: no won battle's panel; nothing paid");
        return false;
    }
    UIActions::RunOnce(UIActions::CloseADButton);
    panel->ADRewardFullStar();
    gc->userProfiles.lastStarAdDatetime = Clock::Now().ToString();
    gc->SaveAll();
    return true;
}

bool AdMgr::PayRevive() {
    GameContext* gc = GameContext::Instance();
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gc || !gm || !gm->isLose) {
        Log::Warning("advert revive: no fallen hero; nothing paid");
        return false;
    }
    GameAnalytics::Get().DesignEvent("Reward8finish");
    gm->Revive(kReviveHp);
    gc->userProfiles.lastReviveAdDatetime = Clock::Now().ToString();
    gc->SaveAll();
    if (BattlePauseButton* b = BattlePauseButton::instance.get()) b->SetActive(true);
    LevelProgression::Send(ProgressionStatus::Start);
    return true;
}

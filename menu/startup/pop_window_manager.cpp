/*
 * Opens the day's offers one at a time: a coroutine opens the first due window, and a close hook
 * opens the following ones. Chain passes its gates and calls OpenNext; a window's close comes back
 * through PopWindowHook::ClosetAction to OnClose, which calls OpenNext again from the step just
 * closed. The two halves meet in waiting_, which names the window whose close may lead on and is
 * Step::None when no close should.
 */
#include "menu/startup/pop_window_manager.h"

#include "core/context/game_context.h"
#include "core/contracts/pop_window_hook.h"
#include "core/contracts/quest_services.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "quests/sign_in/sign_manager.h"
#include "store/offers/offer_windows.h"
#include "store/offers/package_in_turn_mgr.h"
#include "store/sub_scription_window_ctr.h"
#include "store/vip_daily_bonus_panel_ctrl.h"

using namespace qv;

namespace {
int Today() { return int(Clock::Now().Date().ticks / DateTime::kTicksPerDay); }
}  // namespace

void PopWindowManager::Start() {
    Ref<PopWindowManager> self(this);
    PopWindowHook::ClosetAction = [self](Component* window) {
        if (PopWindowManager* m = self.get()) m->OnClose(window);
    };
    // The hook and its owner are shared by all managers, and the last one started holds both. An
    // older menu destroyed afterwards sees another owner and leaves the newer handler in place.
    hookOwner_ = this;
    StartCoroutine(Chain());
}

void PopWindowManager::OnDestroy() {
    // While the hook is this menu's; a scene without the chain leaves windows' closes alone.
    if (hookOwner_ != this) return;
    PopWindowHook::ClosetAction = nullptr;
    hookOwner_ = nullptr;
}

bool PopWindowManager::Blocked() const {
    QuestServices& quests = QuestServices::Get();
    return quests.HasTutorialThisLevel() || quests.IsPrimeTutorial();
}

Routine PopWindowManager::Chain() {
    // Taken before the wait, as the menu found it.
    const bool bonusDue = VIPDailyBonusPanelCtrl::CheckBonusCondition();
    co_await WaitForSeconds{kWaitSeconds};
    GameContext* gc = GameContext::Instance();
    if (!gc || gc->userProfiles.curLevelIndex < kFirstOfferingLevel) co_return;
    // Never over a tutorial step's mask; asked once a day, not at every return from a battle.
    if (Blocked()) co_return;
    if (PlayerPrefs::GetInt(kOfferedDayKey, 0) == Today()) co_return;
    SignManager::loadSign();
    // The day is written only once a window has opened, so a start that found nothing due can try
    // again the same day.
    if (!OpenNext(Step::None, bonusDue)) co_return;
    PlayerPrefs::SetInt(kOfferedDayKey, Today());
    offered_ = true;
}

bool PopWindowManager::OpenNext(Step after, bool vipBonusDue) {
    GameContext* gc = GameContext::Instance();
    if (!gc) return false;
    // The steps fall through in order: None tries all three, Sign tries Vip and Thunder, Vip tries
    // only Thunder.
    if (after == Step::None)
        if (SignManager* sign = SignManager_.get(); sign && SignManager::Due()) {
            waiting_ = Step::Sign;
            sign->click_openSign();
            if (sign->Open()) return true;
            waiting_ = Step::None;
        }
    if (after == Step::None || after == Step::Sign)
        if (SubScriptionWindowCtr* vip = SubScriptionWindowCtr_.get();
            vip && (gc->userProfiles.isSubscribed != 1 || vipBonusDue)) {
            waiting_ = Step::Vip;
            vip->OpenWindow();
            return true;
        }
    if (after != Step::Thunder)
        if (packageInTurnMgr* offers = packageInTurnMgr_.get(); offers && packageInTurnMgr::ThunderPackDue()) {
            waiting_ = Step::Thunder;
            offers->OpenLightningPackage();
            if (offers->LightningOpen()) return true;
        }
    // This also clears the Thunder step set above when its window did not open.
    waiting_ = Step::None;
    return false;
}

void PopWindowManager::OnClose(Component* window) {
    Step closed = Step::None;
    // The calendar and VIP windows are matched by identity, the thunder window by type, since no
    // reference to it is kept here.
    if (window && window == static_cast<Component*>(SignManager_.get())) closed = Step::Sign;
    else if (window && window == static_cast<Component*>(SubScriptionWindowCtr_.get())) closed = Step::Vip;
    else if (window && dynamic_cast<LightningWindow*>(window)) closed = Step::Thunder;
    // A window the player opened by hand closes and that is all.
    if (closed == Step::None || closed != waiting_) return;
    waiting_ = Step::None;
    // A tutorial may have begun while the window was open, so the block is asked again.
    if (closed == Step::Thunder || Blocked()) return;
    OpenNext(closed, VIPDailyBonusPanelCtrl::CheckBonusCondition());
}

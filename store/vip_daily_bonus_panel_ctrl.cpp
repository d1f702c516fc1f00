/*
 * Pays a subscriber's daily bonus and shows whether it can be claimed. CheckBonusCondition joins
 * the subscription mark with a comparison of the stored day and today; both the panel's look and
 * the payment ask it. A click pays through HandOutBonus, which stores today's number, and then
 * runs InitPanel again, so the button turns off at once.
 */
#include "store/vip_daily_bonus_panel_ctrl.h"

#include "core/context/game_context.h"
#include "core/contracts/menu_services.h"
#include "core/records/balance.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

// The default 0 matches no real date, so a subscriber who has never claimed is due.
int VIPDailyBonusPanelCtrl::lastVIPBonusHandOutDate() { return PlayerPrefs::GetInt(kLastDayKey, 0); }

int VIPDailyBonusPanelCtrl::Today() {
    DateTime now = Clock::Now();
    // Year 2031, month 4, day 9 gives 20310000 + 400 + 9 = 20310409.
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

bool VIPDailyBonusPanelCtrl::IsTodayBonusNotHandOut() { return lastVIPBonusHandOutDate() != Today(); }

bool VIPDailyBonusPanelCtrl::CheckBonusCondition() {
    GameContext* gc = GameContext::instance.get();
    return gc && gc->userProfiles.isSubscribed == 1 && IsTodayBonusNotHandOut();
}

void VIPDailyBonusPanelCtrl::InitPanel() {
    // InitPanel runs on each redraw of the window; without the flag every run would add another
    // listener and one click would call HandOutBonus several times.
    if (!wired_ && GetVipBtn) {
        wired_ = true;
        Ref<VIPDailyBonusPanelCtrl> self(this);
        GetVipBtn->onClick.AddListener([self] {
            if (VIPDailyBonusPanelCtrl* p = self.get()) {
                p->HandOutBonus();
                p->InitPanel();
            }
        });
    }
    if (GameContext* gc = GameContext::instance.get()) {
        if (gold) gold->text = std::to_string(gc->userProfiles.gold);
        if (diamond) diamond->text = std::to_string(gc->userProfiles.diamond);
    }
    const bool due = CheckBonusCondition();
    if (GetVipEnable) GetVipEnable->SetActive(due);
    if (GetVipDisable) GetVipDisable->SetActive(!due);
    if (GetVipBtn) GetVipBtn->interactable = due;
}

bool VIPDailyBonusPanelCtrl::HandOutBonus() {
    GameContext* gc = GameContext::instance.get();
    if (!gc || !CheckBonusCondition()) return false;
    UserProfiles& p = gc->userProfiles;
    Credit(p.gold, kGold);
    Credit(p.diamond, kDiamond);
    // One commit: the day and the goods go to the store together.
    PlayerPrefs::SetInt(kLastDayKey, Today());
    gc->SaveAll();
    Log::Info("VIP daily bonus handed out");
    if (gold) gold->text = std::to_string(p.gold);
    if (diamond) diamond->text = std::to_string(p.diamond);
    MenuServices::Get().RefreshUserInfo();
    return true;
}

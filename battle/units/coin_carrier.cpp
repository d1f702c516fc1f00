/*
 * Sends a monster's gold to the side bar. The purse is settled once, in Start or by SplitFrom.
 * Shot collisions then take one coin at a time, and the death call sends what is left. The paths
 * that fly coins first ask HasBar, so a scene without the bar leaves the purse untouched.
 */
#include "battle/units/coin_carrier.h"

#include "battle/board/board_views.h"
#include "battle/shots/bullet.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "core/levels/highest_level_tracker.h"
#include "platform/engine/transform.h"
#include "platform//engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collision2d.h"

using namespace qv;

void CoinCarrier::Start() {
    HasBar();
    // A share given by SplitFrom before Start runs must not be replaced by the replay purse.
    if (purseSet_) return;
    GameContext* ctx = GameContext::instance.get();
    bool replay = ctx && ctx->userProfiles.curGameLevelIndex < ctx->userProfiles.curLevelIndex;
    if (replay || HighestLevelTracker::GetHighestLevelEnteredTimes() > 1) goldAmount = kReplayPurse;
}

bool CoinCarrier::HasBar() {
    if (CoinBarView::Present()) return true;
    // Without the bar the coins have nowhere to go: logged once, the monster fights on.
    if (!reported_) Log::Error("CoinCarrier: no side asset bar in this scene; its coins do not fly");
    reported_ = true;
    return false;
}

void CoinCarrier::SplitFrom(CoinCarrier& mother) {
    goldAmount = mother.goldAmount / 2;
    // The sum is kept: 25 splits into 12 for the copy and 13 for the mother.
    mother.goldAmount -= goldAmount;
    purseSet_ = true;
}

bool CoinCarrier::CheckTriggerCondition() const {
    const BaseUnit* u = GetComponent<BaseUnit>();
    return u && !u->IsShielded();
}

void CoinCarrier::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->GetComponent<Bullet>() || !CheckTriggerCondition() || !HasBar()) return;
    CoinBarView& bar = CoinBarView::Get();
    bar.ShowGoldBar();
    // An empty purse still flies a coin, but with amount 0, so goldAmount does not fall below zero
    // here.
    int amount = goldAmount > 0 ? 1 : 0;
    bar.FlyOneCoinFromMobToBar(transform()->position(), amount);
    goldAmount -= amount;
}

void CoinCarrier::OnMobBeatToDie() {
    if (!HasBar()) return;
    CoinBarView& bar = CoinBarView::Get();
    bar.ShowGoldBar();
    bar.FlyMultipleCoinFormMobToBar(transform()->position(), goldAmount);
    goldAmount = 0;
}

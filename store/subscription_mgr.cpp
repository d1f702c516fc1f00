/*
 * Keeps the subscription as two stored values, a mark and an end date, which a grant sets and an
 * ending clears. isSubscribed reads the mark alone, so a date that has passed changes nothing
 * until CheckStoredEnd compares it with the clock. Ending also saves and redraws the window and
 * the menu, while a grant does neither itself.
 */
#include "store/subscription_mgr.h"

#include "core/contracts/menu_services.h"
#include "store/sub_scription_window_ctr.h"

#include "core/context/game_context.h"
#include "core/records/balance.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"

using namespace qv;

int SubscriptionMgr::PlanOf(const std::string& productId) {
    for (size_t i = 0; i < subtypes.size(); ++i)
        if (productId == subtypes[i]) return int(i);
    return -1;
}

bool SubscriptionMgr::isSubscribed() {
    GameContext* gc = GameContext::instance.get();
    return gc && gc->userProfiles.isSubscribed == 1;
}

int SubscriptionMgr::CalculateVIPGoldReward(int gold) {
    if (!isSubscribed()) return gold;
    // With 7 gold the product is about 8.4, and the cast gives 8.
    return int(GoldFactor * float(gold));
}

void SubscriptionMgr::SubSuccessHandle(const std::string& productId) {
    GameContext* gc = GameContext::instance.get();
    const int plan = PlanOf(productId);
    if (!gc || plan < 0) return;
    UserProfiles& up = gc->userProfiles;
    Log::Info(std::to_string(up.isSubscribed) + " ==============================");
    // Read before the mark is set below: afterwards joining would always be false and the stamina
    // never credited.
    const bool joining = up.isSubscribed != 1;
    if (joining && up.stamina < GameContext::VIP_MAX_STAMINA) Credit(up.stamina, kJoinStamina);
    up.isSubscribed = 1;
    gc->RefreshMaxStamina();
    // The plan's days run from now, or from the end still to come of the running plan.
    DateTime from = Clock::Now();
    // A month bought with 5 days left ends 35 days from now; an unreadable end counts from now.
    if (auto end = DateTime::Parse(gc->storeProfiles.subscriptionEnd); end && *end > from) from = *end;
    gc->storeProfiles.subscriptionEnd = from.AddDays(kPlanDays[size_t(plan)]).ToString();
    Log::Info("dingyue chenggong");
}

void SubscriptionMgr::EndSubscription(const std::string& why) {
    GameContext* gc = GameContext::instance.get();
    if (!gc || gc->userProfiles.isSubscribed == 0) return;
    gc->userProfiles.isSubscribed = 0;
    // A future end left here would be extended by the next grant as if the plan still ran.
    gc->storeProfiles.subscriptionEnd.clear();
    gc->RefreshMaxStamina();
    gc->SaveAll();
    Log::Info("subscription ended: " + why);
    SubScriptionWindowCtr::Refresh();
    MenuServices::Get().RefreshUserInfo();
}

void SubscriptionMgr::CheckStoredEnd() {
    GameContext* gc = GameContext::instance.get();
    if (!gc || gc->userProfiles.isSubscribed == 0) return;
    auto end = DateTime::Parse(gc->storeProfiles.subscriptionEnd);
    if (!end) {
        // No readable end: a subscription granted before ends were kept runs a week from now.
        gc->storeProfiles.subscriptionEnd = Clock::Now().AddDays(kPlanDays[0]).ToString();
        // Saved so that the next check finds this date instead of granting another week.
        gc->SaveStoreProfiles();
        Log::Warning("subscription end unreadable: a week from now assumed");
        return;
    }
    if (*end <= Clock::Now()) EndSubscription("its end " + end->ToString() + " has passed");
}

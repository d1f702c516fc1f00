#include "store/services/facebook_utils.h"

#include "core/records/balance.h"

#include <cstdint>

#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "core/services/fire_base_log.h"

using namespace qv;

namespace {
constexpr double kFollowSeconds = 3;
}

void FacebookUtils::StartFollowCheck() { followCheckStart = Clock::Now(); }

bool FacebookUtils::IsCheckFollowSucceed() {
    if (followCheckStart.ticks == INT64_MAX) return false;
    return Clock::Now().SecondsSince(followCheckStart) > kFollowSeconds;
}

void FacebookUtils::OnFacebookRewarded(int gold) {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    UserProfiles& p = gc->userProfiles;
    Credit(p.gold, gold);
    Log::Info("follow reward: " + std::to_string(gold) + " gold");
    FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, "level_" + std::to_string(p.curLevelIndex), "gold", "iap",
                                  gold);
}

void FacebookUtils::TerminateFacebookFollowCheck() { followCheckStart = DateTime{INT64_MAX}; }

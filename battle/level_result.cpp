/*
 * Tallies the hits and kills of one battle, rates them in stars and prices the win. GetStar works
 * from the kill count and the hero's hit points at the moment of the call, so its answer can
 * change while the battle runs. GetReward without an argument weighs those stars against the ones
 * already stored for the level, so SetFinalReward has to run before the new stars are stored, or
 * the win is paid as a replay. Outcome takes fresh stars but the reward fixed earlier.
 */
#include "battle/level_result.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/hero/hero_controller.h"
#include "core/context/game_context.h"
#include "core/context/game_context_levels.h"
#include "core/levels/lv_item.h"
#include "platform/engine/log.h"
#include "core/services/fire_base_remote_config.h"

using namespace qv;

namespace {
// Gold scaled by percent and truncated, in whole numbers so that 47 x 120 % gives 56 and
// 10 x 70 % gives 7 exactly. A remote percentage below 0 pays no gold rather than taking it.
int ScaleGold(int gold, long long percent) {
    // Widened before multiplying: 20,000,000 gold x 120 is 2.4 billion, more than a 32-bit int
    // holds.
    long long g = (long long)gold * std::max(0LL, percent) / 100;
    return int(std::clamp(g, (long long)std::numeric_limits<int>::min(), (long long)std::numeric_limits<int>::max()));
}
constexpr int kVipGoldPercent = 120;
}  // namespace

LevelResult::LevelResult(const LvItem& row)
    : rewards{row.star1reward, row.star2reward, row.star3reward}, needKill(row.needKill) {}

void LevelResult::OnDamaged(int dmg) {
    isDamaged = true;
    ++getDamageTime;
    totalGetDamage += dmg;
}

void LevelResult::AddKill(int n) {
    killedEnemies += n;
    if (GameContext* gc = GameContext::instance.get()) gc->achievementProfiles.killMonsters += n;
}

bool LevelResult::IsKillEnough(int& number) const {
    number = needKill;
    return killedEnemies >= needKill;
}

bool LevelResult::IsNoDamaged() const {
    GameContext* gc = GameContext::instance.get();
    // With no hero the hit points count as 0, which meets only a requirement of 0 or less.
    int hp = HeroController::instance ? HeroController::instance->hp : 0;
    return gc && hp >= gc->GetCurrentLevelHpRequirement();
}

StarFlags LevelResult::GetStar(int& star) const {
    StarFlags flags{true, killedEnemies >= needKill, IsNoDamaged()};
    star = LevelResultCodec::StarCount(flags);
    return flags;
}

AchievementReward LevelResult::GetReward(int star) const {
    if (star < 1 || star > 3) {
        Log::Error("LevelResult::GetReward: no reward for " + std::to_string(star) + " stars");
        return {};
    }
    return AchievementReward::Copy(rewards[size_t(star - 1)]);
}

AchievementReward LevelResult::GetReward() const {
    int star = 0;
    GetStar(star);
    GameContext* gc = GameContext::instance.get();
    if (!gc) return GetReward(star);
    int history = gc->GetHitstoryStar(gc->userProfiles.curGameLevelIndex);
    // Stored 2 and reached 2 pays the replay gold; stored 1 and reached 3 pays the whole
    // three-star row, not the difference.
    if (history >= star) {
        AchievementReward replay;
        replay.goldReward = kReplayGold;
        return replay;
    }
    AchievementReward r = GetReward(star);
    // Subscribers get the fixed percentage and skip the remote one; without a remote config the
    // others keep 100 %.
    if (gc->userProfiles.isSubscribed == 1) {
        r.goldReward = ScaleGold(r.goldReward, kVipGoldPercent);
    } else {
        Log::Info("过关奖励金币调控前:" + std::to_string(r.goldReward));
        int percent = gc->remoteConfig ? gc->remoteConfig->Percentage(FireBaseRemoteConfig::LEVEL_REWARD) : 100;
        r.goldReward = ScaleGold(r.goldReward, percent);
        Log::Info("过关奖励金币调控后:" + std::to_string(r.goldReward));
    }
    return r;
}

LevelOutcome LevelResult::Outcome() const {
    LevelOutcome o;
    o.stars = GetStar(o.starCount);
    o.reward = finalReward;
    return o;
}

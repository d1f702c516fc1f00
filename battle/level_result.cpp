#include "battle/level_result.h"

#include <string>

#include "battle/hero/hero_controller.h"
#include "core/game_context.h"
#include "core/game_context_levels.h"
#include "core/lv_item.h"
#include "platform/engine/log.h"
#include "store/services/fire_base_remote_config.h"

using namespace qv;

namespace {
// The subscription's gold factor, 1.2, in whole numbers so that 47 gives 56 exactly.
int VipGold(int gold) { return gold * 12 / 10; }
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
    if (GameContext* gc = GameContext::Instance()) gc->achievementProfiles.killMonsters += n;
}

bool LevelResult::IsKillEnough(int& number) const {
    number = needKill;
    return killedEnemies >= needKill;
}

bool LevelResult::IsNoDamaged() const {
    GameContext* gc = GameContext::Instance();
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
    GameContext* gc = GameContext::Instance();
    if (!gc) return GetReward(star);
    int history = gc->GetHitstoryStar(gc->userProfiles.curGameLevelIndex);
    if (history >= star) {
        AchievementReward replay;
        replay.goldReward = kReplayGold;
        return replay;
    }
    AchievementReward r = GetReward(star);
    if (gc->userProfiles.isSubscribed == 1) {
        r.goldReward = VipGold(r.goldReward);
    } else {
        Log::Info("过关奖励金币调控前:" + std::to_string(r.goldReward));
        float factor = gc->remoteConfig ? gc->remoteConfig->Get_level_reward_config() : 1.0f;
        r.goldReward = int(double(r.goldReward) * double(factor));
        Log::Info("过关奖励金币调控后:" + std::to_string(r.goldReward));
    }
    return r;
}

// The context stores a won battle's stars from here: it is the result that knows them.
void GameContext::UpdateLevelResult(const LevelResult& result) {
    int n = 0;
    StarFlags flags = result.GetStar(n);
    StoreLevelResultStars(*this, flags, n);
}

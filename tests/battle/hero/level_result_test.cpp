// The level result: kills and damage, the three star rules and the reward of a win.
#include <gtest/gtest.h>

#include "battle/hero/hero_controller.h"
#include "battle/level_result.h"
#include "hero_fixture.h"
#include "core/levels/lv_item.h"
#include "platform/engine/game_object.h"
#include "core/services/fire_base_remote_config.h"

using namespace qv;

namespace {

struct LevelResultTest : herotest::ContextFixture {
    LvItem row;
    HeroController* hero = nullptr;
    FireBaseRemoteConfig* remote = nullptr;

    void SetUp() override {
        ContextFixture::SetUp();
        row.needKill = 5;
        row.star1reward.goldReward = 20;
        row.star2reward.goldReward = 45;
        row.star2reward.magicStoneReward = 2;
        row.star3reward.goldReward = 47;
        row.star3reward.diamondReward = 3;
        row.star3reward.dmgStone = 1;
        ctx->chapterHpRequirement = {100, 150};
        ctx->userProfiles.curGameLevelIndex = 7;   // chapter 0: needs 100 hit points
        ctx->userProfiles.encodedLevelResult = std::string(304, '9');
        GameObject* h = GameObject::Create("Hero");
        hero = h->AddComponent<HeroController>();
        GameObject* c = GameObject::Create("Remote");
        remote = c->AddComponent<FireBaseRemoteConfig>();
        ctx->remoteConfig = remote;
    }
    void SetStored(int level, char mask) { ctx->userProfiles.encodedLevelResult[size_t(level)] = mask; }
};

TEST_F(LevelResultTest, CountsKillsAndDamage) {
    LevelResult r(row);
    EXPECT_FALSE(r.IsWin());
    EXPECT_EQ(r.NeedKill(), 5);
    r.OnDamaged(7);
    r.OnDamaged(3);
    EXPECT_TRUE(r.isDamaged);
    EXPECT_EQ(r.getDamageTime, 2);
    EXPECT_EQ(r.totalGetDamage, 10);
    int number = -1;
    EXPECT_FALSE(r.IsKillEnough(number));
    EXPECT_EQ(number, 5);
    r.AddKill(2);
    r.AddKill(3);
    EXPECT_TRUE(r.IsKillEnough(number));
    EXPECT_EQ(ctx->achievementProfiles.killMonsters, 5);
}

TEST_F(LevelResultTest, TheThreeStarRules) {
    struct Case { int kills, needKill, hp; StarFlags flags; int stars; };
    const Case cases[] = {
        {0, 5, 10, {true, false, false}, 1},   // the first star even without a win
        {5, 5, 10, {true, true, false}, 2},    // enough kills
        {0, 0, 10, {true, true, false}, 2},    // needKill 0: the second star with no kill
        {4, 5, 100, {true, false, true}, 2},   // hit points at the requirement
        {4, 5, 99, {true, false, false}, 1},   // one below: no third star, hit or not
        {9, 5, 180, {true, true, true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        row.needKill = c.needKill;
        LevelResult r(row);
        r.killedEnemies = c.kills;
        hero->hp = c.hp;
        int stars = -1;
        EXPECT_EQ(r.GetStar(stars), c.flags);
        EXPECT_EQ(stars, c.stars);
    }
    // A hero hit many times but above the requirement keeps the third star.
    LevelResult r(row);
    for (int i = 0; i < 10; ++i) r.OnDamaged(5);
    hero->hp = 120;
    EXPECT_TRUE(r.IsNoDamaged());
}

TEST_F(LevelResultTest, RewardOfAWin) {
    struct Case { char stored; int kills; int hp; int subscribed; int remote; AchievementReward expect; };
    AchievementReward two = row.star2reward, three = row.star3reward, thirty;
    thirty.goldReward = 30;
    AchievementReward twoHalf = two;
    twoHalf.goldReward = 22;       // 45 x 0.5, truncated
    AchievementReward threeVip = three;
    threeVip.goldReward = 56;      // 47 x 1.2, truncated; the remote setting is ignored
    const Case cases[] = {
        {'9', 5, 10, 0, 100, two},       // first win with 2 stars: the two-star row
        {'9', 5, 10, 0, 50, twoHalf},
        {'3', 5, 10, 0, 100, thirty},    // replay, same stars: 30 gold and nothing else
        {'7', 5, 10, 1, 100, thirty},    // fewer stars than stored, VIP or not
        {'1', 9, 200, 0, 100, three},    // 1 stored, 3 now: the whole three-star row
        {'1', 9, 200, 1, 50, threeVip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.stored) + " remote " + std::to_string(c.remote));
        SetStored(7, c.stored);
        ctx->userProfiles.isSubscribed = c.subscribed;
        remote->FetchParams("level_reward:" + std::to_string(c.remote));
        LevelResult r(row);
        r.killedEnemies = c.kills;
        hero->hp = c.hp;
        r.SetFinalReward();
        const AchievementReward& got = r.finalReward;
        EXPECT_EQ(got.goldReward, c.expect.goldReward);
        EXPECT_EQ(got.magicStoneReward, c.expect.magicStoneReward);
        EXPECT_EQ(got.diamondReward, c.expect.diamondReward);
        EXPECT_EQ(got.dmgStone, c.expect.dmgStone);
    }
}

TEST_F(LevelResultTest, RewardsHandedOutAreCopies) {
    LevelResult r(row);
    [[maybe_unused]] AchievementReward got = r.GetReward(3);
    got.goldReward = 9999;
    EXPECT_EQ(r.GetReward(3).goldReward, 47);
    // The level table's own row is never reached through the result.
    r.rewards[2].goldReward = 1;
    EXPECT_EQ(row.star3reward.goldReward, 47);
    EXPECT_EQ(r.GetReward(0).goldReward, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no reward for 0 stars"));
}

TEST_F(LevelResultTest, StoringTheStarsOfAWin) {
    ctx->userProfiles.curLevelIndex = 7;
    LevelResult r(row);
    r.killedEnemies = 5;
    hero->hp = 10;
    r.SetFinalReward();
    ASSERT_GT(r.finalReward.goldReward, 0);
    const int gold = ctx->userProfiles.gold;
    ctx->UpdateLevelResult(r.Outcome());
    EXPECT_EQ(ctx->GetHitstoryStar(7), 2);
    EXPECT_EQ(ctx->userProfiles.curLevelIndex, 8);
    EXPECT_EQ(ctx->userProfiles.gold, gold + r.finalReward.goldReward) << "the reward is credited with the stars";
}

}  // namespace

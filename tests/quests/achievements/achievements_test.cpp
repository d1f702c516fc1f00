// The achievement series: what each counts, a tier claimed only once it is reached and only
// while one is left, its goods (stones too, gold scaled by the remote factor) and the raised
// index saved in one commit, claims reading the record a cloud load put in place, and the
// designer file refused whole when a series is empty or pays a negative amount.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/cloud/cloud_save_data.h"
#include "core/context/game_context.h"
#include "core/records/player_prefs_extend.h"
#include "core/services/fire_base_remote_config.h"
#include "menu/widgets/awards_for_player.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "quests/achievements/achievement_mgr.h"
#include "scenes/scenes.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;
using Kind = AchievementEnum;

// Goods not named here keep the defaults of the reward type; a test that needs stones sets them on
// the result.
AchievementTier Tier(int demand, int gold, int diamonds = 0) {
    AchievementTier t;
    t.demand = demand;
    t.reward.goldReward = gold;
    t.reward.diamondReward = diamonds;
    return t;
}

// Starts the real game in a sandbox folder and puts short ladders into its achievement manager, so
// that the cases run against the live context, profiles and store.
struct Achievements : ::testing::Test {
    qvtest::GameSandbox sandbox;
    GameContext* gc = nullptr;
    AchievementMgr* mgr = nullptr;

    void SetUp() override {
        // Entered before the scene loads, so the game reads and saves its profiles in the sandbox.
        // The statics are reset next, or state from an earlier test would come along.
        ASSERT_TRUE(sandbox.Enter("achievements"));
        qvtest::ResetProcessStatics();
        scenes::RegisterAll();
        SceneManager::LoadScene(0);
        // The context appears some frames after the scene is loaded; the loop ends as soon as it
        // does and gives up after 600 frames.
        for (int i = 0; i < 600 && !GameContext::instance; ++i) qvtest::Frames(1);
        gc = GameContext::instance.get();
        ASSERT_TRUE(gc);
        mgr = AchievementMgr::Live();
        ASSERT_TRUE(mgr) << "the context carries the shipped ladders";
        // Small ladders of our own, so the cases do not follow the designer's numbers.
        AchievementLadders l = mgr->ladders;
        // Two tiers: index 0 asks for 2 levels and pays 100 gold, index 1 asks for 5 and pays 300
        // gold and 10 diamonds. Series not set here keep the shipped tiers.
        l.completeLevel = {Tier(2, 100), Tier(5, 300, 10)};
        l.killMob = {Tier(10, 50)};
        mgr->ladders = l;
    }
    void TearDown() override {
        sandbox.Leave();
        qvtest::ResetProcessStatics();
    }
    // Asks the manager anew at each call, so the item shows the counters and the claimed index as
    // they are at that moment.
    AchieveListItem Item(Kind k) { return *mgr->ItemOf(k); }
};

TEST_F(Achievements, TheShippedLaddersLoadAndANewPlayerStartsEverySeriesAtItsFirstTier) {
    // Loaded into a manager of its own, because SetUp has replaced two of the live one's series.
    AchievementMgr shipped;
    ASSERT_TRUE(shipped.Load(AchievementMgr::ShippedPath()));
    mgr->ladders = shipped.ladders;
    const std::vector<AchieveListItem> list = mgr->GetAchieveListContents();
    // Stops here if the length differs, as the loop below uses the same index for the nine entries
    // of order.
    ASSERT_EQ(list.size(), 9u);
    const Kind order[] = {Kind::FinishLevel, Kind::PerfectFinishLevel, Kind::killEnemy, Kind::Combo, Kind::EarnGold,
                          Kind::Upgrade,     Kind::UnlockGZ,           Kind::UnlockSpell, Kind::ownChar};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(int(order[i]));
        EXPECT_EQ(list[i].achieveType, order[i]);
        EXPECT_EQ(list[i].level, 0);
        EXPECT_FALSE(list[i].isAllComplete);
        EXPECT_FALSE(list[i].isComplete) << "nothing is reached on a first start";
        EXPECT_TRUE(list[i].reward.has_value());
    }
    EXPECT_FALSE(mgr->AnyClaimable());
}

TEST_F(Achievements, EachSeriesReadsItsOwnCounter) {
    AchievementProfiles& r = gc->achievementProfiles;
    UserProfiles& p = gc->userProfiles;
    // The numbers all differ, so a series that reads its neighbour's counter fails.
    r.completeLevel = 3;
    r.perfectCompleteLevel = 4;
    r.killMonsters = 5;
    r.comboTimes = 6;
    r.gainGold = 7;
    r.upGradeTimes = 8;
    // The current level is the one not yet passed, so the two unlock series must report 5 - 1 = 4.
    p.curLevelIndex = 5;
    struct Case {
        Kind kind;
        // A demand of -1 stands for a series whose tiers come from the shipped file; its number is
        // not compared.
        int value, demand;
    };
    const Case cases[] = {
        {Kind::FinishLevel, 3, 2},  {Kind::PerfectFinishLevel, 4, -1}, {Kind::killEnemy, 5, 10}, {Kind::Combo, 6, -1},
        {Kind::EarnGold, 7, -1},    {Kind::Upgrade, 8, -1},
        // The super shot and the spell: the highest level passed against the levels that teach them.
        {Kind::UnlockGZ, 4, gc->UnlockMagicSkillLevel}, {Kind::UnlockSpell, 4, gc->UnlockSpellLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        AchieveListItem i = Item(c.kind);
        EXPECT_EQ(i.currentValue, c.value);
        if (c.demand >= 0) {
            EXPECT_EQ(i.demandValue, c.demand);
        }
        EXPECT_EQ(i.isComplete, i.currentValue >= i.demandValue);
    }
    gc->UnlockMagicSkillLevel = 5;
    EXPECT_EQ(Item(Kind::UnlockGZ).demandValue, 5) << "the demand follows the level that teaches it";
}

TEST_F(Achievements, TheHeroesSeriesCountsEveryHeroOwnedTheStormHeroToo) {
    struct Case {
        int fire, lightning, ice, storm, owned;
    };
    // The starting hero has no flag and is always counted, so no flags give 1 and all four give 5.
    const Case cases[] = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 2}, {0, 0, 0, 1, 2}, {1, 1, 1, 0, 4}, {1, 1, 1, 1, 5}};
    for (const Case& c : cases) {
        UserProfiles& p = gc->userProfiles;
        p.huoyanUnlock = c.fire;
        p.leidianUnlock = c.lightning;
        p.hanbingUnlock = c.ice;
        p.jufengUnlock = c.storm;
        EXPECT_EQ(Item(Kind::ownChar).currentValue, c.owned) << c.fire << c.lightning << c.ice << c.storm;
    }
}

TEST_F(Achievements, ATierPaysOnceOnlyWhenReachedAndNothingPastTheLast) {
    AchievementProfiles& r = gc->achievementProfiles;
    UserProfiles& p = gc->userProfiles;
    // Amounts are checked against what the new player starts with, so the test does not depend on
    // the starting goods.
    const int gold = p.gold, diamonds = p.diamond;
    // Not reached: refused, nothing changes.
    r.completeLevel = 1;
    EXPECT_FALSE(mgr->Claim(Kind::FinishLevel));
    // The record holds the index of the last claimed tier, and -1 means none yet.
    EXPECT_EQ(r.CompletedLevel, -1);
    EXPECT_EQ(p.gold, gold);
    // Reached: paid once; the second tap meets the next tier, not reached yet.
    r.completeLevel = 2;
    EXPECT_TRUE(Item(Kind::FinishLevel).isComplete);
    EXPECT_TRUE(Item(Kind::FinishLevel).OnCompleteCurrentAcheve());
    // The first claim moved the series on to the tier that asks for 5 while the counter is still
    // 2, so this one is refused.
    EXPECT_FALSE(Item(Kind::FinishLevel).OnCompleteCurrentAcheve());
    EXPECT_EQ(r.CompletedLevel, 0);
    EXPECT_EQ(p.gold, gold + 100);
    // Gold paid by a tier also counts as gold earned, which feeds the earned-gold series.
    EXPECT_EQ(r.gainGold, 100);
    // The last tier, then nothing: the index stays at the last tier.
    r.completeLevel = 50;
    ASSERT_TRUE(mgr->Claim(Kind::FinishLevel));
    EXPECT_EQ(p.diamond, diamonds + 10);
    EXPECT_FALSE(mgr->Claim(Kind::FinishLevel));
    // The log text says that the upper limit is exceeded.
    EXPECT_TRUE(Log::Contains("超出上限"));
    EXPECT_EQ(r.CompletedLevel, 1);
    EXPECT_EQ(p.gold, gold + 400);
    AchieveListItem done = Item(Kind::FinishLevel);
    EXPECT_TRUE(done.isAllComplete);
    // A finished series is not claimable, though its counter of 50 is far above the last demand;
    // the reward is empty for the same reason.
    EXPECT_FALSE(done.isComplete);
    EXPECT_EQ(done.desc, "ALL COMPLETED");
    EXPECT_EQ(done.level, 1);
    EXPECT_FALSE(done.reward.has_value());
}

TEST_F(Achievements, ATierPaysItsStonesAndScaledGoldSavedWithItsIndexInOneCommit) {
    AchievementLadders l = mgr->ladders;
    AchievementTier t = Tier(10, 333, 5);
    t.reward.hpStone = 3;
    t.reward.dmgStone = 4;
    t.reward.effectStone = 6;
    l.killMob = {t};
    mgr->ladders = l;
    // 150 is a percentage: 333 * 150 / 100 = 499.5, cut down to 499.
    gc->remoteConfig->FetchParams(FireBaseRemoteConfig::ACHIEVEMENT_REWARD + ":150");
    EXPECT_EQ(Item(Kind::killEnemy).reward->goldReward, 499) << "the row shows the scaled gold";
    UserProfiles before = gc->userProfiles;
    gc->achievementProfiles.killMonsters = 10;
    AwardsForPlayer paid;
    ASSERT_TRUE(mgr->Claim(Kind::killEnemy, &paid));
    using Item = AwardsForPlayer::AwardItem;
    EXPECT_EQ(paid.contentInfoDic[Item::coin], 499);
    EXPECT_EQ(paid.contentInfoDic[Item::diamond], 5);
    // Looked up with count, because the square brackets would add the missing entry to the map.
    EXPECT_EQ(paid.contentInfoDic.count(Item::stamina), 0u) << "no tile for what the tier does not pay";
    // What the disk holds at once, before any frame ends: the goods and the claimed index.
    const UserProfiles stored = PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE);
    const AchievementProfiles record = PlayerPrefsExtend::GetValue<AchievementProfiles>(GameContext::ACHIEV_PROFILE);
    // No frame has run since the claim, so zero pending changes means that Claim itself has saved
    // both profiles.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    EXPECT_EQ(stored.gold, before.gold + 499);
    EXPECT_EQ(stored.diamond, before.diamond + 5);
    EXPECT_EQ(stored.hpStone, before.hpStone + 3);
    EXPECT_EQ(stored.dmgStone, before.dmgStone + 4);
    EXPECT_EQ(stored.effectStone, before.effectStone + 6);
    EXPECT_EQ(record.CompletedkillMonsters, 0);
    EXPECT_EQ(record.gainGold, 333) << "the earned-gold counter takes the tier's own amount";
}

TEST_F(Achievements, AClaimReadsTheRecordACloudLoadPutInPlace) {
    gc->achievementProfiles.completeLevel = 2;
    ASSERT_TRUE(mgr->ItemOf(Kind::FinishLevel)->isComplete);  // drawn from the old record
    CloudSaveData d;
    d.userProfile = gc->userProfiles;
    d.achieveProfile.completeLevel = 6;
    // The loaded record has tier 0 claimed and 6 levels passed, so the next tier is index 1, which
    // asks for 5 and is reached.
    d.achieveProfile.CompletedLevel = 0;  // the first tier was claimed on the other device
    gc->SyncSavedGameFromClound(d);
    // Read after the sync, which may replace the user profile. A claim made from the old record
    // would add 100 here instead of 300.
    const int gold = gc->userProfiles.gold;
    ASSERT_TRUE(mgr->Claim(Kind::FinishLevel));
    EXPECT_EQ(gc->achievementProfiles.CompletedLevel, 1);
    EXPECT_EQ(gc->userProfiles.gold, gold + 300) << "the second tier, not the first again";
    EXPECT_FALSE(mgr->Claim(Kind::FinishLevel));
}

TEST_F(Achievements, ALadderFileWithAnEmptySeriesOrANegativeAmountIsRefusedWhole) {
    struct Case {
        const char* name;
        std::string text;
        const char* log;
    };
    std::ifstream in(AchievementMgr::ShippedPath());
    std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto replaced = [&](const std::string& from, const std::string& to) {
        // If the text is not found, replace throws, so a change in the shipped file's wording ends
        // the test and does not let an undamaged file through.
        std::string s = shipped;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // In the second case the real tiers move under an unused key "x", so the file stays valid JSON
    // and the empty series is its only fault.
    const Case cases[] = {
        {"not json", "{\"completeLevel\": [", "not read"},
        {"a series without tiers", replaced("\"ownChar\": [", "\"ownChar\": [], \"x\": ["), "ownChar has no tier"},
        {"a negative gold", replaced("\"goldReward\": 200", "\"goldReward\": -200"), "completeLevel[0] holds a negative"},
    };
    const std::string path = sandbox.dir + "/ladders.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path) << c.text;
        AchievementMgr m;
        // A marker tier: if a refused file were taken over in part, this series would no longer
        // hold just this one tier.
        m.ladders.killMob = {Tier(1, 1)};
        EXPECT_FALSE(m.Load(path));
        EXPECT_TRUE(Log::Contains(c.log));
        EXPECT_EQ(m.ladders.killMob.size(), 1u) << "nothing of the refused file is kept";
    }
}

}  // namespace

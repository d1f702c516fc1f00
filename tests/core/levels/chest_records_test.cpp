// The chest records: the designer's table read into levels, the player's taken chests, and the
// paying of a chest, which marks it taken and credits it in one saved step.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/context/game_context.h"
#include "core/levels/chest_mob_mgr.h"
#include "core/records/player_prefs_extend.h"
#include "core/services/fire_base_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "tests/core/test_support.h"

using namespace qv;

namespace {

// Runs the chest component against temporary preferences: entries go into its config, Build turns
// them into the lookup, and the queries combine that lookup with one stored value per level.
// Redeeming writes the stored value alone, while paying also credits the profile of a live
// context, so the payment tests derive a fixture that adds one. The entries must be in place
// before Build, and the context before PayChest. The engine is shut down around each test so that
// no object passes from one to the next.
struct ChestRecordsTest : ::testing::Test {
    coretest::TempPrefs prefs;
    ChestMobMgr* mgr = nullptr;
    void SetUp() override {
        Engine::Shutdown();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
        GameObject* g = GameObject::Create("chests");
        mgr = g->AddComponent<ChestMobMgr>();
    }
    void TearDown() override { Engine::Shutdown(); }
    static ChestMob Entry(int level, int diamond, int gold) {
        ChestMob m;
        m.level = level;
        m.diamond = diamond;
        m.gold = gold;
        return m;
    }
    void Table(std::vector<ChestMob> entries) {
        mgr->chestMobConfig.baoXiangGuaiPeiZhi = std::move(entries);
        mgr->Build();
    }
};

TEST_F(ChestRecordsTest, TheFirstOfTwoEntriesCountsAndTheSecondIsLogged) {
    Table({Entry(7, 3, 50), Entry(7, 9, 900), Entry(12, 6, 100)});
    ASSERT_TRUE(mgr->GetChest(7));
    EXPECT_EQ(mgr->GetChest(7)->gold, 50);
    EXPECT_EQ(mgr->GetChest(7)->diamond, 3);
    int lines = 0;
    // The comparison adds 0 or 1, so this counts matching log records; the message names level 7,
    // so the single entry of level 12 cannot raise it.
    for (const auto& e : Log::Captured()) lines += e.text.find("宝箱怪配置有重复，关卡:7") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ChestRecordsTest, StatesOfLevelsWithAndWithoutAChest) {
    PlayerPrefs::SetInt(ChestMobMgr::Key(12), 5);  // any value but 0 is taken
    Table({Entry(7, 3, 50), Entry(12, 6, 100)});
    // Level 3 has no chest and is in state 0, yet it counts as redeemed, so code that asks just
    // that question finds nothing left to take. State 1 is a chest still there, state 2 a taken
    // one.
    const struct {
        int level, state;
        bool has, redeemed;
    } cases[] = {{3, 0, false, true}, {7, 1, true, false}, {12, 2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(mgr->GetLevelChestState(c.level), c.state);
        EXPECT_EQ(mgr->IsLevelHasChest(c.level), c.has);
        EXPECT_EQ(mgr->IsChestRedeemed(c.level), c.redeemed);
    }
    mgr->RedeemChest(3);
    EXPECT_FALSE(PlayerPrefs::HasKey(ChestMobMgr::Key(3))) << "a level without a chest writes nothing";
    mgr->RedeemChest(7);
    // The key is spelled out here because it is the saved format: if Key changed, records already
    // stored would no longer be found.
    EXPECT_EQ(PlayerPrefs::GetInt("chestRecord7", 0), 1);
    EXPECT_EQ(mgr->GetLevelChestState(7), 2);
}

TEST_F(ChestRecordsTest, TheShippedTableReadsEveryLineAndSkipsABrokenOne) {
    ChestMobConfig shipped = ChestMobConfig::Load(ChestMobConfig::ShippedPath());
    ASSERT_FALSE(shipped.baoXiangGuaiPeiZhi.empty());
    EXPECT_EQ(shipped.baoXiangGuaiPeiZhi[0].level, 5);
    std::string path = prefs.dir + "/chests.txt";
    // Rows 5 and 12 survive. The row with x for a level, the one with -1 diamonds and the blank
    // line are dropped without ending the read, and a carriage return before the line feed does no
    // harm.
    std::ofstream(path) << "level\tdiamond\tgold\r\n5\t6\t100\r\nx\t1\t2\n9\t-1\t4\n\n12\t1\t2\n";
    ChestMobConfig read = ChestMobConfig::Load(path);
    ASSERT_EQ(read.baoXiangGuaiPeiZhi.size(), 2u);
    EXPECT_EQ(read.baoXiangGuaiPeiZhi[1].level, 12);
    EXPECT_TRUE(ChestMobConfig::Load(prefs.dir + "/missing.txt").baoXiangGuaiPeiZhi.empty());
}

// A context on the same object, as the game's template makes it.
struct ChestPayTest : ChestRecordsTest {
    std::unique_ptr<GameContext> ctx;
    void SetUp() override {
        // The base goes first: it shuts the engine down and creates the component that Table fills
        // below.
        ChestRecordsTest::SetUp();
        ctx = std::make_unique<GameContext>();
        GameContext::instance = ctx.get();
        FireBaseLog::Init();
        Table({Entry(5, 6, 100)});
    }
    void TearDown() override {
        // Cleared before the context is destroyed, so the global never points at a dead object.
        GameContext::instance.reset();
        ctx.reset();
        ChestRecordsTest::TearDown();
    }
};

TEST_F(ChestPayTest, AChestPaysOnceAndItsRecordAndPayAreCommittedTogether) {
    ctx->userProfiles.gold = 40;
    ctx->userProfiles.diamond = 2;
    // Commits whatever the set-up wrote, so that the pending changes counted below come from
    // PayChest.
    ASSERT_TRUE(PlayerPrefs::Save());
    auto paid = mgr->PayChest(5);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->gold, 100);
    EXPECT_EQ(ctx->userProfiles.gold, 140);
    EXPECT_EQ(ctx->userProfiles.diamond, 8);
    // Both are pending for the same commit: nothing of the pay reached the disk on its own.
    EXPECT_GT(PlayerPrefs::PendingChanges(), 1u);
    // The refusal comes before any save, so the record still waiting for its commit already counts
    // as taken.
    EXPECT_FALSE(mgr->PayChest(5)) << "a taken chest pays nothing";
    EXPECT_FALSE(mgr->PayChest(6)) << "a level without a chest pays nothing";
    EXPECT_EQ(ctx->userProfiles.gold, 140);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Read back as the next start reads it.
    UserProfiles back = PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE);
    EXPECT_EQ(back.gold, 140);
    EXPECT_EQ(back.diamond, 8);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestMobMgr::Key(5), 0), 1);
}

}  // namespace

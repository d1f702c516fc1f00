#include <cmath>

#include "battle/board/stub_unit.h"
#include "battle/units/base_boss_unit.h"
#include "battle_fixture.h"
#include "platform/engine/pool.h"

using namespace battletest;
using namespace qv;

namespace {

struct BoardTest : BattleTest {};

TEST_F(BoardTest, PreSpawnedRowsStandBelowTheSpawnRowLowestFirst) {
    Level(20, Row("0,0,0,0,0,0", "1,-1,-1,-1,-1,2;-1,0,-1,-1,-1,-1"));
    StartBattle();
    GridManager* grid = Grid();
    ASSERT_EQ(grid->enemyList.size(), 3u);
    // Row 0 of the pre-spawned rows is the lowest: two cells below the spawn row.
    BaseUnit* a = Enemy("enemy0_0");
    BaseUnit* b = Enemy("enemy0_5");
    BaseUnit* c = Enemy("enemy1_1");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Cell(a), std::make_pair(2, 0));
    EXPECT_EQ(Cell(b), std::make_pair(2, 5));
    EXPECT_EQ(Cell(c), std::make_pair(1, 1));
    EXPECT_FLOAT_EQ(a->transform()->localScale.x, 0.8f);
    // Pre-spawned rows get no placeholders and spawn no round; input waits for the player.
    EXPECT_TRUE(grid->stubMobList.empty());
    EXPECT_EQ(grid->currentRound, 0);
    EXPECT_FALSE(Gm()->IsUserInteractFinished);
    EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
    // The containers stand at the anchor: row 0, column 0 is the anchor's world point.
    EXPECT_NEAR(grid->enemies->transform()->position().x, scenes::BattleLayout::kBoardAnchor.x, 1e-5);
    EXPECT_NEAR(grid->enemies->transform()->position().y, scenes::BattleLayout::kBoardAnchor.y, 1e-5);
}

TEST_F(BoardTest, ARoundEntersAtTheTopWithPlaceholdersInItsEmptyCells) {
    Level(20, Row("3,-1,4,-1,-1,99;0,0,0,0,0,0", "-1,-1,-1,-1,-1,0"));
    StartBattle();
    RunTurn();
    GridManager* grid = Grid();
    // Ids 3 and 4 entered in columns 0 and 2, then moved one row down; 99 is no monster.
    ASSERT_TRUE(Enemy("enemy0_0") && Enemy("enemy0_2"));
    EXPECT_EQ(Cell(Enemy("enemy0_0")), std::make_pair(1, 0));
    EXPECT_EQ(grid->stubMobList.size(), 4u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "配置错误，怪物id非法:99"));
    for (auto& s : grid->stubMobList) EXPECT_NEAR(s->transform()->localPosition.y, -0.765f, 1e-4);
    EXPECT_EQ(grid->currentRound, 1);
    // The first sighting of an id is recorded for the bestiary.
    EXPECT_EQ(PlayerPrefs::GetInt("enemyTipsShow3", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("enemyTipsShow1", 0), 0);
}

TEST_F(BoardTest, ABossCoversItsCellTheOneToItsRightAndTheTwoAboveThem) {
    Level(20, Row("-1,-1,29,-1,-1,-1;-1,0,0,0,0,-1;29,-1,-1,-1,-1,-1"));
    StartBattle();  // no pre-spawned rows: the first turn brings round 0 in
    Frames(75);
    GridManager* grid = Grid();
    BaseUnit* boss = Enemy("enemy0_2");
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(dynamic_cast<BaseBossUnit*>(boss), nullptr);
    EXPECT_EQ(grid->mobDeploy[0][3], GridManager::BOSS_OCCUPY);
    EXPECT_EQ(grid->mobDeploy[1][2], GridManager::BOSS_OCCUPY);
    EXPECT_EQ(grid->mobDeploy[1][3], GridManager::BOSS_OCCUPY);
    // Half a cell right and up of its cell, after one step down.
    Vector3 p = boss->transform()->localPosition;
    EXPECT_NEAR(p.x, 0.765f * 2 + 0.3825f, 1e-4);
    EXPECT_NEAR(p.y, -0.765f + 0.3825f, 1e-4);
    EXPECT_EQ(grid->stubMobList.size(), 4u);  // columns 0, 1, 4, 5: nothing at the boss's right
    RunTurn();
    // Round 1 kept out of the boss's upper half: only columns 1 and 4 entered.
    EXPECT_TRUE(Enemy("enemy1_1") && Enemy("enemy1_4"));
    EXPECT_FALSE(Enemy("enemy1_2") || Enemy("enemy1_3"));
    for (auto& e : grid->enemyList) {
        if (e.get() != boss) {
            EXPECT_FALSE(grid->IsCellTaken(e->transform()->localPosition, e.get()));
        }
    }
    // A boss in the last round marks only the cell to its right.
    RunTurn();
    EXPECT_EQ(grid->mobDeploy[2][1], GridManager::BOSS_OCCUPY);
}

TEST_F(BoardTest, FasterBoardsAndPreSpawnedBossesMarkTheCellsTheyReallyCover) {
    // At speed 2 the boss is two rows down when the next round enters: no holes are left.
    Level(20, Row("29,-1,-1,-1,-1,-1;0,0,-1,-1,-1,-1", "", 2));
    StartBattle();
    Frames(75);
    EXPECT_EQ(Grid()->mobDeploy[1][0], 0);
    RunTurn();
    EXPECT_TRUE(Enemy("enemy1_0") && Enemy("enemy1_1"));
    // A boss in the top pre-spawned row reaches into the spawn row: round 0 keeps out.
    Engine::Shutdown();
    gc = GameContext::Instance();
    Level(20, Row("0,0,0,0,0,0", "0,-1,-1,-1,-1,-1;-1,29,-1,-1,-1,-1"));
    StartBattle();
    RunTurn();
    EXPECT_FALSE(Enemy("enemy0_1") || Enemy("enemy0_2"));
    EXPECT_TRUE(Enemy("enemy0_0") && Enemy("enemy0_3"));
}

TEST_F(BoardTest, BadRowsAreLoggedAndTheBattleStaysPlayable) {
    struct Case {
        const char* rounds;
        const char* pre;
        const char* logged;
        size_t enemiesAfterTurn;
    };
    const Case cases[] = {
        {"0,0;0,0,0,0,0,0,0,0", "", "配置错误:第0行怪物数为2", 2},  // short round, then a long one
        {"-1,-1,-1,-1,-1,29;0,-1,-1,-1,-1,-1", "", "needs two columns", 0},      // a boss at the edge
        {"0,77,x,0,-1,-1", "", "配置错误，怪物id非法:77", 2},                           // ids the table refuses
        {"-1,-1,-1,-1,29,-1", "", "", 1},                                      // a boss whose next row is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        Engine::Shutdown();
        Log::ClearCaptured();
        gc = GameContext::Instance();
        Level(20, Row(c.rounds, c.pre));
        StartBattle();
        Frames(75);
        if (*c.logged) {
            EXPECT_TRUE(Log::Contains(c.logged));
        }
        EXPECT_EQ(Grid()->enemyList.size(), c.enemiesAfterTurn);
        for (auto& row : Grid()->mobDeploy) EXPECT_EQ(row.size(), 6u);
        // The player's phase opened again.
        EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
        EXPECT_FALSE(Gm()->IsUserInteractFinished);
    }
}

TEST_F(BoardTest, FreeCellsAreNeverOnesAMonsterStandsOn) {
    Level(20, Row("0,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1"));
    StartBattle();
    Frames(75);
    GridManager* grid = Grid();
    ASSERT_EQ(grid->stubMobList.size(), 5u);
    StubUnit* near = grid->FindStub(Enemy("enemy0_0")->transform(), 1.5f);
    ASSERT_NE(near, nullptr);
    EXPECT_NEAR(near->transform()->localPosition.x, 0.765f, 1e-4);
    // A monster slides onto that placeholder's cell: the cell is no longer offered.
    BaseUnit* m = Enemy("enemy0_0");
    m->transform()->localPosition = near->transform()->localPosition;
    EXPECT_NE(grid->FindStub(m->transform(), 0.5f), near);
    for (int i = 0; i < 50; ++i) EXPECT_NE(grid->FindRandomStub(), near);
    EXPECT_EQ(grid->SpawnOnStub(near, grid->getMobPrefabByIndex(1)), nullptr);
    EXPECT_EQ(grid->enemyList.size(), 1u);
    // A placeholder that is free takes the new monster and leaves.
    StubUnit* free = grid->FindRandomStub();
    ASSERT_NE(free, nullptr);
    BaseUnit* spawned = grid->SpawnOnStub(free, grid->getMobPrefabByIndex(1));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(grid->enemyList.size(), 2u);
    EXPECT_EQ(grid->stubMobList.size(), 4u);
}

TEST_F(BoardTest, GrassOnlyFromLevelFifteenAndNeverInTheSpawnOrBottomRow) {
    for (int level : {3, 14}) {
        Engine::Shutdown();
        gc = GameContext::Instance();
        Level(level, Row("0,0,0,0,0,0"));
        StartBattle();
        for (auto& row : Grid()->grassConfig)
            for (int cell : row) EXPECT_EQ(cell, 0);
    }
    int levelsWithGrass = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Engine::Shutdown();
        gc = GameContext::Instance();
        Random::InitState(seed);
        Level(40, Row("0,0,0,0,0,0"));
        StartBattle();
        int patches = 0;
        for (int r = 0; r < GridManager::ROW; ++r)
            for (int c = 0; c < GridManager::COL; ++c)
                if (Grid()->grassConfig[size_t(r)][size_t(c)]) {
                    ++patches;
                    EXPECT_GE(r, 1);
                    EXPECT_LE(r, 7);
                }
        EXPECT_LE(patches, 8);
        EXPECT_EQ(int(Grid()->grasses->transform()->childCount()), patches);
        levelsWithGrass += patches > 0;
    }
    EXPECT_GT(levelsWithGrass, 0);
    EXPECT_LT(levelsWithGrass, 20);
    EXPECT_EQ(GridManager::FindResult(1.f, Grid()->rowRandTable), -1);
    EXPECT_EQ(GridManager::FindResult(0.05f, Grid()->rowRandTable), 2);
}

TEST_F(BoardTest, KillsReleaseEnergyOrbsByEnergyAndFrontier) {
    struct Case {
        int energy, frontier;
        int orbs;
    };
    for (const Case& c : {Case{12, 10, 2}, Case{4, 10, 0}, Case{50, 3, 0}, Case{50, 4, 10}}) {
        SCOPED_TRACE(c.energy * 100 + c.frontier);
        Engine::Shutdown();
        gc = GameContext::Instance();
        Level(20, Row("0,0,0,0,0,0", "0,0,-1,-1,-1,-1"), c.frontier);
        StartBattle();
        BaseUnit* m = Enemy("enemy0_0");
        m->energy = c.energy;
        m->takeDamage(1000, {}, false);
        Frames(60);
        SpawnPool* pool = PoolManager::Pools("sfxPool");
        int orbs = 0;
        for (Transform* t : pool->transform()->children())
            if (t->gameObject()->activeSelf() && t->gameObject()->name.find("energyPart") == 0) ++orbs;
        EXPECT_EQ(orbs, c.orbs);
    }
}

}  // namespace

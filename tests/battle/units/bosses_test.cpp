/*
 * Bosses and casters are played turn by turn to check how often they act, how much room they take
 * and when they stop being targets. A case sets up a board, picks its boss by class with First,
 * and runs turns with extra frames so that an action has finished before its effect is read. Shots
 * are recognised by the hero's lost hit points and summons by a longer enemy list. Rounds appends
 * empty rows, so a case can play several turns without further monsters joining.
 */
#include "battle/board/stub_unit.h"
#include "battle/skills/mob_skill.h"
#include "battle/units/caster_units.h"
#include "battle/units/ranger_unit.h"
#include "kinds_fixture.h"
#include "platform/physics/box_collider2d.h"

using namespace kindtest;
using namespace qv;

namespace {

constexpr const char* kEmpty = "-1,-1,-1,-1,-1,-1";

// Rounds(first, 2) gives three rounds separated by semicolons: the given one and two empty ones.
std::string Rounds(const std::string& first, int more) {
    std::string s = first;
    for (int i = 0; i < more; ++i) s += std::string(";") + kEmpty;
    return s;
}

// Both limits are inclusive: a boss counts as arrived at -5.5 but not at -5.4, while a slime has
// to come down to -6.
TEST_F(KindsTest, ABossReachesTheHeroAtMinusFiveAndAHalfWhereAMonsterStillStands) {
    Board("29,-1,0,-1,-1,-1");
    BaseUnit* boss = First<BaseBossUnit>();
    BaseUnit* slime = Grid()->enemyList.back().get();
    ASSERT_TRUE(boss && slime && boss != slime);
    struct Case {
        BaseUnit* who;
        float y;
        bool reached;
    };
    for (const Case& c : {Case{boss, -5.5f, true}, Case{boss, -5.4f, false}, Case{slime, -5.5f, false},
                          Case{slime, -6.f, true}}) {
        SCOPED_TRACE(c.y);
        c.who->transform()->localPosition.y = c.y;
        EXPECT_EQ(c.who->IsReachEnd(), c.reached);
    }
}

TEST_F(KindsTest, ABossCoversTwoByTwoCellsAndNoPlaceholderStandsUnderIt) {
    Board(Rounds("-1,29,-1,-1,-1,-1", 2));
    // The boss is given in round 0, column 1. It also claims column 2 beside it and the same two
    // columns of round 1, so nothing else is deployed there.
    EXPECT_EQ(Grid()->mobDeploy[0][2], GridManager::BOSS_OCCUPY);
    EXPECT_EQ(Grid()->mobDeploy[1][1], GridManager::BOSS_OCCUPY);
    EXPECT_EQ(Grid()->mobDeploy[1][2], GridManager::BOSS_OCCUPY);
    RunTurn();  // the row under the boss's upper half comes in
    BaseUnit* boss = First<BaseBossUnit>();
    ASSERT_NE(boss, nullptr);
    for (auto& s : Grid()->stubMobList) EXPECT_FALSE(Grid()->IsCellTaken(s->transform()->localPosition));
    // Six columns less the boss's two leave four free cells in each of the two rows.
    EXPECT_EQ(Grid()->stubMobList.size(), 4u + 4u) << "each round's four free cells";
}

// Turn by turn: whether the hero was shot, for four monsters' turns in range.
std::vector<bool> ShotsByTurn(KindsTest& t, int turns) {
    std::vector<bool> out;
    for (int i = 0; i < turns; ++i) {
        int hp = t.Hero()->hp;
        t.RunTurn();
        // Gives a shot fired in this turn time to land, so its damage is not counted for the next
        // one.
        t.Frames(60);
        out.push_back(t.Hero()->hp < hp);
    }
    return out;
}

TEST_F(KindsTest, TheReloadingBossFiresEverySecondTurnAndNotAsASheep) {
    Board(Rounds("31,-1,-1,-1,-1,-1", 5));
    auto* boss = First<RangeBossUnit>();
    ASSERT_NE(boss, nullptr);
    // Enough points for the hero to outlast the four turns.
    Hero()->hp = 10000;
    EXPECT_EQ(ShotsByTurn(*this, 4), (std::vector<bool>{false, true, false, true}));
    boss->AddBuff(Buff(BuffTemplate::BuffType::TRA));
    // The fourth turn was a shot, so the boss is empty and would normally reload in the next turn.
    EXPECT_FALSE(boss->Reloaded());
    RunTurn();
    EXPECT_FALSE(boss->Reloaded()) << "a sheep does not even reload";
}

TEST_F(KindsTest, TheAlternatingBossCastsFirstThenShoots) {
    Board(Rounds("34,-1,-1,-1,-1,-1", 5));
    auto* boss = First<RangerBossNewUnit>();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->skillScript.get(), nullptr);
    Hero()->hp = 10000;
    // The turns without damage are the ones spent on the skill.
    EXPECT_EQ(ShotsByTurn(*this, 4), (std::vector<bool>{false, true, false, true}));
}

TEST_F(KindsTest, TheSummonerCastsEverySecondTurnEvenAsASheep) {
    Board(Rounds("-1,-1,32,-1,-1,-1", 6));
    auto* boss = First<SummonBossUnit>();
    ASSERT_NE(boss, nullptr);
    boss->AddBuff(Buff(BuffTemplate::BuffType::TRA));
    std::vector<bool> summoned;
    for (int i = 0; i < 4; ++i) {
        size_t n = Grid()->enemyList.size();
        RunTurn();
        Frames(40);
        summoned.push_back(Grid()->enemyList.size() > n);
        // Renewed after each turn so that the boss also enters the next one as a sheep.
        boss->AddBuff(Buff(BuffTemplate::BuffType::TRA));
    }
    EXPECT_EQ(summoned, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(NoTwoShareACell());
}

// CheckAttackCondition is more than a query: each call outside grass moves the cool-down on. Three
// calls in grass leave it at 0, so after leaving the first call still only counts and the second
// allows the cast.
TEST_F(KindsTest, AMagicianInGrassNeitherCastsNorCounts) {
    Board(Rounds("13,-1,-1,-1,-1,-1", 4));
    auto* mage = First<MagicianUnit>();
    ASSERT_NE(mage, nullptr);
    mage->EnterGrass();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(mage->CheckAttackCondition());
    EXPECT_EQ(mage->caster.currentCoolDown, 0);
    mage->LeaveGrass();
    EXPECT_FALSE(mage->CheckAttackCondition());
    EXPECT_TRUE(mage->CheckAttackCondition());
}

TEST_F(KindsTest, ADyingReloadingBossIsNoTargetAnyMore) {
    Board(Rounds("31,-1,-1,-1,-1,-1", 2));
    auto* boss = First<RangeBossUnit>();
    ASSERT_NE(boss, nullptr);
    boss->takeDamage(100000, {}, false);
    EXPECT_TRUE(boss->isDead);
    // The collider goes off at death, well before the boss itself is removed.
    EXPECT_FALSE(boss->GetComponent<BoxCollider2D>()->isActiveAndEnabled());
    EXPECT_EQ(Kills(), 1);
    Frames(200);
    EXPECT_EQ(First<RangeBossUnit>(), nullptr) << "removed after its death";
}

}  // namespace

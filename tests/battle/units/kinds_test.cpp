/*
 * Each special monster kind is put on a small board and one rule of its own is checked over a few
 * turns. Cases that loop over a table rebuild the world for each entry: the engine is shut down,
 * gc takes the new context, and only then is the board set, so monsters and cool-downs do not
 * carry over. Kinds that move or multiply are checked through two lists that must agree: enemyList
 * for the monsters and stubMobList for the free cells. Pointers found on a board hold only until
 * the next shutdown.
 */
#include <cmath>

#include "battle/board/stub_unit.h"
#include "battle/units/charge_unit.h"
#include "battle/units/coin_carrier.h"
#include "battle/units/fenlie_unit.h"
#include "battle/units/mud_unit.h"
#include "battle/units/obstacle_unit.h"
#include "battle/units/ranger_unit.h"
#include "battle/units/shield_unit.h"
#include "battle/units/two_life_unit.h"
#include "battle/units/wander_unit.h"
#include "kinds_fixture.h"
#include "platform/physics/box_collider2d.h"

using namespace kindtest;
using namespace qv;

namespace {

constexpr const char* kEmpty = "-1,-1,-1,-1,-1,-1";

// The limit is exclusive: 600 stays whole while 601 splits. Halving is in whole numbers, so 601
// becomes two monsters of 300 and one point is lost, and 1300 becomes two of 650.
TEST_F(KindsTest, ASplitterAbove600HalvesOntoAFreeCellAndAt600DoesNot) {
    struct Case {
        int hp;
        size_t units;
        int each;
    };
    for (const Case& c : {Case{601, 2, 300}, Case{600, 1, 600}, Case{1300, 2, 650}}) {
        SCOPED_TRACE(c.hp);
        Engine::Shutdown();
        gc = GameContext::Instance();
        Board("11,-1,-1,-1,-1,-1");
        FenlieUnit* mother = First<FenlieUnit>();
        ASSERT_NE(mother, nullptr);
        const size_t stubs = Grid()->stubMobList.size();
        // Written to the field directly, because the Currenthp setter would cap the value at
        // maxHp.
        mother->currenthp = c.hp;
        RunTurn();
        Frames(10);
        ASSERT_EQ(Grid()->enemyList.size(), c.units);
        for (auto& e : Grid()->enemyList) EXPECT_EQ(e->currenthp, c.each);
        EXPECT_TRUE(NoTwoShareACell());
        // The cell the splitter took is no longer offered.
        EXPECT_EQ(Grid()->stubMobList.size(), stubs - (c.units - 1));
    }
}

// The last argument of takeDamage says whether the shot came from below, and the overload with a
// skill name stands for a super shot. A blocked hit costs no points and adds no combo either.
TEST_F(KindsTest, AShieldBlocksOnlyANormalShotFromBelow) {
    Board("5,-1,-1,-1,-1,-1");
    ShieldUnit* knight = First<ShieldUnit>();
    ASSERT_NE(knight, nullptr);
    struct Case {
        const char* what;
        bool super, fromBelow;
        int lost, combo;
    };
    const Case cases[] = {
        {"normal from below", false, true, 0, 0},
        {"normal from the side", false, false, 5, 1},
        {"super from below", true, true, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        knight->currenthp = 50;
        Gm()->CurrentCombo(0);
        if (c.super) knight->takeDamage("arcane", 5, {}, c.fromBelow);
        else knight->takeDamage(5, {}, c.fromBelow);
        EXPECT_EQ(knight->currenthp, 50 - c.lost);
        EXPECT_EQ(Gm()->CurrentCombo(), c.combo);
    }
}

// The first death only turns the monster into a tomb: it is not dead, counts as no kill and lets
// shots through. The next turn restores it to maxHp and makes its collider solid again. Only the
// second death is counted.
TEST_F(KindsTest, ATwoLifeMonsterRisesOnceWithFullHitPointsThenDiesForGood) {
    Board("8,-1,-1,-1,-1,-1");
    TwoLifeUnit* mummy = First<TwoLifeUnit>();
    ASSERT_NE(mummy, nullptr);
    auto* box = mummy->GetComponent<BoxCollider2D>();
    mummy->takeDamage(1000, {}, false);
    EXPECT_TRUE(mummy->IsTemporaryDied());
    EXPECT_FALSE(mummy->isDead);
    EXPECT_EQ(mummy->currenthp, 0);
    EXPECT_TRUE(box->isTrigger) << "shots pass through the tomb";
    EXPECT_EQ(Kills(), 0);
    RunTurn();
    EXPECT_FALSE(mummy->IsTemporaryDied());
    EXPECT_EQ(mummy->currenthp, mummy->maxHp);
    EXPECT_FALSE(box->isTrigger);
    mummy->takeDamage(1000, {}, false);
    EXPECT_TRUE(mummy->isDead);
    EXPECT_EQ(Kills(), 1);
}

// The next shooting origin is where the first shot came back: at the mud it was swallowed;
// from any other monster it bounced back down to the line in front of the hero.
TEST_F(KindsTest, AMudMonsterSwallowsNormalShotsWhichCountAsBack) {
    // 10 is the mud monster. The slime, 0, runs through the same steps as the counterexample.
    for (int id : {10, 0}) {
        SCOPED_TRACE(id);
        Engine::Shutdown();
        gc = GameContext::Instance();
        const std::string m = std::to_string(id);
        // The monsters stand in the two middle columns of the second pre-spawned row, in the way
        // of a volley launched straight up.
        Level(14, battletest::Row(std::string(kEmpty) + ";" + kEmpty, std::string(kEmpty) + ";-1,-1," + m + "," + m + ",-1,-1"));
        StartBattle();
        OpenInput();
        // So many points that no shot can kill one, which would open the way and change where the
        // first shot comes back.
        for (auto& e : Grid()->enemyList) e->maxHp = e->currenthp = 100000;
        Launch({0, 1});
        int frames = 0;
        // The frame limit keeps the test from hanging if a shot does not return. The assertion
        // after the loop tells the two endings apart.
        while (!Gm()->IsEnemyTurnRunning() && frames < 1200) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(Gm()->IsEnemyTurnRunning()) << "every shot came back";
        // The mud stands in the upper half of the board, where y is positive, while the line in
        // front of the hero lies below 0.
        bool swallowed = Gm()->initPos.y > 0;
        EXPECT_EQ(swallowed, id == 10);
        int lost = 0;
        for (auto& e : Grid()->enemyList) lost += 100000 - e->currenthp;
        EXPECT_GT(lost, 0) << "the shots still dealt their hits";
    }
}

// A shooter fires once in every coolDown + 1 turns, so four turns give 4 / 1 = 4, 4 / 2 = 2 and 4
// / 4 = 1 hits. In grass or as a sheep it does not fire at all.
TEST_F(KindsTest, AShooterFiresOnItsCoolDownButNotInGrassOrAsASheep) {
    struct Case {
        const char* what;
        int coolDown;
        bool grass, sheep;
        int hits;  // over four monsters' turns
    };
    const Case cases[] = {
        {"cool-down 0", 0, false, false, 4},
        {"cool-down 1", 1, false, false, 2},
        {"cool-down 3", 3, false, false, 1},
        {"in grass", 0, true, false, 0},
        {"a sheep", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Shutdown();
        gc = GameContext::Instance();
        // Three rows before the first turn: the archer stands in range from the start.
        Board(std::string(kEmpty) + ";" + kEmpty + ";" + kEmpty + ";" + kEmpty + ";" + kEmpty,
              "4,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1;-1,-1,-1,-1,-1,-1");
        RangerUnit* archer = First<RangerUnit>();
        ASSERT_NE(archer, nullptr);
        archer->shooter.shootCoolDown = c.coolDown;
        if (c.grass) archer->EnterGrass();
        const int hp = Hero()->hp = 10000;
        int warned = 0;
        for (int t = 0; t < 4; ++t) {
            // Given anew before each turn so that the archer is a sheep in all four.
            if (c.sheep) archer->AddBuff(Buff(BuffTemplate::BuffType::TRA));
            RunTurn();
            // Adds 1 when the warning is showing after this turn. The view can be null, so that is
            // tested first.
            warned += archer->WarningView() && archer->WarningView()->activeSelf();
        }
        Frames(120);
        // Read only after the last shot has had time to land. The points lost divided by the
        // damage of one shot give the number of hits.
        EXPECT_EQ((hp - Hero()->hp) / archer->damage, c.hits);
        if (!c.grass && !c.sheep) {
            EXPECT_EQ(warned, c.hits) << "the warning comes the turn before each shot";
        }
    }
}

// Tried with one wanderer and with five in a row, where they compete for the free cells. A move
// takes one placeholder away and puts one back, so their number stays the same and none may lie
// under a monster.
TEST_F(KindsTest, AWandererTakesOnlyFreeCellsAndLeavesOneBehind) {
    for (const char* row : {"9,-1,-1,-1,-1,-1", "9,9,9,9,9,-1"}) {
        SCOPED_TRACE(row);
        Engine::Shutdown();
        gc = GameContext::Instance();
        Board(row);
        WanderUnit* ghost = First<WanderUnit>();
        ASSERT_NE(ghost, nullptr);
        const auto before = Cell(ghost);
        const size_t stubs = Grid()->stubMobList.size();
        RunTurn();
        EXPECT_NE(Cell(ghost), before);
        EXPECT_EQ(Grid()->stubMobList.size(), stubs) << "one cell taken, one left behind";
        EXPECT_TRUE(NoTwoShareACell());
        for (auto& s : Grid()->stubMobList) EXPECT_FALSE(Grid()->IsCellTaken(s->transform()->localPosition));
    }
}

TEST_F(KindsTest, AFastChargerAShotAndATombAllMeetTheThinLineInFrontOfTheHero) {
    Board("3,8,4,-1,-1,-1");
    auto* boar = First<ChargeUnit>();
    auto* mummy = First<TwoLifeUnit>();
    auto* archer = First<RangerUnit>();
    ASSERT_TRUE(boar && mummy && archer);
    Hero()->hp = 1000;
    // Read before the run: the boar is gone once it has hit the hero.
    const int boarDamage = boar->damage, archerDamage = archer->damage;
    // Each moves well over the line's thickness in a frame.
    boar->chargeSpeed = 0.7f;
    // Placed just above the line, so the charge crosses it within a few steps of 0.7. A check of
    // the position alone could miss the line between two frames.
    boar->transform()->localPosition.y = -5.4f;
    ASSERT_TRUE(boar->CheckAttackCondition());
    boar->Attack();
    Frames(30);
    EXPECT_EQ(Hero()->hp, 1000 - boarDamage);

    // The bullet gets the same 0.7 downwards and must stop flying once it has hit.
    archer->shooter.mobBulletScript->speed = {0, -0.7f};
    archer->shooter.mobBulletScript->Shoot(archer->transform()->position());
    Frames(30);
    EXPECT_EQ(Hero()->hp, 1000 - boarDamage - archerDamage);
    EXPECT_FALSE(archer->shooter.mobBulletScript->IsShooting());

    const int mummyDamage = mummy->damage;
    mummy->takeDamage(1000, {}, false);
    ASSERT_TRUE(mummy->IsTemporaryDied());
    Ref<TwoLifeUnit> tomb(mummy);  // gone once it has crossed the line
    // The tomb is set down, given two frames, and then moved past the line in one jump, so the
    // crossing lies between two positions. It may already be gone by then, which is why the Ref is
    // tested before the second move.
    tomb->transform()->localPosition.y = -6.4f;
    Frames(2);
    if (tomb) tomb->transform()->localPosition.y = -7.f;
    Frames(2);
    EXPECT_EQ(Hero()->hp, 1000 - boarDamage - archerDamage - mummyDamage);
}

TEST_F(KindsTest, ACopyTakesNoneOfItsMothersMarkersAndSharesItsPurse) {
    Board("6,-1,-1,-1,-1,-1");
    BaseUnit* mother = Grid()->enemyList.front().get();
    // Both markers hang on the mother as child objects, which a plain copy of her would bring
    // along.
    mother->ShowAttackWarning();
    Grid()->IsTimeMobKilled(true);
    ASSERT_NE(mother->transform()->Find(BaseUnit::kWarningName), nullptr);
    ASSERT_NE(mother->transform()->Find(GridManager::kTimeEffectName), nullptr);
    BaseUnit* copy = Grid()->CopyMob(mother);
    ASSERT_NE(copy, nullptr);
    Frames(1);
    EXPECT_EQ(copy->transform()->Find(BaseUnit::kWarningName), nullptr);
    EXPECT_EQ(copy->transform()->Find(GridManager::kTimeEffectName), nullptr);
    EXPECT_EQ(copy->EnemyID, mother->EnemyID);
    auto* a = mother->GetComponent<CoinCarrier>();
    auto* b = copy->GetComponent<CoinCarrier>();
    ASSERT_TRUE(a && b);
    // Copying a monster must not create gold: the two amounts together are still one full purse.
    EXPECT_EQ(a->GoldAmount() + b->GoldAmount(), CoinCarrier::kFullPurse) << "one purse, shared";
    Grid()->IsTimeMobKilled(false);
}

// Covers the inputs where adding directions gives nothing to normalise. (-0.6, -0.8) is exactly
// opposite to (3, 4), whose direction is (0.6, 0.8). A zero turn must keep the speed as well, and
// a shot at rest stays at rest.
TEST(BlackholeTest, TheTurnKeepsTheSpeedAndNeverStopsAShot) {
    struct Case {
        Vector2 v, r;
    };
    for (const Case& c : {Case{{0, 5}, {0, -1}}, Case{{0, 5}, {0, 0}}, Case{{3, 4}, {1, 0}}, Case{{3, 4}, {-0.6f, -0.8f}},
                          Case{{0, 0}, {1, 1}}}) {
        Vector2 out = Blackhole::Deflect(c.v, c.r);
        EXPECT_NEAR(out.magnitude(), c.v.magnitude(), 1e-4);
    }
    // Opposite the flight, the shot flies on unturned.
    Vector2 straight = Blackhole::Deflect({0, 5}, {0, -1});
    EXPECT_NEAR(straight.y, 5, 1e-4);
}

}  // namespace

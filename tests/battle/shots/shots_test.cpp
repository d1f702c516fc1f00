// Volleys and shots on the battle scene's own field: timing, bounces, speed-ups, the ways
// back, the count that ends a volley and starts the monsters' turn, and the recall.
#include <gtest/gtest.h>

#include <set>

#include <cmath>
#include <map>

#include "battle/shots/shot_templates.h"
#include "shot_fixture.h"
#include "levelflow/battle_ui/faqiu_context.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/text.h"

using namespace qv;
using namespace shottest;

namespace {

constexpr float kLaunchSpeed = 12;  // 600 pushed over one 0.02 s step on a mass of 1

TEST_F(ShotTest, AVolleyLeavesOneShotEveryNineFramesThenShowsTheCancelButton) {
    OpenBoard();
    GameObject* cancel = GameObject::Create(FaqiuContext::kCancelButtonName);
    cancel->SetActive(false);
    FaqiuContext::cancel = cancel;
    GameObject* label = GameObject::Create("label");
    FaqiuContext::text = label->AddComponent<Text>();

    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 6u);
    Launch({0.3f, 1});
    std::map<const Bullet*, int> left;
    int cancelShown = -1;
    std::string labelAfterFirst;
    for (int f = 0; f <= 60; ++f) {
        for (Bullet* b : shots)
            if (b->IsLaunch() && !left.count(b)) left[b] = f;
        if (f == 0) labelAfterFirst = FaqiuContext::text->text;
        if (cancelShown < 0 && cancel->activeSelf()) cancelShown = f;
        Frames(1);
    }
    ASSERT_EQ(left.size(), shots.size());
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(left[shots[i]], int(i) * 9) << "shot " << i;
    EXPECT_EQ(labelAfterFirst, "5/6");
    EXPECT_EQ(cancelShown, 5 * 9 + 9) << "the cancel button comes 0.15 s after the last shot";
    EXPECT_EQ(FaqiuContext::text->text, "");
    EXPECT_TRUE(Mgr()->isShooting);
}

TEST_F(ShotTest, ShotsKeepTheirSpeedOffTheWallsAndTheTop) {
    for (Vector2 dir : {Vector2{1, 0.35f}, Vector2{-1, 1}, Vector2{0.2f, 1}}) {
        SCOPED_TRACE(dir.x);
        Engine::Shutdown();
        gc = GameContext::Instance();
        OpenBoard();
        Launch(dir);
        Bullet* first = Shots().front();
        Frames(3);
        float vx0 = first->BallRb2d->velocity().x;
        bool turned = false;
        // Well before the first speed-up at 4 s.
        for (int f = 0; f < 200 && first->IsLaunch(); ++f) {
            Frames(1);
            if (!first->IsLaunch()) break;
            EXPECT_NEAR(Speed(first), kLaunchSpeed, 1e-3f) << "frame " << f;
            if (first->BallRb2d->velocity().x * vx0 < 0) turned = true;
        }
        EXPECT_TRUE(turned) << "the shot met a side wall";
    }
}

TEST_F(ShotTest, TheFinishLineCountsOnlyShotsComingDown) {
    OpenBoard();
    Launch({0, 1});
    const float finishY = -2.6f;
    int firstBack = -1;
    float firstY = 0;
    Bullet* first = Shots().front();
    for (int f = 0; f < 200 && firstBack < 0; ++f) {
        Vector3 before = first->transform()->position();
        Frames(1);
        if (Mgr()->TotalDeactiveBullets() > 0) {
            firstBack = f;
            firstY = before.y;
        } else if (first->IsLaunch()) {
            // Going up past the line is not coming back.
            EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 0);
        }
    }
    ASSERT_GT(firstBack, 20) << "counted on the way up";
    EXPECT_LT(firstY, 0) << "it came back down to the line";
    EXPECT_FALSE(first->IsLaunch());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // The first shot back marks the hero's next origin where it crossed.
    EXPECT_NEAR(Gm()->initPos.y, finishY, 0.4f);
    EXPECT_NEAR(Gm()->initPos.x, 0, 1e-3f);
}

TEST_F(ShotTest, TheMonstersTurnStartsWhenTheLastShotIsBackAndNotBefore) {
    OpenBoard();
    int hookRuns = 0;
    bool turnBeforeHook = true;
    Mgr()->OnUpgradeBulletAmount = [&] {
        ++hookRuns;
        turnBeforeHook = Gm()->IsEnemyTurnRunning();
    };
    Launch({0.15f, 1});
    const int total = int(Shots().size());
    int turnFrame = -1, lastBackFrame = -1;
    for (int f = 0; f < 600 && turnFrame < 0; ++f) {
        int backBefore = Mgr()->TotalDeactiveBullets();
        Frames(1);
        if (Gm()->IsEnemyTurnRunning()) {
            turnFrame = f;
            // In that very frame the last of them came back and the count started over.
            EXPECT_EQ(backBefore, total - 1);
            EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 0);
            EXPECT_EQ(InFlight(), 0);
        } else {
            EXPECT_LT(Mgr()->TotalDeactiveBullets(), total);
            if (Mgr()->TotalDeactiveBullets() == total - 1) lastBackFrame = f;
        }
    }
    ASSERT_GE(turnFrame, 0) << "the volley never ended";
    EXPECT_GT(turnFrame, lastBackFrame);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_FALSE(turnBeforeHook) << "the upgrade hook runs just before the turn";
    EXPECT_EQ(Mgr()->currentBulletTotal, 0);
}

TEST_F(ShotTest, AShotIsCountedBackOnceWhicheverWayItComesBackFirst) {
    OpenBoard();
    Launch({0, 1});
    Frames(60);
    auto shots = Shots();
    ASSERT_GE(InFlight(), 2);
    Bullet* a = shots[0];
    a->transform()->SetPosition({1.0f, -2.0f, 0});
    Mgr()->OnBulletOut(a);  // "Finish"
    EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 1);
    const Vector3 origin = Gm()->initPos;
    EXPECT_NEAR(origin.x, 1.0f, 1e-4f);
    Mgr()->OnBulletOut(a);  // then "Bottom", or a black hole, for the same shot
    EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 1);
    EXPECT_EQ(Gm()->initPos, origin);

    // The last shot meeting a second trigger after its volley ended starts no second turn and
    // does not move the next origin.
    for (Bullet* b : shots)
        if (b->IsLaunch()) Mgr()->OnBulletOut(b);
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());
    EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 0);
    Mgr()->OnBulletOut(shots.back());
    EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 0);
    EXPECT_EQ(Gm()->initPos, origin);
}

TEST_F(ShotTest, AShotInFlightNeverStopsAndAFlatShotIsPushedDownUntilTheVolleyEnds) {
    OpenBoard();
    Launch({0, 1});
    Frames(50);
    auto shots = Shots();
    Bullet* b = shots[0];
    ASSERT_TRUE(b->IsLaunch());
    // A nudge or deflection that would leave it still keeps the velocity it had.
    const Vector2 v = b->BallRb2d->velocity();
    b->ChangeVelocity({0, 0});
    EXPECT_EQ(b->BallRb2d->velocity(), v);
    b->ChangeVelocity(v + Vector2(0, -v.y) - Vector2(v.x, 0));
    EXPECT_EQ(b->BallRb2d->velocity(), v);
    // Stopped by anything else, it takes back its speed in the next frame.
    b->BallRb2d->SetVelocity({0, 0});
    Frames(1);
    EXPECT_NEAR(Speed(b), v.magnitude(), 1e-3f);

    // Every shot flying flat from wall to wall: the wall rule pushes them down and home.
    for (Bullet* s : shots) {
        if (!s->IsLaunch()) continue;
        s->transform()->SetPosition({0, 1.0f, 0});
        s->BallRb2d->SetVelocity({kLaunchSpeed, 0});
    }
    int f = 0;
    while (!Gm()->IsEnemyTurnRunning() && f < 60 * 20) {
        Frames(1);
        ++f;
    }
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning()) << "the volley did not end in 20 s";
    EXPECT_EQ(InFlight(), 0);
}

// Flat between a wall and a stone block that never breaks, sped up twice: the wall rule
// still counts the flat bounces (a monster hit no longer resets them, and flat is measured
// against the shot's own speed), so the volley ends long before the flight limit.
TEST_F(ShotTest, AFlatShotBetweenAWallAndABrickIsPushedDownEvenWhenSpedUp) {
    GameContext::SetMobTipsShowed(24);  // a player who has met the stone block: no card stops time
    OpenBoard("-1,24,-1,-1,-1,-1");
    BaseUnit* brick = nullptr;
    for (auto& u : Grid()->enemyList)
        if (u && u->EnemyID == 24) brick = u.get();
    ASSERT_NE(brick, nullptr);
    Launch({0, 1});
    Frames(60);  // every shot is out
    const Vector3 at = brick->transform()->position();
    for (Bullet* b : Shots()) {
        if (!b->IsLaunch()) continue;
        b->transform()->SetPosition({at.x - 0.6f, at.y, 0});
        b->speedIncrease = Bullet::kMaxSpeedUps;
        b->speedScale = 2.25f;
        b->BallRb2d->SetVelocity({-kLaunchSpeed * 2.25f, 0});
    }
    int f = 0;
    while (!Gm()->IsEnemyTurnRunning() && f < 60 * 30) {
        Frames(1);
        ++f;
    }
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());
    EXPECT_LT(f, int(60 * (Bullet::kMaxFlightSeconds - 2))) << "ended by the wall rule, not by the flight limit";
}

// Whatever a shot meets, it is called back after the flight limit; and shots lost from the
// pool while flying are counted home, so a volley of any size ends in a monsters' turn.
TEST_F(ShotTest, EveryVolleyEndsShotsHeldInTheAirAndShotsLostFromThePool) {
    OpenBoard();
    Launch({0, 1});
    Frames(60);
    // Held in the air, as by something the rules never break: sent up whenever it falls.
    int f = 0;
    while (!Gm()->IsEnemyTurnRunning() && f < 60 * 30) {
        for (Bullet* b : Shots())
            if (b->IsLaunch() && b->BallRb2d->velocity().y < 0) b->BallRb2d->SetVelocity({1, kLaunchSpeed});
        Frames(1);
        ++f;
    }
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());
    EXPECT_LE(f, int(60 * (Bullet::kMaxFlightSeconds + 1)));
    Frames(120);  // the monsters' turn ends, input opens again

    Launch({0, 1});
    Frames(60);
    // Two shots vanish without being counted back.
    int lost = 0;
    for (Bullet* b : Shots())
        if (b->IsLaunch() && lost < 2) {
            b->gameObject()->SetActive(false);
            b->resetBall();
            ++lost;
        }
    ASSERT_EQ(lost, 2);
    f = 0;
    while (!Gm()->IsEnemyTurnRunning() && f < 60 * 30) {
        Frames(1);
        ++f;
    }
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning()) << "the volley ends without its two lost shots";
}

TEST_F(ShotTest, CancellingRecallsTheShotsCountsTheUseAndStartsTheTurn) {
    OpenBoard();
    const int before = gc->userProfiles.bulletCancel;
    Launch({0.3f, 1});
    Frames(20);  // three shots out, three still to leave
    ASSERT_EQ(InFlight(), 3);
    Gm()->cancelBulletsStartNextRound();
    EXPECT_EQ(gc->userProfiles.bulletCancel, before + 1);
    EXPECT_EQ(InFlight(), 0);
    EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 0);
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());
    for (Bullet* b : Shots()) {
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_TRUE(b->BallRb2d->isKinematic());
    }
    // The recalled volley's routine is gone: no shot leaves afterwards, and a late trigger
    // of a recalled shot counts nothing.
    Frames(30);
    EXPECT_EQ(InFlight(), 0);
    Mgr()->OnBulletOut(Shots().front());
    EXPECT_EQ(Mgr()->TotalDeactiveBullets(), 0);
}

TEST_F(ShotTest, TheSkillFillsItsPoolsFromTheSelectedHero) {
    gc->SelectFire();
    BulletSkill* skill = gc->selectedBullet ? gc->selectedBullet->GetComponent<BulletSkill>() : nullptr;
    ASSERT_NE(skill, nullptr);
    skill->Magazine(8);
    skill->Damage = 5;
    OpenBoard();
    ASSERT_EQ(Mgr()->curSkill.get(), skill);
    EXPECT_EQ(skill->normalBullets.size(), 8u);
    EXPECT_EQ(skill->superBullets.size(), 8u);
    for (auto& b : skill->normalBullets) {
        EXPECT_EQ(b->damage, 5);
        EXPECT_EQ(b->type, Bullet::bulletType::normal);
        EXPECT_EQ(b->gameObject()->layer, ShotTemplates::kShotLayer);
    }
    for (auto& b : skill->superBullets) {
        EXPECT_EQ(b->damage, 10);
        EXPECT_EQ(b->type, Bullet::bulletType::ultra);
    }
    EXPECT_FLOAT_EQ(skill->effectRange, 0.7f);
    EXPECT_EQ(skill->useLeft, gc->userProfiles.guoZaiAmount);
    // Growth copies the pool's raised damage; a smaller magazine leaves the pools alone.
    skill->normalBullets.front()->damage = 9;
    skill->Magazine(10);
    EXPECT_EQ(skill->normalBullets.size(), 10u);
    EXPECT_EQ(skill->normalBullets.back()->damage, 9);
    skill->Magazine(4);
    EXPECT_EQ(skill->normalBullets.size(), 10u);
}

}  // namespace

// The speed-ups, on a closed field of their own where a shot flies as long as it likes.
namespace {

struct SpeedUpTest : ::testing::Test {
    void SetUp() override {
        Engine::Shutdown();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Engine::Shutdown(); }
    static void Wall(Vector2 at, Vector2 size) {
        GameObject* g = GameObject::Create("wall");
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider2D>()->size = size;
    }
};

TEST_F(SpeedUpTest, AShotSpeedsUpByHalfAfterFourSecondsAndAgainAfterEightThenNoMore) {
    Wall({-3, 0}, {0.5f, 12});
    Wall({3, 0}, {0.5f, 12});
    Wall({0, -5.5f}, {6.5f, 0.5f});
    Wall({0, 5.5f}, {6.5f, 0.5f});
    GameObject* tmpl = ShotTemplates::MakeShotTemplate("Ball", nullptr, false, 1, 1, 1);
    GameObject* g = Instantiate(tmpl);
    g->SetActive(true);
    auto* shot = g->GetComponent<Bullet>();
    shot->Instiate(nullptr);
    g->transform()->SetPosition({0, 0, 0});
    shot->launchBall(Vector2(0.6f, 1).normalized() * 600);
    auto speedAt = [&](double seconds) {
        while (Time::scaledTimeD + 1e-9 < seconds) Engine::Frame(1.0 / 60);
        return shot->BallRb2d->velocity().magnitude();
    };
    const double t0 = Time::scaledTimeD;
    EXPECT_NEAR(speedAt(t0 + 3.9), 12, 1e-3);
    EXPECT_NEAR(speedAt(t0 + 4.1), 18, 1e-3);
    EXPECT_NEAR(speedAt(t0 + 7.9), 18, 1e-3);
    EXPECT_NEAR(speedAt(t0 + 8.2), 27, 1e-3);
    EXPECT_NEAR(speedAt(t0 + 20), 27, 1e-3);
    EXPECT_EQ(shot->speedIncrease, 2);
}

// A replayed battle replays its speed-ups: the frame of each counts from the launch, never
// from how long the game ran before (a try later in the session sped up a frame apart).
TEST_F(SpeedUpTest, TheSpeedUpComesTheSameFrameAfterTheLaunchWhateverTheClockReadBefore) {
    Wall({-3, 0}, {0.5f, 12});
    Wall({3, 0}, {0.5f, 12});
    Wall({0, -5.5f}, {6.5f, 0.5f});
    Wall({0, 5.5f}, {6.5f, 0.5f});
    GameObject* tmpl = ShotTemplates::MakeShotTemplate("Ball", nullptr, false, 1, 1, 1);
    std::set<int> framesToSpeedUp;
    for (double clock : {0.0, 0.1, 10.0, 777.7, 3600.0, 4321.05, 98765.4321}) {
        Time::scaledTimeD = clock;
        GameObject* g = Instantiate(tmpl);
        g->SetActive(true);
        auto* shot = g->GetComponent<Bullet>();
        shot->Instiate(nullptr);
        g->transform()->SetPosition({0, 0, 0});
        shot->launchBall(Vector2(0.6f, 1).normalized() * 600);
        int frames = 0;
        while (shot->speedIncrease == 0 && frames < 600) {
            Engine::Frame(1.0 / 60);
            ++frames;
        }
        framesToSpeedUp.insert(frames);
        DestroyImmediate(g);
    }
    // The first frame past four seconds in flight.
    EXPECT_EQ(framesToSpeedUp, (std::set<int>{int(Bullet::kSpeedUpAfter * 60) + 1}));
}

}  // namespace

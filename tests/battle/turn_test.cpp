#include <cmath>

#include "core/texts/static_text_language_package_manager.h"
#include "battle/shots/bullets_manager.h"
#include "battle/board/stub_unit.h"
#include "battle/effects/camera_shake_effect.h"
#include "battle/hero/energy_particle.h"
#include "battle/level_result.h"
#include "battle_fixture.h"
#include "core/records/player_prefs_extend.h"
#include "platform/host/host_names.h"
#include "platform/ui/camera.h"

using namespace battletest;
using namespace qv;

namespace {

const char* kEmptyRow = "-1,-1,-1,-1,-1,-1";

// n pre-spawned rows, the lowest holding `bottom` and the others empty.
std::string PreRows(int n, const std::string& bottom) {
    std::string s = bottom;
    for (int i = 1; i < n; ++i) s += std::string(";") + kEmptyRow;
    return s;
}

struct TurnTest : BattleTest {
    int LevelEvents(const std::string& name) {
        int n = 0;
        auto* host = static_cast<ScriptedHost*>(&Host::Get());
        for (const HostCall& c : host->Calls())
            if (c.method == "LogLevelEvent" && !c.args.empty() && HostArgText(c.args[0]) == name) ++n;
        return n;
    }
};

TEST_F(TurnTest, TheFiveStepsRunEighteenFramesApartAndTheMoveLandsOnTheNextRow) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        Engine::Shutdown();
        Log::ClearCaptured();
        gc = GameContext::Instance();
        Level(20, Row("1,-1,-1,-1,-1,-1;0,0,0,0,0,0", "-1,-1,-1,-1,-1,0", speed), 10);
        StartBattle();
        BaseUnit* pre = Enemy("enemy0_5");
        ASSERT_NE(pre, nullptr);
        const float y0 = pre->transform()->localPosition.y;
        Hero()->transform()->SetPosition({1.5f, Hero()->transform()->position().y, 0});
        int attackFrame = -1, spawnFrame = -1, moveFrame = -1, landFrame = -1, endFrame = -1;
        EndVolley();
        EXPECT_TRUE(Gm()->IsCancelBtnLocked);
        for (int f = 1; f <= 80; ++f) {
            Frames(1);
            if (attackFrame < 0 && Log::Contains("怪物正在攻击")) attackFrame = f;
            if (spawnFrame < 0 && Grid()->currentRound == 1) spawnFrame = f;
            float y = pre->transform()->localPosition.y;
            if (moveFrame < 0 && y < y0) moveFrame = f;
            if (landFrame < 0 && std::fabs(y - (y0 - 0.765f * float(speed))) < 1e-4f) landFrame = f;
            if (endFrame < 0 && !Gm()->IsUserInteractFinished) endFrame = f;
        }
        EXPECT_EQ(attackFrame, 18);
        EXPECT_EQ(spawnFrame, 36);
        EXPECT_EQ(moveFrame, 54);
        EXPECT_LE(landFrame, 72);
        EXPECT_EQ(endFrame, 72);
        EXPECT_NEAR(pre->transform()->localPosition.y, y0 - 0.765f * float(speed), 1e-4f);
        EXPECT_NEAR(Enemy("enemy0_0")->transform()->localPosition.y, -0.765f * float(speed), 1e-4f);
        for (auto& s : Grid()->stubMobList) EXPECT_NEAR(s->transform()->localPosition.y, -0.765f * float(speed), 1e-4f);
        EXPECT_EQ(Gm()->currentRound, 1);
        EXPECT_FALSE(Gm()->IsCancelBtnLocked);
        EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
        // The hero walked towards the next origin (still x 0: no shot came back).
        EXPECT_LT(Hero()->transform()->position().x, 1.5f);
    }
}

TEST_F(TurnTest, OnlyOneMonstersTurnRunsAtATimeAndInputAlwaysReopens) {
    Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", "1,-1,-1,-1,-1,-1"), 10);
    StartBattle();
    EndVolley();
    Frames(5);
    // A second call during the turn, and a board emptied during it (the removal asks for a
    // turn at once), start nothing more.
    Gm()->startNextRound();
    EXPECT_TRUE(Log::Contains("a monsters' turn is running"));
    Frames(14);  // step 1 has run: kill everything on the board now
    for (auto& e : std::vector<Ref<BaseUnit>>(Grid()->enemyList)) e->takeDamage(10000, {}, false);
    Frames(70);
    EXPECT_EQ(Grid()->currentRound, 1);  // one round came in
    EXPECT_EQ(Gm()->currentRound, 1);
    EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
    EXPECT_FALSE(Gm()->IsUserInteractFinished);
    // A late call with the player's phase open (a spell ending after its turn) starts nothing.
    Gm()->startNextRound();
    Frames(80);
    EXPECT_EQ(Grid()->currentRound, 1);
    EXPECT_TRUE(Log::Contains("the player has not acted"));
    // The next volley's end runs the next turn as usual.
    RunTurn();
    EXPECT_EQ(Grid()->currentRound, 2);
    EXPECT_EQ(Gm()->currentRound, 2);
}

TEST_F(TurnTest, RemovingTheLastMonsterDuringAVolleyStartsTheTurnAtOnce) {
    Level(20, Row("0,0,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", "1,-1,-1,-1,-1,-1"), 10);
    StartBattle();
    Gm()->IsUserInteractFinished = true;  // a volley is out
    Enemy("enemy0_0")->takeDamage(10000, {}, false);
    Frames(50);  // the die animation and the removal
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());
    Frames(80);
    EXPECT_EQ(Grid()->currentRound, 1);
}

TEST_F(TurnTest, AfterATimeStopTheVolleysEndRestartsTheRound) {
    Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", "1,-1,-1,-1,-1,-1"), 10);
    StartBattle();
    BaseUnit* m = Enemy("enemy0_0");
    const float y0 = m->transform()->localPosition.y;
    Grid()->IsTimeMobKilled(true);
    EXPECT_NE(m->transform()->Find("timeEffect"), nullptr);
    BulletsManager::instance->isShooting = true;  // the volley that is ending was out
    EndVolley();
    EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
    Frames(80);
    EXPECT_EQ(Grid()->currentRound, 0);
    EXPECT_EQ(Gm()->currentRound, 0);
    EXPECT_FLOAT_EQ(m->transform()->localPosition.y, y0);
    EXPECT_FALSE(Gm()->IsUserInteractFinished);
    EXPECT_TRUE(Gm()->isInteractable);
    EXPECT_FALSE(Grid()->IsTimeMobKilled());
    EXPECT_EQ(m->transform()->Find("timeEffect"), nullptr);
    EXPECT_FALSE(BulletsManager::instance->isShooting) << "the skill buttons take the restarted round";
}

TEST_F(TurnTest, AMonsterAtTheLineRunsAtTheHeroAndHurtsIt) {
    // A skeleton (8 damage) on the lowest row.
    Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", PreRows(8, "2,-1,-1,-1,-1,0")), 10);
    StartBattle();
    Ref<BaseUnit> skeleton = Enemy("enemy0_0");
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(skeleton->IsReachEnd());
    EXPECT_NE(skeleton->WarningView(), nullptr);  // warned at once when pre-spawned
    const int hp = Hero()->hp;
    EndVolley();
    Frames(40);
    EXPECT_EQ(Hero()->hp, hp - 8 - 5);  // the slime beside it runs too
    EXPECT_FALSE(skeleton);  // removed and destroyed
    EXPECT_EQ(Gm()->currentLevelResult->totalGetDamage, 13);
    EXPECT_TRUE(CameraShakeEffect::OfMainCamera()->isShaking);
    Frames(40);
    EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
    EXPECT_EQ(Grid()->currentRound, 1);  // the emptied board did not start a second turn
    EXPECT_FALSE(Gm()->isLose);
}

TEST_F(TurnTest, KillingEveryTargetAfterTheLastRoundWinsAndStoresTheStars) {
    Level(20, Row("0,24,35,-1,-1,-1", ""), 20);
    gc->userProfiles.encodedLevelResult[20] = '0';
    StartBattle();
    Frames(75);  // the opening turn brings the only round in
    ASSERT_EQ(Grid()->enemyList.size(), 3u);
    EXPECT_FALSE(Gm()->isWin);
    Enemy("enemy0_0")->takeDamage(1000, {}, false);
    Frames(50);
    // Only a brick and a black hole are left: won, and the brick dies with the win.
    EXPECT_TRUE(Gm()->isWin);
    EXPECT_TRUE(Gm()->currentLevelResult->isWin);
    EXPECT_TRUE(Enemy("enemy0_1")->isDead);
    EXPECT_FALSE(Enemy("enemy0_2")->isDead);
    EXPECT_EQ(gc->userProfiles.curLevelIndex, 21);
    EXPECT_NE(gc->userProfiles.encodedLevelResult[20], '0');
    EXPECT_EQ(gc->userProfiles.encodedLevelResult[21], '0');
    UserProfiles saved = PlayerPrefsExtend::GetValue<UserProfiles>("UserProfiles");
    EXPECT_EQ(saved.curLevelIndex, 21);
    EXPECT_EQ(saved.encodedLevelResult, gc->userProfiles.encodedLevelResult);
    EXPECT_EQ(LevelEvents("level_success"), 1);
    // No monsters' turn followed the winning kill.
    Frames(90);
    EXPECT_EQ(Gm()->currentRound, 1);
    EXPECT_FALSE(Gm()->IsEnemyTurnRunning());
}

TEST_F(TurnTest, NoWinWhileRoundsRemainOrTheHeroIsDown) {
    Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", ""), 20);
    StartBattle();
    Frames(75);
    Gm()->IsUserInteractFinished = true;
    Enemy("enemy0_0")->takeDamage(1000, {}, false);
    Frames(50);
    EXPECT_FALSE(Gm()->isWin);
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());  // the cleared board brought the last round in
    Frames(40);
    Hero()->hp = 0;
    Enemy("enemy1_0")->takeDamage(1000, {}, false);
    Frames(50);
    EXPECT_FALSE(Gm()->isWin);
    Hero()->hp = 5;
    Frames(1);
    EXPECT_TRUE(Gm()->isWin);
}

TEST_F(TurnTest, TheFirstLossOffersTheReviveTheSecondGoesToTheLoseScreen) {
    GameContext::SetMobTipsShowed(1);  // at level 20 the bat has been met: no card
    Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", "1,-1,-1,-1,-1,-1"), 10);
    StartBattle();
    ASSERT_TRUE(Gm()->winPanel && Gm()->losePanel);
    GameObject* lose = Gm()->losePanel.get();
    EXPECT_FALSE(lose->activeInHierarchy());
    BaseUnit* m = Enemy("enemy0_0");
    const Vector3 at = m->transform()->localPosition;
    Gm()->isInteractable = true;

    Hero()->takeDamage(500, m->transform());
    EXPECT_EQ(Hero()->hp, 0);
    EXPECT_TRUE(Gm()->isLose);
    EXPECT_EQ(LevelEvents("level_fail"), 1);
    Frames(65);
    EXPECT_TRUE(Gm()->isInteractable);
    Frames(1);  // 1.1 s: the lose panel opens, closing the battle's input; the revive offer follows
    EXPECT_FALSE(Gm()->isInteractable);
    Frames(125);
    // 2 s later the revive offer, with the lose panel behind it until the offer's 5 s end.
    EXPECT_TRUE(GameObject::Find("Resurrection(Clone)"));
    EXPECT_FALSE(lose->activeInHierarchy());
    Frames(5 * 60 + 2);
    EXPECT_FALSE(GameObject::Find("Resurrection(Clone)"));
    EXPECT_TRUE(lose->activeInHierarchy());

    EXPECT_FALSE(Gm()->IsDaimondEnoughToRevive());
    gc->userProfiles.diamond = 9;
    EXPECT_FALSE(Gm()->IsDaimondEnoughToRevive());
    gc->userProfiles.diamond = 10;
    EXPECT_TRUE(Gm()->IsDaimondEnoughToRevive());
    lose->SetActive(false);
    Gm()->IsUserInteractFinished = true;
    Gm()->ConfirmRevive();
    EXPECT_EQ(Hero()->hp, 10);
    EXPECT_FALSE(Gm()->isLose);
    EXPECT_FALSE(Gm()->IsUserInteractFinished);
    EXPECT_TRUE(Gm()->isInteractable);
    Frames(30);
    EXPECT_EQ(m->transform()->localPosition, at);  // no monsters' turn ran

    // The second loss goes straight to the lose screen: 1.1 s later the end banner, which
    // holds for 3 s before the screen opens.
    Hero()->takeDamage(20, m->transform());
    Frames(66 + 179);
    EXPECT_FALSE(lose->activeInHierarchy());
    Frames(2);
    EXPECT_TRUE(lose->activeInHierarchy());
    EXPECT_EQ(LevelEvents("level_fail"), 2);
}

TEST_F(TurnTest, BeforeTheSecondLevelIsUnlockedTheHeroCannotFall) {
    Level(1, Row("0,-1,-1,-1,-1,-1", "1,-1,-1,-1,-1,-1"), 1);
    StartBattle();
    Hero()->takeDamage(500, Hero()->transform());
    EXPECT_EQ(Hero()->hp, 1);
    EXPECT_FALSE(Gm()->isLose);
}

TEST_F(TurnTest, PausedGamesHoldTheFixedStepMotionsAndTheTurn) {
    Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", "1,-1,-1,-1,-1,-1"), 10);
    StartBattle();
    BaseUnit* m = Enemy("enemy0_0");
    GameObject* orbObj = GameObject::Create("orb");
    auto* orb = orbObj->AddComponent<EnergyParticle>();
    orb->Init({0, 0, 0}, Grid()->gzpaneltran.get());
    Frames(1);
    const Vector3 orbAt = orbObj->transform()->position();

    Time::timeScale = 0;
    Hero()->tryMove({2, 0, 0}, 0.1f);
    const float heroX = Hero()->transform()->position().x;
    const float mobY = m->transform()->localPosition.y;
    m->BuffCharge();
    EndVolley();
    Frames(120);
    EXPECT_FLOAT_EQ(Hero()->transform()->position().x, heroX);
    EXPECT_FLOAT_EQ(m->transform()->localPosition.y, mobY);
    EXPECT_EQ(orbObj->transform()->position(), orbAt);
    EXPECT_EQ(Grid()->currentRound, 0);
    EXPECT_TRUE(Gm()->IsEnemyTurnRunning());

    Time::timeScale = 1;
    Frames(3);
    EXPECT_NEAR(Hero()->transform()->position().x, heroX + 0.3f, 1e-4f);
    EXPECT_NEAR(m->transform()->localPosition.y, mobY - 0.3f, 1e-4f);
    EXPECT_NE(orbObj->transform()->position(), orbAt);
}

TEST_F(TurnTest, TheLevelLabelShowsChapterAndPlace) {
    EXPECT_EQ(TestGameManager::LevelLabel(25), "1-25");
    EXPECT_EQ(TestGameManager::LevelLabel(26), "2-1");
    // The first tutorial battle is labelled as the tutorial, never as a chapter's place.
    EXPECT_EQ(TestGameManager::LevelLabel(0), StaticTextLanguagePackageManager::ContentOr("key_tutorialLevel"));
    EXPECT_NE(TestGameManager::LevelLabel(0), "1-25");
    EXPECT_EQ(TestGameManager::LevelLabel(1), "1-1");
    EXPECT_EQ(TestGameManager::LevelLabel(300), "12-25");
}

}  // namespace

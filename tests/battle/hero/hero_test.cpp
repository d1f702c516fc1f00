// The hero in a battle: hit points and the loss, heals, the two energies and their charges,
// and the walk to the next shooting origin.
#include <cmath>
#include <string>
#include <vector>

#include "battle/hero/hero_spine_animation_controller.h"
#include "battle/hero/hero_views.h"
#include "platform/anim/bone_follower.h"
#include "platform/anim/skeleton_animation.h"
#include "battle/level_result.h"
#include "core/heroes/char_info_template.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

// Records what the hero asks of the buttons.
struct FakeButtons : SpellButtonView {
    std::vector<std::string> calls;
    void PlayGainMPSound() override { calls.push_back("gain"); }
    void PlayFullSound() override { calls.push_back("full"); }
    void GetOneMore() override { calls.push_back("one more"); }
};
struct FakeGauge : SuperShotButtonView {
    int cur = -1, max = -1, gained = 0;
    void ShowEnergy(int c, int m, int g) override { cur = c, max = m, gained += g; }
    void SetFullEnergy() override {}
};

struct HeroTest : BattleTest {
    HeroController* hero = nullptr;

    void Start(int frontier = 10) {
        // Monsters on the board at the start: no opening monsters' turn.
        Level(20, Row("0,-1,-1,-1,-1,-1;0,-1,-1,-1,-1,-1", "-1,-1,0,-1,-1,-1"), frontier);
        StartBattle();
        hero = Hero();
        ASSERT_NE(hero, nullptr);
    }
    UserProfiles& P() { return gc->userProfiles; }
};

TEST_F(HeroTest, HitPointsComeFromTheSelectedHerosUpgradeLevel) {
    gc->SelectHanBing();
    P().HPLevel_hanbing = 2;
    Start();
    const CharInfoTemplate* ice = gc->GetCharInfo(HAN_BING);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(hero->maxhp, ice->GetHP(2));
    EXPECT_EQ(hero->hp, hero->maxhp);
    EXPECT_EQ(hero->maxEnergy, 180);
    EXPECT_EQ(hero->maxMp, 30);
}

TEST_F(HeroTest, DamageIsCountedAndZeroHitPointsLose) {
    Start();
    const int max = hero->maxhp;
    hero->takeDamage(30, hero->transform());
    EXPECT_EQ(hero->hp, max - 30);
    EXPECT_EQ(Gm()->currentLevelResult->getDamageTime, 1);
    EXPECT_EQ(Gm()->currentLevelResult->totalGetDamage, 30);
    EXPECT_FALSE(Gm()->isLose);

    hero->takeDamage(max * 2, hero->transform());
    EXPECT_EQ(hero->hp, 0);  // never below 0
    EXPECT_EQ(Gm()->currentLevelResult->totalGetDamage, 30 + max * 2);
    EXPECT_TRUE(Gm()->isLose);
    EXPECT_FALSE(hero->IsLossCheckDue());
}

TEST_F(HeroTest, BeforeTheSecondLevelIsUnlockedTheHeroCannotFall) {
    Start(1);
    hero->takeDamage(hero->maxhp + 50, hero->transform());
    EXPECT_EQ(hero->hp, 1);
    Frames(2);
    EXPECT_FALSE(Gm()->isLose);
}

TEST_F(HeroTest, APendingHealIsNeverLostToALoss) {
    Start();
    // While a combo heal is chosen and not yet applied there is no loss...
    BattleUpgrade::Instance->isHealing = true;
    hero->takeDamage(hero->maxhp + 10, hero->transform());
    EXPECT_EQ(hero->hp, 0);
    Frames(3);
    EXPECT_FALSE(Gm()->isLose);
    // ...the heal lands (its flag is cleared right after it) and lifts the hero: no loss.
    hero->GetHeal(15);
    BattleUpgrade::Instance->isHealing = false;
    Frames(1);
    EXPECT_FALSE(Gm()->isLose);
    EXPECT_EQ(hero->hp, 15);

    // A heal that leaves the hero at 0 does not save it: the loss is taken when the frame ends.
    BattleUpgrade::Instance->isHealing = true;
    hero->takeDamage(100, hero->transform());
    Frames(2);
    EXPECT_FALSE(Gm()->isLose);
    hero->GetHeal(0);
    BattleUpgrade::Instance->isHealing = false;
    EXPECT_FALSE(Gm()->isLose);
    Frames(1);
    EXPECT_TRUE(Gm()->isLose);
}

TEST_F(HeroTest, AHealHasNoUpperBound) {
    Start();
    hero->maxhp = 40;
    hero->hp = 40;
    hero->takeDamage(10, hero->transform());
    hero->GetHeal(40);
    EXPECT_EQ(hero->hp, 70);
    Frames(12);
    EXPECT_FLOAT_EQ(hero->HpBarFill(), 1);
}

TEST_F(HeroTest, SuperShotEnergyFillsAChargeAt180) {
    P().guoZaiAmount = 0;
    P().gzEnergyleft = 0;
    Start();
    auto* gauge = hero->gameObject()->AddComponent<FakeGauge>();
    hero->guozaiBtn = gauge;
    hero->GatherEnergy(175);
    EXPECT_EQ(P().guoZaiAmount, 0);
    EXPECT_EQ(hero->energy, 175);
    EXPECT_EQ(P().gzEnergyleft, 175);
    EXPECT_EQ(gauge->cur, 175);
    hero->GatherEnergy(3);  // 178
    hero->GatherEnergy(5);  // 183: one charge and nothing left, the overflow lost
    EXPECT_EQ(P().guoZaiAmount, 1);
    EXPECT_EQ(hero->energy, 0);
    EXPECT_EQ(P().gzEnergyleft, 0);
    EXPECT_EQ(gauge->gained, 1);
    EXPECT_EQ(hero->roundGatherEnergy, 183);
    EXPECT_EQ(hero->gzLimitText ? hero->gzLimitText->text : std::string("1"), "1");

    // Exactly 180 at two charges gives the third; with three nothing changes.
    P().guoZaiAmount = 2;
    hero->GatherEnergy(180);
    EXPECT_EQ(P().guoZaiAmount, 3);
    hero->GatherEnergy(50);
    EXPECT_EQ(P().guoZaiAmount, 3);
    EXPECT_EQ(hero->energy, 0);

    hero->RoundRefresh();
    EXPECT_EQ(hero->roundGatherEnergy, 0);
}

TEST_F(HeroTest, SpellEnergyFillsAChargeAt30) {
    P().skillAmount = 0;
    P().skillEnergyleft = 0;
    Start();
    auto* buttons = hero->gameObject()->AddComponent<FakeButtons>();
    hero->skillBtn = buttons;
    for (int i = 0; i < 29; ++i) hero->GatherMp(1);
    EXPECT_EQ(hero->mp, 29);
    EXPECT_EQ(P().skillAmount, 0);
    EXPECT_EQ(P().skillEnergyleft, 29);
    buttons->calls.clear();
    hero->GatherMp(1);  // the 30th
    EXPECT_EQ(P().skillAmount, 1);
    EXPECT_EQ(hero->mp, 0);
    EXPECT_EQ(P().skillEnergyleft, 0);
    EXPECT_EQ(buttons->calls, (std::vector<std::string>{"full", "one more"}));

    // The third charge shows "MAX" and a full bar.
    P().skillAmount = 2;
    hero->GatherMp(30);
    EXPECT_EQ(P().skillAmount, 3);
    Frames(12);
    EXPECT_FLOAT_EQ(hero->MpBarFill(), 1);
    // With three charges: no change, no marker, no sound.
    buttons->calls.clear();
    hero->GatherMp(5);
    EXPECT_EQ(hero->mp, 0);
    EXPECT_TRUE(buttons->calls.empty());
}

TEST_F(HeroTest, TheWalkGoesAFixedStepPerFrameWithinTheLimit) {
    Start();
    Transform* t = hero->transform();
    t->SetPosition({0, t->position().y, 0});
    hero->tryMove({5, 9, 0}, 0.1f);  // beyond the limit; the hero keeps its height
    EXPECT_FLOAT_EQ(hero->nextShootPosition.x, 2.11f);
    EXPECT_FLOAT_EQ(hero->nextShootPosition.y, t->position().y);
    int frames = 0;
    while (hero->curState == HeroController::HeroST::move && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 22);  // 21 steps of 0.1, then within a step it lands on 2.11
    EXPECT_FLOAT_EQ(t->position().x, 2.11f);

    // A target within one step is reached in the same frame.
    hero->tryMove({2.05f, 0, 0}, 0.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(t->position().x, 2.05f);
    EXPECT_EQ(hero->curState, HeroController::HeroST::idle);

    // In a pause the walk stands still.
    hero->tryMove({0, 0, 0}, 0.1f);
    Time::timeScale = 0;
    Frames(5);
    EXPECT_FLOAT_EQ(t->position().x, 2.05f);
    Time::timeScale = 1;
    // A shot stops the walk where the hero stands.
    Frames(3);
    hero->tryShoot();
    float x = t->position().x;
    Frames(3);
    EXPECT_FLOAT_EQ(t->position().x, x);
}

TEST_F(HeroTest, TheMonstersTurnWalksTheHeroAllTheWayToTheNextOrigin) {
    Start();
    Transform* t = hero->transform();
    t->SetPosition({-2, t->position().y, 0});
    Gm()->initPos = {2, 0, 0};  // 4 units: 40 frames, longer than the 18 before the mode switch
    EndVolley();
    Frames(54 + 19);  // the walk starts at the fourth step; the turn ends at the fifth
    EXPECT_FALSE(Gm()->IsUserInteractFinished);
    EXPECT_EQ(hero->curState, HeroController::HeroST::move);
    Frames(22);
    EXPECT_FLOAT_EQ(t->position().x, 2);
    EXPECT_EQ(hero->curState, HeroController::HeroST::idle);
    // Once there, an idle request holds it.
    hero->tryIdle();
    EXPECT_EQ(hero->curState, HeroController::HeroST::idle);
}

}  // namespace

namespace {

TEST(HeroAnimationTest, PosesFacingAndTheQueuedStand) {
    Engine::Shutdown();
    GameObject* avatar = GameObject::Create("Spine_hero_aoshu");
    auto* skel = avatar->AddComponent<SkeletonAnimation>();
    skel->skeletonName = "Spine_hero_aoshu";
    auto* anim = avatar->AddComponent<HeroSpineAnimationController>();
    GameObject* wand = GameObject::Create("wand", avatar->transform());
    anim->wandEffect = wand->AddComponent<BoneFollower>();
    Engine::Frame(kDt);
    EXPECT_EQ(anim->CurrentAnimation(), "stand");
    EXPECT_FALSE(wand->activeSelf());  // the charge effect starts hidden

    anim->PlayWalk_R();
    EXPECT_EQ(anim->CurrentAnimation(), "walk");
    EXPECT_FLOAT_EQ(avatar->transform()->localEulerAngles().y, 180);
    anim->PlayWalk_L();
    EXPECT_FLOAT_EQ(avatar->transform()->localEulerAngles().y, 0);

    // Charging: the start once, the loop 0.3 s in; asking again while charging changes nothing.
    anim->PlayPreSkill();
    EXPECT_EQ(anim->CurrentAnimation(), "charge_start");
    EXPECT_TRUE(wand->activeSelf());
    for (int i = 0; i < 20; ++i) Engine::Frame(kDt);
    EXPECT_EQ(anim->CurrentAnimation(), "charge_loop");
    anim->PlayPreSkill();
    EXPECT_EQ(anim->CurrentAnimation(), "charge_loop");

    // The throw, then the stand queued after it.
    anim->PlayAttackSkill();
    EXPECT_EQ(anim->CurrentAnimation(), "attack");
    EXPECT_FALSE(wand->activeSelf());
    for (int i = 0; i < 40; ++i) Engine::Frame(kDt);
    EXPECT_EQ(anim->CurrentAnimation(), "stand");
    Engine::Shutdown();
}

}  // namespace

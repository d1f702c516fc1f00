// The input modes as the player meets them: touches reach the current mode after every
// object has updated, the aim follows the circle cast, a legal release fires, and the
// super-shot and spell modes spend their charges.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/input/combat_mode.h"
#include "battle/skills/simple_skill.h"
#include "battle/skills/skill_area_trigger.h"
#include "battle/skills/skill_mgr.h"
#include "battle/skills/spell_templates.h"
#include "shot_fixture.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"
#include "platform/physics/box_collider2d.h"

using namespace qv;
using namespace shottest;

namespace {

constexpr float kTopWallInnerY = 5.15f;

struct InputTest : ShotTest {
    int Fired() const { return Mgr()->shotsFired; }
    // Up the screen from the hero, dx to the side.
    Vector3 Above(float dx = 0, float dy = 4) const { return HeroAt() + Vector3(dx, dy, 0); }
};

TEST_F(InputTest, TheAimLineReachesTheFirstObstacleAndTurnsToTheFinger) {
    OpenBoard();
    TouchDown(Above());
    ASSERT_NE(Line(), nullptr);
    EXPECT_TRUE(Line()->IsDirLegal());
    EXPECT_TRUE(Line()->gameObject()->activeSelf());
    const float origin = Line()->transform()->position().y;
    // The cast circle of radius 0.2 stops against the top wall.
    EXPECT_NEAR(Line()->CurrentLength(), kTopWallInnerY - 0.2f - origin, 1e-3f);
    EXPECT_NEAR(Line()->transform()->up().y, 1, 1e-4f);

    // Dragging sideways turns the line after the finger; the line ends on the side wall.
    Input::FeedMove(0, Screen(Above(2, 2)));
    Frames(1);
    Vector3 up = Line()->transform()->up();
    EXPECT_NEAR(up.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-3f);
    const float wallInnerX = 2.295f;
    Vector3 end = Line()->transform()->position() + up * Line()->CurrentLength();
    EXPECT_NEAR(end.x, wallInnerX - 0.2f, 1e-3f);
}

TEST_F(InputTest, AtItsWalkingLimitTheHeroStillAimsPastTheWallBesideIt) {
    OpenBoard();
    for (float x : {-2.11f, 2.11f}) {
        SCOPED_TRACE(x);
        Vector3 h = HeroAt();
        Hero()->transform()->SetPosition({x, h.y, h.z});
        TouchDown(Above());
        EXPECT_TRUE(Line()->IsDirLegal()) << "the cast starts inside the wall beside the hero";
        EXPECT_NEAR(Line()->CurrentLength(), kTopWallInnerY - 0.2f - Line()->transform()->position().y, 1e-3f);
        // Dragged below the hero and let go there: nothing fires.
        Input::FeedMove(0, Screen(HeroAt() + Vector3(0, -1, 0)));
        Frames(1);
        EXPECT_FALSE(Line()->IsDirLegal());
        TouchUp(HeroAt() + Vector3(0, -1, 0));
    }
    EXPECT_EQ(Fired(), 0);
}

TEST_F(InputTest, AMonsterInTheWayShortensTheLine) {
    OpenBoard("-1,-1,0,-1,-1,-1");
    ASSERT_EQ(Grid()->enemyList.size(), 1u);
    BaseUnit* mob = Grid()->enemyList.front().get();
    auto* box = mob->GetComponentInChildren<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const float bottom = box->transform()->position().y + box->offset.y -
                         box->size.y * 0.5f * box->transform()->lossyScale().y;
    Vector3 h = HeroAt();
    Hero()->transform()->SetPosition({box->transform()->position().x + box->offset.x, h.y, h.z});
    TouchDown(Above());
    const float origin = Line()->transform()->position().y;
    EXPECT_TRUE(Line()->IsDirLegal());
    EXPECT_NEAR(Line()->CurrentLength(), bottom - 0.2f - origin, 1e-3f);
}

TEST_F(InputTest, WithoutATouchTheAimGoesToTheScreenOriginAndTheLineHides) {
    OpenBoard();
    TouchDown(Above());
    ASSERT_TRUE(Line()->gameObject()->activeSelf());
    // The finger leaves without a release the mode would take; the empty frames aim at (0, 0).
    Input::Reset();
    Frames(2);
    EXPECT_EQ(Gm()->lastInput.phase, TouchPhase::Began);
    EXPECT_EQ(Gm()->lastInput.position, Vector3(0, 0, 0));
    EXPECT_FALSE(Line()->IsDirLegal());
    EXPECT_FALSE(Line()->gameObject()->activeSelf());
    EXPECT_FALSE(Gm()->IsUserInteractFinished);
}

TEST_F(InputTest, AReleaseBelowTheHeroFiresNothingAndTwoReleasesFireOneVolley) {
    OpenBoard();
    TouchDown(HeroAt() + Vector3(1, -1, 0));
    EXPECT_FALSE(Line()->IsDirLegal());
    TouchUp(HeroAt() + Vector3(1, -1, 0));
    Frames(5);
    EXPECT_EQ(Fired(), 0);
    EXPECT_FALSE(Gm()->IsUserInteractFinished) << "the turn stays open";

    TouchDown(Above(0.5f));
    TouchUp(Above(0.5f));
    EXPECT_TRUE(Gm()->IsUserInteractFinished);
    EXPECT_TRUE(Log::Contains("终止操作"));
    EXPECT_FALSE(Line()->gameObject()->activeSelf());
    TouchDown(Above(-0.5f));
    TouchUp(Above(-0.5f));
    Frames(60);
    EXPECT_EQ(Fired(), int(Shots().size())) << "one volley";
}

TEST_F(InputTest, TheSuperModeFiresSuperShotsAndSpendsOneChargeHeldAtZero) {
    gc->userProfiles.guoZaiAmount = 1;
    OpenBoard();
    Gm()->switchToSuperMode();
    EXPECT_EQ(Gm()->CurMode(), Gm()->superMode.get());
    EXPECT_EQ(Mgr()->curType, BulletsManager::BulletType::super);
    EXPECT_FALSE(Line()->gameObject()->activeSelf());
    TouchDown(Above(0.3f));
    EXPECT_TRUE(Line()->IsDirLegal());
    TouchUp(Above(0.3f));
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 0);
    EXPECT_TRUE(Gm()->IsUserInteractFinished);
    Frames(2);
    auto shots = Shots();
    ASSERT_FALSE(shots.empty());
    EXPECT_TRUE(shots.front()->IsLaunch());
    EXPECT_EQ(shots.front()->type, Bullet::bulletType::ultra);
    EXPECT_EQ(shots.front()->damage, 2 * Mgr()->curSkill->Damage);

    // The volley's end brings the turn, and the turn's end the normal mode back.
    Gm()->cancelBulletsStartNextRound();
    Frames(80);
    ASSERT_FALSE(Gm()->IsUserInteractFinished);
    EXPECT_EQ(Gm()->CurMode(), Gm()->normalMode.get());
    EXPECT_EQ(Mgr()->curType, BulletsManager::BulletType::normal);

    // With no charge left the count stays at 0.
    Gm()->switchToSuperMode();
    TouchDown(Above(0.3f));
    TouchUp(Above(0.3f));
    EXPECT_EQ(gc->userProfiles.guoZaiAmount, 0);
}

TEST_F(InputTest, TheSpellModeCastsInsideItsZoneOnceAndSpendsASpellCharge) {
    SpellTemplates::Register();
    gc->userProfiles.skillAmount = 2;
    OpenBoard("-1,-1,0,-1,-1,-1");
    Frames(1);
    SkillMgr* spells = SkillMgr::instance.get();  // the battle scene's spell holder
    ASSERT_NE(spells, nullptr);
    spells->selectSkill1();
    Gm()->switchToSkillMode(0);
    EXPECT_EQ(Gm()->CurMode(), Gm()->skillMode.get());
    EXPECT_FALSE(Gm()->skillMode->IsCasting());
    SimpleSkill* spell = spells->curSkillScript.get();
    ASSERT_NE(spell, nullptr);

    // Outside the zone (x beyond 3) the area hides and a release casts nothing.
    TouchDown({3.1f, 1, 0});
    EXPECT_FALSE(spell->skillArea->activeSelf());
    TouchUp({3.1f, 1, 0});
    EXPECT_FALSE(Gm()->skillMode->IsCasting());
    EXPECT_EQ(gc->userProfiles.skillAmount, 2);
    EXPECT_FALSE(Gm()->IsUserInteractFinished);

    // Inside it the area follows the finger, and the release casts there.
    BaseUnit* mob = Grid()->enemyList.front().get();
    Vector3 at = mob->transform()->position();
    TouchDown(at);
    EXPECT_TRUE(spell->skillArea->activeSelf());
    EXPECT_NEAR(spell->transform()->position().x, at.x, 1e-3f);
    TouchUp(at);
    EXPECT_TRUE(Gm()->skillMode->IsCasting());
    EXPECT_EQ(gc->userProfiles.skillAmount, 1);
    EXPECT_TRUE(Gm()->IsUserInteractFinished);
    TouchDown(at);
    TouchUp(at);
    EXPECT_EQ(gc->userProfiles.skillAmount, 1) << "one cast per turn";

    // Leaving the mode hides the area and forgets its targets.
    Gm()->switchToNormalMode();
    EXPECT_FALSE(spell->skillArea->activeSelf());
    EXPECT_TRUE(spell->targetArea->targets.empty());
}

}  // namespace

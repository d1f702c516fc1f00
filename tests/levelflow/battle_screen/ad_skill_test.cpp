// The advert skill in the real battle scene: its button shows only when it may be used, the
// panel plays the skill advert, and only a paid advert fires the six balls and counts a cast.
#include "battle/skills/ad_skill.h"
#include "core/contracts/i_ad_mgr.h"
#include "levelflow/battle_ui/ad_skill_btn_ctrl.h"
#include "platform/input/input.h"
#include "platform/services/scripted_advert_service.h"
#include "platform/ui/text.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

struct AdSkillTest : BattleTest {
    void SetUp() override {
        BattleTest::SetUp();
        Input::Install();
        Input::Reset();
    }
    AdSkillBtnCtrl* Btn() const { return FindObjectOfType<AdSkillBtnCtrl>(true); }
    AdSkill* Skill() const { return AdSkill::instance.get(); }
    ScriptedAdService* Ads() const { return sandbox.ads; }
    // The advert's loaded state is set before the battle starts, so the button finds it from its
    // first frame. Input is opened by hand instead of waiting for the intro, and two frames let
    // the button follow.
    void Battle(int level, bool loaded) {
        Ads()->rewardedLoaded = loaded;
        Level(level, Row("-1,-1,-1,-1,-1,-1", "0,0,0,0,0,0"));
        StartBattle();
        Gm()->isInteractable = true;
        Frames(2);
    }
    int ActiveBalls() const {
        int n = 0;
        // An entry may be empty, hence the check before activeSelf; each active ball adds one.
        for (const auto& b : Skill()->Balls()) n += b && b->activeSelf();
        return n;
    }
    // The event carries the rewarded unit's id, as an answer to the skill's own advert would. Two
    // frames pass before the caller looks at the result.
    void Answer(AdEventKind kind) {
        Ads()->Fire(AdEvent(kind, IAdMgr::RewardedUnitId()));
        Frames(2);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The frame between the
    // presses gives the panel time to open before its confirm button is pressed.
    void Confirm() {
        ASSERT_TRUE(qvtest::Press(AdSkillBtnCtrl::kButtonName));
        Frames(1);
        ASSERT_TRUE(qvtest::Press(AdSkillPanel::kConfirmName));
        Frames(1);
    }
};

TEST_F(AdSkillTest, TheButtonShowsOnlyWhenTheSkillMayBeUsed) {
    // Both conditions are needed: level 5 without a loaded advert hides the button, and so does
    // level 0 with one.
    const struct {
        int level;
        bool loaded, shown;
    } cases[] = {{5, true, true}, {5, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Battle(c.level, c.loaded);
        EXPECT_EQ(Btn()->isOn, c.shown);
        EXPECT_EQ(Btn()->look->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Btn()->t_num->text, "5/5");
        }
    }
}

TEST_F(AdSkillTest, APaidAdvertFiresTheSixBallsAndCountsACast) {
    Battle(5, true);
    const int hp = Enemy("enemy0_0")->currenthp;
    Confirm();
    EXPECT_TRUE(Gm()->isInteractable) << "the panel gave the input back";
    EXPECT_EQ(Ads()->Count("ShowRewarded"), 1);
    EXPECT_EQ(ActiveBalls(), 0) << "nothing before the pay";
    // The reward marks the advert as paid and the close ends it. A close on its own fires nothing,
    // as the "closed unpaid" case below shows.
    Answer(AdEventKind::RewardedReward);
    Answer(AdEventKind::RewardedClosed);
    ASSERT_TRUE(Skill()->IsOn());
    EXPECT_EQ(Btn()->CastCount, 1);
    // Start delay plus six gaps, turned into frames at 60 a second. The cast cuts off a fraction,
    // which the 4 extra frames cover.
    Frames(int((AdSkill::kStartDelay + 6 * AdSkill::kBallGap) * 60) + 4);
    EXPECT_GT(ActiveBalls(), 0);
    EXPECT_FALSE(Btn()->interactable) << "grey while the balls fly";
    EXPECT_FALSE(Skill()->Fire()) << "one volley at a time";
    // One ball lifetime after the last ball has left, plus 10 frames, so no ball may remain.
    Frames(int(AdSkillBullet::kLifetime * 60) + 10);
    EXPECT_FALSE(Skill()->IsOn());
    EXPECT_EQ(ActiveBalls(), 0);
    // The enemy may have died and be gone; it then counts as 0 hit points, which is still less
    // than before.
    EXPECT_LT(Enemy("enemy0_0") ? Enemy("enemy0_0")->currenthp : 0, hp) << "the balls hit the row above them";
    // One cast of five is used: 5 - 1 = 4.
    EXPECT_EQ(Btn()->t_num->text, "4/5");
    EXPECT_TRUE(Btn()->interactable);
}

TEST_F(AdSkillTest, AnAdvertThatFailsIsRefusedOrLeftFiresNothingAndTheButtonStaysUsable) {
    const struct {
        const char* name;
        AdEventKind answer;
        bool press;  // false: the panel's exit, no advert at all
    } cases[] = {{"failed", AdEventKind::RewardedPlayFailed, true},
                 {"closed unpaid", AdEventKind::RewardedClosed, true},
                 {"exit", AdEventKind::RewardedClosed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle(5, true);
        // The earlier cases have already shown adverts, so the exit case compares with this count
        // and not with zero.
        const int shows = Ads()->Count("ShowRewarded");
        if (c.press) {
            Confirm();
            Answer(c.answer);
        } else {
            ASSERT_TRUE(qvtest::Press(AdSkillBtnCtrl::kButtonName));
            Frames(1);
            EXPECT_FALSE(Gm()->isInteractable) << "the panel closes the input";
            ASSERT_TRUE(qvtest::Press(AdSkillPanel::kExitName));
            Frames(1);
            EXPECT_EQ(Ads()->Count("ShowRewarded"), shows);
        }
        // A full second, so that a volley starting late would still be noticed.
        Frames(60);
        EXPECT_FALSE(Skill()->IsOn());
        EXPECT_EQ(ActiveBalls(), 0);
        EXPECT_EQ(Btn()->CastCount, 0);
        EXPECT_TRUE(Gm()->isInteractable);
        EXPECT_TRUE(Btn()->isOn && Btn()->interactable);
    }
}

TEST_F(AdSkillTest, AfterTheFifthCastTheButtonHidesForTheBattle) {
    Battle(5, true);
    // Four casts set by hand leave 5 - 4 = 1, and the frame lets the label catch up.
    Btn()->CastCount = 4;
    Frames(1);
    EXPECT_EQ(Btn()->t_num->text, "1/5");
    Confirm();
    Answer(AdEventKind::RewardedReward);
    Answer(AdEventKind::RewardedClosed);
    // Looked at without waiting for the balls: the fifth cast counts as soon as the paid advert is
    // over, and the button goes with it.
    EXPECT_EQ(Btn()->CastCount, 5);
    EXPECT_FALSE(Btn()->isOn);
}

}  // namespace

namespace {

// A ball that is back before the last one leaves does not end the volley early (a second pay
// would start another one over it), and a finished row is replaced, not piled up.
TEST_F(AdSkillTest, AVolleyEndsOnlyOnceAllSixLeftAndItsRowIsReplaced) {
    Battle(5, true);
    // Fired directly, without panel or advert, so only the timing of the volley is tested.
    ASSERT_TRUE(Skill()->Fire());
    Frames(int(AdSkill::kStartDelay * 60) + 2);
    ASSERT_EQ(ActiveBalls(), 1);
    // Takes away the one ball in flight. For a moment no ball is active although five are still to
    // come, so the end of a volley cannot be told from active balls alone.
    for (const auto& b : Skill()->Balls())
        if (b && b->activeSelf()) b->GetComponent<AdSkillBullet>()->Vanish();
    Frames(1);
    EXPECT_TRUE(Skill()->IsOn()) << "five balls are still to leave";
    EXPECT_FALSE(Skill()->Fire());
    Frames(int(AdSkillBullet::kLifetime * 60) + 30);
    EXPECT_FALSE(Skill()->IsOn());
    EXPECT_EQ(Skill()->Balls().size(), size_t(AdSkill::BallNum));
    Frames(1);
    // The row's six and the template.
    EXPECT_EQ(FindObjectsOfType<AdSkillBullet>(true).size(), size_t(AdSkill::BallNum + 1));
}

}  // namespace

// The chest window and the side bar in the real battle scene: a beaten chest monster is taken
// and paid at once; the window stops the battle and always finds its way out, giving the
// battle its time and input back; the pay and a coin carrier's coins reach the bar's counters.
#include <cstdlib>
#include <filesystem>

#include "core/backkey/escape_key_ctr.h"
#include "platform/render/renderer.h"
#include "core/levels/chest_mob_mgr.h"
#include "core/time/time_scale_holds.h"
#include "levelflow/battle_ui/side_asset_ctr.h"
#include "levelflow/battle_ui/treasure_chest_ctr.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "tests/battle/battle_fixture.h"

using namespace battletest;
using namespace qv;

namespace {

// Kills the chest that stands first in the pre-spawned row and follows the result through the
// profile, the window and the side bar. ChestBattle gives each test the same board; die() then
// pays and opens the window within the same call, and the frames run afterwards carry the window
// to its close and the bar to its new totals. The time scale, the input flag and the back-key
// count are shared with the rest of the battle, so the tests check that the window hands them
// back. Waits are worked out from the components' own constants at 60 frames a second, with a few
// frames to spare.
constexpr int kShowFrames = int(TreasureChestCtr::kWindowAt * 60) + 2;

struct ChestWindowTest : BattleTest {
    void SetUp() override {
        BattleTest::SetUp();
        Input::Install();
        Input::Reset();
        // Kinds marked as met open no new-enemy card. Such a card also sets the time scale to 0
        // and would upset the checks on it. 15 is the kind ChestBattle puts on the board, so the
        // marks must be set before the battle starts.
        GameContext::SetMobTipsShowed(15);
        GameContext::SetMobTipsShowed(6);
    }
    TreasureChestCtr* Window() const { return FindObjectOfType<TreasureChestCtr>(true); }
    SideAssetCtr* Bar() const { return FindObjectOfType<SideAssetCtr>(true); }
    UserProfiles& Profile() const { return gc->userProfiles; }
    // Level 5 holds the table's first chest; here it stands in the pre-spawned row.
    void ChestBattle() {
        // The second string is the row that stands on the board at the start: 15 becomes enemy0_0,
        // 0 becomes enemy0_1, and -1 leaves a cell empty.
        Level(5, Row("0,-1,-1,-1,-1,-1", "15,0,-1,-1,-1,-1"));
        StartBattle();
        // Set by hand after the start, so that a later false comes from the window and a later
        // true shows that it gave input back.
        Gm()->isInteractable = true;
    }
};

TEST_F(ChestWindowTest, ABeatenChestIsPaidAtOnceAndItsWindowClosesByItself) {
    ChestBattle();
    BaseUnit* chest = Enemy("enemy0_0");
    ASSERT_TRUE(chest);
    // Read before the kill, because die() changes both numbers before it returns. No frame runs
    // between it and the checks on pay, chest state and open window.
    const int gold = Profile().gold, diamond = Profile().diamond;
    chest->die();
    EXPECT_EQ(Profile().gold, gold + 100);
    EXPECT_EQ(Profile().diamond, diamond + 6);
    EXPECT_EQ(gc->chestMgr->GetLevelChestState(5), 2);
    ASSERT_TRUE(Window()->IsOpen());
    EXPECT_EQ(Window()->coin->text, "X100");
    EXPECT_EQ(Window()->diamond->text, "X6");
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_FALSE(Gm()->isInteractable);
    // The time scale is 0 from here until the window closes, yet the window still appears and
    // later closes by itself, so its own timing cannot hang on scaled time.
    Frames(kShowFrames);
    EXPECT_TRUE(Window()->WindowShown());
    EXPECT_TRUE(Window()->blackMask->activeInHierarchy()) << "the dark mask under the window";
    // The picture is taken only when the variable is set; an ordinary run skips this block and its
    // check.
    if (const char* out = std::getenv("QV_CAPTURE_DIR")) {
        EXPECT_TRUE(SceneRenderer::CapturePng((std::filesystem::path(out) / "chest_window.png").string()));
    }
    Frames(int(TreasureChestCtr::kAutoCloseAfter * 60) + 2);
    EXPECT_FALSE(Window()->IsOpen());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(Gm()->isInteractable);
    ASSERT_TRUE(Bar()->Sliding());
    // Half a second into the slide the bar still shows the old gold although the profile has had
    // the 100 since the kill: a profile that went from 50 to 150 would still read 50 here.
    Frames(30);
    if (const char* out = std::getenv("QV_CAPTURE_DIR")) {
        EXPECT_TRUE(SceneRenderer::CapturePng((std::filesystem::path(out) / "chest_side_bar.png").string()));
    }
    EXPECT_EQ(Bar()->coin->text, std::to_string(Profile().gold - 100)) << "the counters roll up from before";
    Frames(120);
    EXPECT_FALSE(Bar()->Sliding());
    EXPECT_EQ(Bar()->coin->text, std::to_string(Profile().gold));
    EXPECT_EQ(Bar()->diamond->text, std::to_string(Profile().diamond));
    EXPECT_EQ(Bar()->FlightsInAir(), 0);
}

// One way for the window to close. The function kills the chest as well as closing the window,
// since each way needs its own preparation and its own wait. It is a plain function pointer, so
// the lambdas below capture nothing and reach the battle through their argument.
struct WayOut {
    const char* name;
    void (*close)(ChestWindowTest&);
};

struct ChestWayOutTest : ChestWindowTest, ::testing::WithParamInterface<WayOut> {};

TEST_P(ChestWayOutTest, TheWindowAlwaysClosesAndGivesTheBattleBack) {
    ChestBattle();
    // Counted with the battle running and the window still shut, so an equal count at the end
    // means that the window took its own back-key action away.
    const int backActions = EscapeKeyCtr::Instance()->Count();
    GetParam().close(*this);
    EXPECT_FALSE(Window()->IsOpen());
    EXPECT_FALSE(TimeScaleHolds::Holds(Window()));
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(Gm()->isInteractable);
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), backActions);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChestWayOutTest,
    ::testing::Values(
        WayOut{"ItsButton",
               [](ChestWindowTest& t) {
                   t.Enemy("enemy0_0")->die();
                   t.Frames(kShowFrames);
                   // A failed ASSERT leaves only this lambda; the checks in the test body still
                   // run after it.
                   ASSERT_TRUE(qvtest::Press(TreasureChestCtr::kOkName));
                   t.Frames(1);
               }},
        WayOut{"TheBackKey",
               [](ChestWindowTest& t) {
                   t.Enemy("enemy0_0")->die();
                   t.Frames(30);
                   // The battle heeds the back key only while its pause button shows, so the hook
                   // answers yes. It is static and would outlive this test, hence the reset to
                   // nullptr once the key has been handled.
                   EscapeKeyCtr::pauseButtonShowing = [] { return true; };
                   Input::FeedBack();
                   t.Frames(2);
                   EscapeKeyCtr::pauseButtonShowing = nullptr;
               }},
        WayOut{"AWindowWithoutItsArt",
               [](ChestWindowTest& t) {
                   // Taken away before the kill, so the window opens with nothing to show. It has
                   // to let the battle go within the time it would normally need just to appear,
                   // without waiting for the automatic close.
                   t.Window()->contents = nullptr;
                   t.Enemy("enemy0_0")->die();
                   t.Frames(kShowFrames);
               }},
        WayOut{"ClosedFromOutside",
               [](ChestWindowTest& t) {
                   t.Enemy("enemy0_0")->die();
                   t.Frames(10);
                   t.Window()->Close();
               }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ChestWindowTest, ATakenChestIsLeftOutOfTheBoardAndPaysNothingMore) {
    // Redeemed before the board is built, because the chest is left out while the row is being
    // placed.
    gc->chestMgr->RedeemChest(5);
    ChestBattle();
    EXPECT_EQ(Enemy("enemy0_0"), nullptr) << "its cell stays empty";
    EXPECT_NE(Enemy("enemy0_1"), nullptr);
    EXPECT_FALSE(Window()->IsOpen());
}

TEST_F(ChestWindowTest, ACoinCarriersCoinsAreCreditedAsTheyFlyAndTheGoldBarHidesAfterTheLast) {
    ChestBattle();
    const int gold = Profile().gold;
    Bar()->ShowGoldBar();
    Bar()->FlyOneCoinFromMobToBar(Vector3::zero(), 1);
    EXPECT_EQ(Profile().gold, gold + 1) << "in the profile before the coin lands";
    EXPECT_GT(PlayerPrefs::PendingChanges(), 0u) << "saved in the same frame";
    Frames(60);
    Bar()->FlyOneCoinFromMobToBar(Vector3::zero(), 1);
    // The two looks at the bar fall 10 frames before and 10 frames after the full delay, counted
    // from the second throw. Counted from the first throw, 60 frames earlier, the first look is
    // already 50 frames past the delay, so a hide that the second coin had not put off would show
    // up here.
    Frames(int(SideAssetCtr::kHideAfterHit * 60) - 10);
    EXPECT_TRUE(Bar()->goldBar->activeSelf()) << "the second hit put the hide off";
    Frames(20);
    EXPECT_FALSE(Bar()->goldBar->activeSelf());
    EXPECT_EQ(Bar()->coin->text, std::to_string(gold + 2));
}

}  // namespace

// The win and lose panels, opened as the battle driver opens them, in the battle scene (a
// stand-in holding the canvas and the end panels until the battle scene exists).
#include "levelflow/level_progression.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "menu/widgets/game_ui_tool.h"
#include "platform/engine/data_dir.h"
#include "battle/level_result.h"
#include "battle/turn_loop.h"
#include <filesystem>
#include "core/levels/level_outcome.h"
#include "core/levels/level_data_formater.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/star_level_ctr.h"
#include "levelflow_support.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/get_piggy_panel.h"
#include "store/piggy_panel.h"

using namespace qv;
using flowtest::FlowTest;

namespace {

// Fixture for both end panels. It makes level 1 both the frontier and the level played, with no
// stars yet, and sets round balances so that expectations can be written as exact sums, such as
// 100 plus the reward. A test that needs another level or stock changes the profile before
// LoadBattle.
struct EndPanelTest : FlowTest {
    void SetUp() override {
        // The base set-up opens the private store and ends by resetting the process statics, so
        // the profile can be filled only after it.
        FlowTest::SetUp();
        Profile().curLevelIndex = 1;
        Profile().curGameLevelIndex = 1;
        Profile().encodedLevelResult[1] = '0';
        Profile().gold = 100;
        Profile().diamond = 10;
        Profile().stamina = 15;
    }
    void LoadBattle() {
        SceneManager::LoadScene(flowtest::kBattleScene);
        Frames(2);
    }
    // The table row of the selected level. It follows curGameLevelIndex, so a test that plays
    // another level must set that index before it builds a result.
    LvItem& Row() {
        LvItem* row = Context().GetSelectedLevelData();
        EXPECT_TRUE(row);
        return *row;
    }
    // A won battle as the battle hands it over: its stars and reward already stored and
    // saved at the win (Credit), before the panel opens.
    EndOfBattle Won(StarFlags flags) { return Credit(Result(flags)); }
    // Stores the stars, their count and the final reward, then hands the same result back so that
    // it can go straight into Open. The three-star reward is not part of what is stored.
    EndOfBattle Credit(EndOfBattle r) {
        Context().UpdateLevelResult(LevelOutcome{r.stars, r.starCount, r.finalReward});
        return r;
    }
    // Builds a won result without storing it, for tests that edit the rewards before Credit. The
    // reward follows the number of stars, not which ones: {true, true, false} counts 2 and takes
    // rows[1], the two-star reward. At least one flag must be set, since a count of 0 would index
    // before the array.
    EndOfBattle Result(StarFlags flags) {
        EndOfBattle r;
        r.isWin = true;
        r.stars = flags;
        r.starCount = LevelResultCodec::StarCount(flags);
        AchievementReward* rows[3] = {&Row().star1reward, &Row().star2reward, &Row().star3reward};
        r.finalReward = *rows[r.starCount - 1];
        r.threeStarReward = Row().star3reward;
        return r;
    }
    // One character per content row, in the order of contentElements: '1' when the row is visible
    // on screen, '0' when it or a parent is hidden.
    static std::string ShownRows(WinLosePaneCallBack* p) {
        std::string s;
        for (auto& e : p->contentElements) s += Shown(e) ? '1' : '0';
        return s;
    }
};

}  // namespace

// Follows one two-star win along a single time line counted from Open: hidden at 3.8 s, shown by
// 4.2 s, rewards read at 4.8 s, the first star by 5.7 s, the second star and the confirm button by
// 7.0 s. The waits add up, so changing one shifts every later check.
TEST_F(EndPanelTest, AWonBattleShowsTheWinPanelWithTheRewardTheBattleCreditedAndKeepsIt) {
    LoadBattle();
    WinLosePaneCallBack* win = EndPanel(WinLosePaneCallBack::kWinPanel);
    ASSERT_TRUE(win);
    // Both panels are of the same class, yet Instance must be the win panel, and already while it
    // is inactive.
    EXPECT_EQ(WinLosePaneCallBack::Instance.get(), win);
    EXPECT_FALSE(Shown(win->gameObject()));
    EndOfBattle r = Won({true, true, false});
    const AchievementReward reward = r.finalReward;
    ASSERT_GT(reward.goldReward, 0);
    EXPECT_EQ(Profile().gold, 100 + reward.goldReward) << "credited at the win, before any panel";

    win->Open(r);
    // This wait and the 0.4 s one below bracket the opening: still hidden at 3.8 s, shown at 4.2
    // s.
    Seconds(3.8);
    EXPECT_FALSE(Shown(win->gameObject()));
    EXPECT_EQ(Profile().gold, 100 + reward.goldReward);
    EXPECT_TRUE(GameContext::WinGameOnTheLastOne);
    Seconds(0.4);
    ASSERT_TRUE(Shown(win->gameObject()));
    EXPECT_EQ(Profile().gold, 100 + reward.goldReward);
    EXPECT_EQ(Profile().diamond, 10 + reward.diamondReward);
    Seconds(0.6);
    // What the panel shows is what was credited.
    EXPECT_EQ(win->detail.coin->text, std::to_string(reward.goldReward));
    EXPECT_EQ(win->detail.diamond->text, std::to_string(reward.diamondReward));
    EXPECT_EQ(win->detail.book->text, "+" + std::to_string(reward.bookPageReward));
    // Row 1 is the gold row; a reward of zero hides its row.
    EXPECT_EQ(ShownRows(win)[1], reward.goldReward != 0 ? '1' : '0');
    // The top bar still shows the gold before the win; it rolls up on the way out.
    EXPECT_EQ(win->top_CoinText->text, "100");
    EXPECT_EQ(win->star, 2);
    // Counts the stars by their own active flag, whatever the state of their parents.
    auto starsShown = [win] {
        int n = 0;
        for (Transform* s : win->objStars->children()) n += s->gameObject()->activeSelf();
        return n;
    };
    // The stars land with the star skeleton's chimes, from 5.1 s on.
    EXPECT_EQ(starsShown(), 0);
    std::string lit;
    for (EnterGameTip* t : win->GetComponentsInChildren<EnterGameTip>(true)) lit += Shown(t->lightStar) ? 'L' : 'd';
    EXPECT_EQ(lit, "LLd");

    // The buttons come when the star step ends: two stars, so no replay.
    EXPECT_FALSE(Shown(win->confirmBtn));
    Seconds(0.9);  // 5.7 s: the first chime
    EXPECT_EQ(starsShown(), 1);
    EXPECT_FALSE(Shown(win->confirmBtn));
    Seconds(1.3);
    EXPECT_EQ(starsShown(), 2);
    EXPECT_TRUE(Shown(win->confirmBtn));
    EXPECT_FALSE(Shown(win->replayBtn));
    EXPECT_EQ(GameStateViewer::Instance()->gameState, GameState::WaitingBack2MainMenu);
    // Called directly because pressing the confirm button would leave the scene before the
    // rolled-up totals could be read.
    win->RefreshTopAssetBar();
    Seconds(0.9);
    EXPECT_EQ(win->top_CoinText->text, std::to_string(100 + reward.goldReward));
    EXPECT_EQ(win->top_DiamondText->text, std::to_string(10 + reward.diamondReward));
    // The battle scene was loaded without the menu's fight button, which sends an event of its
    // own, so the completion is the only entry.
    ASSERT_EQ(analytics->progressions.size(), 1u);
    EXPECT_EQ(analytics->progressions[0].status, ProgressionStatus::Complete);

    // Opened again, it credits nothing more.
    win->Open(r);
    // Longer than the 4.2 s the panel needs to open, so a second credit would have shown by now.
    Seconds(6);
    EXPECT_EQ(Profile().gold, 100 + reward.goldReward);

    // The restart drops what is in memory, so these values come from the store. The frontier has
    // moved from 1 to 2.
    Restart();
    EXPECT_EQ(Profile().gold, 100 + reward.goldReward);
    EXPECT_EQ(Profile().diamond, 10 + reward.diamondReward);
    EXPECT_EQ(Context().GetLevelResult(1), (StarFlags{true, true, false}));
    EXPECT_EQ(Profile().curLevelIndex, 2);
}

// What a kill leaves on disk is what the store's files hold at that moment: copying them
// between the win and the panel, and starting a new game on the copy, is that stop.
TEST_F(EndPanelTest, AStopBetweenTheWinAndItsPanelKeepsTheStarsAndTheReward) {
    LoadBattle();
    TestGameManager* gm = TestGameManager::instance.get();
    ASSERT_TRUE(gm && gm->currentLevelResult);
    const int gold = Profile().gold, level = Profile().curGameLevelIndex;
    // Runs the battle's own win instead of the Won helper, so the test covers the credit the
    // battle itself makes.
    gm->Win();
    // Read before the shutdown below, as the manager belongs to the running scene.
    const int reward = gm->currentLevelResult->finalReward.goldReward;
    ASSERT_GT(reward, 0);
    Frames(1);  // the win's frame ends: its writes are on disk
    ASSERT_FALSE(Shown(EndPanel(WinLosePaneCallBack::kWinPanel)->gameObject())) << "the panel is still seconds away";

    std::string copy = dir + "/after_kill";
    std::filesystem::create_directories(copy);
    // With SQLite's write-ahead log, committed changes can still sit in the -wal file, so copying
    // prefs.db alone could lose the win. The log need not exist, hence the check.
    for (const char* f : {"prefs.db", "prefs.db-wal"})
        if (std::filesystem::exists(dir + "/" + f)) std::filesystem::copy_file(dir + "/" + f, copy + "/" + f);
    // The copy is already taken, so nothing written while shutting down can reach it. The statics
    // are reset only after the store is open on the copy, so the profile is read from there.
    Engine::Shutdown();
    PlayerPrefs::Close();
    DataDir::SetOverride(copy);
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    ResetShared();
    EXPECT_EQ(Profile().gold, gold + reward);
    std::optional<StarFlags> stars = Context().GetLevelResult(level);
    ASSERT_TRUE(stars.has_value());
    EXPECT_TRUE((*stars)[0]) << "the win's first star is stored";
}

// The lose road of a second loss, as the menu's helper starts it: the end banner, then 3 s
// later the scene's lose panel.
TEST_F(EndPanelTest, OpenLoseShowsTheEndBannerThenTheLosePanel) {
    LoadBattle();
    WinLosePaneCallBack* lose = EndPanel(WinLosePaneCallBack::kLosePanel);
    ASSERT_TRUE(lose);
    BeforeFightingUI* banner = FindObjectOfType<BeforeFightingUI>(true);
    ASSERT_TRUE(banner);
    GameUITool::OpenLose();
    EXPECT_TRUE(Shown(banner->EndText));
    // 2.8 s and then 0.4 s more bracket the 3 s delay of the panel.
    Seconds(2.8);
    EXPECT_FALSE(Shown(lose->gameObject()));
    Seconds(0.4);
    EXPECT_TRUE(Shown(lose->gameObject()));
}

// The counterpart of the two-star win, where the replay button stays hidden. Seven seconds take
// the panel past its star step, when the buttons appear.
TEST_F(EndPanelTest, AOneStarWinOffersTheReplay) {
    LoadBattle();
    WinLosePaneCallBack* win = EndPanel(WinLosePaneCallBack::kWinPanel);
    win->Open(Won({true, false, false}));
    Seconds(7);
    EXPECT_TRUE(Shown(win->replayBtn));
    EXPECT_TRUE(Shown(win->confirmBtn));
}

// Tutorial flags stored before a lost battle; the same values are expected afterwards, since a
// loss must not advance the tutorial.
struct LoseCase {
    const char* name;
    int tutorial1;
    int tutorialClass3;
};

struct LosePanelTest : EndPanelTest, ::testing::WithParamInterface<LoseCase> {};

TEST_P(LosePanelTest, ALostBattleShowsTheLosePanelAndIsNeverCountedAsAWin) {
    const LoseCase& c = GetParam();
    PlayerPrefs::SetInt("Tutorial1", c.tutorial1);
    PlayerPrefs::SetInt("TutorialClass3", c.tutorialClass3);
    GameContext::WinGameOnTheLastOne = true;  // left from an earlier win
    LoadBattle();
    WinLosePaneCallBack* lose = EndPanel(WinLosePaneCallBack::kLosePanel);
    WinLosePaneCallBack* win = EndPanel(WinLosePaneCallBack::kWinPanel);
    EndOfBattle r;
    r.isWin = false;
    r.finalReward.goldReward = 500;  // never credited on a loss
    lose->Open(r);
    // The revive offer comes between 1.8 and 2.2 s. By 7.2 s it has gone and the lose panel is up;
    // the 6 s after that give a wrongly started win panel time to show itself.
    Seconds(1.8);
    EXPECT_FALSE(GameObject::Find("Resurrection(Clone)"));
    Seconds(0.4);
    // The revive offer first; declined by its countdown, the lose panel.
    EXPECT_TRUE(GameObject::Find("Resurrection(Clone)"));
    EXPECT_FALSE(Shown(lose->gameObject()));
    Seconds(5);
    EXPECT_FALSE(GameObject::Find("Resurrection(Clone)"));
    EXPECT_TRUE(Shown(lose->gameObject()));
    Seconds(6);
    EXPECT_FALSE(Shown(win->gameObject()));
    EXPECT_FALSE(GameContext::WinGameOnTheLastOne);
    EXPECT_EQ(Profile().gold, 100);
    // The default of -9 matches no case, so a deleted key fails the check instead of passing for a
    // kept value.
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial1", -9), c.tutorial1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialClass3", -9), c.tutorialClass3);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial", -9), 100);
    ASSERT_EQ(analytics->progressions.size(), 1u);
    EXPECT_EQ(analytics->progressions[0].status, ProgressionStatus::Fail);
    EXPECT_EQ(GameStateViewer::Instance()->gameState, GameState::WaitingBack2MainMenu);
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, LosePanelTest,
                         ::testing::Values(LoseCase{"Usual", 1, -1}, LoseCase{"FirstBattle", 0, 0},
                                           LoseCase{"BouncePathBattle", 1, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

// Checked right after Open with no frame in between, so the flags must be written at once and not
// when the panel appears. Tutorial goes from the 100 of the base set-up to 1.
TEST_F(EndPanelTest, TheFirstTutorialBattleWonHandsTheTutorialOn) {
    PlayerPrefs::SetInt("Tutorial1", 0);
    LoadBattle();
    EndPanel(WinLosePaneCallBack::kWinPanel)->Open(Won({true, false, false}));
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial1", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial", 0), 1);
}

// The top-up pays, for each currency, only what the three-star reward has beyond the reward
// already credited. Gold: 100 + 500 = 600, and 300 is below 500, so nothing is added or taken.
// Diamonds: 5 against 0, so 10 becomes 15. Book pages: 2 against 0. The panel then shows the
// larger amounts: 500, 5 and 2.
TEST_F(EndPanelTest, TheThreeStarTopUpNeverTakesAnythingAway) {
    LoadBattle();
    WinLosePaneCallBack* win = EndPanel(WinLosePaneCallBack::kWinPanel);
    // Result and not Won: the rewards are replaced first, and Credit stores the edited ones below.
    EndOfBattle r = Result({true, true, false});
    // A scaled win reward above the row's unscaled three-star gold.
    r.finalReward = AchievementReward{};
    r.finalReward.goldReward = 500;
    r.threeStarReward = AchievementReward{};
    r.threeStarReward.goldReward = 300;
    r.threeStarReward.diamondReward = 5;
    r.threeStarReward.bookPageReward = 2;
    win->Open(Credit(r));
    Seconds(7);
    ASSERT_EQ(Profile().gold, 600);
    win->ADRewardFullStar();
    Seconds(1);
    EXPECT_EQ(Profile().gold, 600);
    EXPECT_EQ(Profile().diamond, 15);
    EXPECT_EQ(Profile().bookPage, 2);
    EXPECT_EQ(win->detail.coin->text, "500");
    EXPECT_EQ(win->detail.diamond->text, "5");
    EXPECT_EQ(win->detail.book->text, "+2");
    EXPECT_EQ(Context().GetLevelResult(1), (StarFlags{true, true, true}));
    Restart();
    EXPECT_EQ(Profile().gold, 600);
    EXPECT_EQ(Profile().diamond, 15);
}

// The level was reached but not won, so its stored '0' reads back as three unset stars, and it
// must stay so.
TEST_F(EndPanelTest, TheLosePanelIgnoresTheThreeStarAdvert) {
    LoadBattle();
    EndPanel(WinLosePaneCallBack::kLosePanel)->ADRewardFullStar();
    EXPECT_EQ(Profile().gold, 100);
    EXPECT_EQ(Context().GetLevelResult(1), (StarFlags{false, false, false}));
}

// Only the frontier is raised to 7; the level played remains 1. The check comes at 4.5 s, shortly
// after the panel opens.
TEST_F(EndPanelTest, AnAvailableInterstitialPlaysWhenTheWinPanelOpens) {
    ads->interstitialReady = true;
    // Interstitials come from level 7 on.
    Profile().curLevelIndex = 7;
    LoadBattle();
    EndPanel(WinLosePaneCallBack::kWinPanel)->Open(Won({true, false, false}));
    Seconds(4.5);
    EXPECT_EQ(ads->Count("ShowInterstitial"), 1);
}

// One step of the piggy bank: the gems before and after a one-star win, and which of the two piggy
// windows is open afterwards.
struct PiggyCase {
    const char* name;
    int level;  // both the frontier and the level played
    int gemsBefore;
    int gemsAfter;
    bool panel, getPanel;
};

struct PiggyTest : EndPanelTest, ::testing::WithParamInterface<PiggyCase> {};

// The level must be set up before the win is credited, because both the reward row and the stored
// stars depend on it. The wait covers the opening of the win panel, about 4.1 s, and 1.6 s for the
// piggy window to follow. The restart then checks that the gems were saved.
TEST_P(PiggyTest, TheWinFeedsThePiggyBank) {
    const PiggyCase& c = GetParam();
    Profile().curLevelIndex = c.level;
    Profile().curGameLevelIndex = c.level;
    Profile().encodedLevelResult[size_t(c.level)] = '0';
    Profile().piggyBankGem = c.gemsBefore;
    LoadBattle();
    EndPanel(WinLosePaneCallBack::kWinPanel)->Open(Won({true, false, false}));
    Seconds(4.1 + 1.6);
    EXPECT_EQ(Profile().piggyBankGem, c.gemsAfter);
    EXPECT_EQ(Shown(FindObjectOfType<PiggyPanel>(true)->gameObject()), c.panel);
    EXPECT_EQ(Shown(FindObjectOfType<GetPiggyPanel>(true)->gameObject()), c.getPanel);
    // The mark is written only by a win on the level that unlocks spells; for other levels the key
    // stays absent and reads as empty.
    EXPECT_EQ(PlayerPrefs::GetString("Level10", ""), c.level == Context().UnlockSpellLevel ? "Passed" : "");
    Restart();
    EXPECT_EQ(Profile().piggyBankGem, c.gemsAfter);
}

// A win adds 20 gems up to a cap of 100: 30 becomes 50, while 90 would become 110 and stops at
// 100, which opens the bank's window. A count of -1 means no bank yet: the win gives an empty one
// and opens the other window. At level 3 nothing changes.
INSTANTIATE_TEST_SUITE_P(Steps, PiggyTest,
                         ::testing::Values(PiggyCase{"Grows", 6, 30, 50, false, false},
                                           PiggyCase{"FillsAndOpens", 6, 90, 100, true, false},
                                           PiggyCase{"FullOpensAgain", 7, 100, 100, true, false},
                                           PiggyCase{"FirstBankIsGiven", 6, -1, 0, false, true},
                                           PiggyCase{"TooEarly", 3, 30, 30, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Enters the battle through the map and the fight button, so that the way back runs from a state
// the menu itself set up.
TEST_F(EndPanelTest, ExitGoesBackToTheMapWithTheNewStars) {
    Profile().stamina = 20;
    OpenMap();
    ASSERT_TRUE(Press("LevelBtn1"));
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene(flowtest::kBattleSceneName));
    Frames(2);
    WinLosePaneCallBack* win = EndPanel(WinLosePaneCallBack::kWinPanel);
    win->Open(Won({true, true, true}));
    Seconds(7);
    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Frames(4);
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_TRUE(Shown(menu.chapter.ChooseLevelMap));
    LevelBtnCtr* first = Button(1);
    ASSERT_TRUE(first);
    StarLevelCtr* stars = first->GetComponentInChildren<StarLevelCtr>(true);
    // Stars are drawn from the left, so an earned star on the right image proves that all three
    // are shown.
    EXPECT_EQ(stars->RightImage->sprite.name, "map_star");
    EXPECT_TRUE(Shown(Button(2)->PlayingNormal));
}

// The size check only catches an empty or failed capture; the pictures themselves are not
// compared.
TEST_F(EndPanelTest, HeadlessPngsOfTheWinAndLosePanels) {
    LoadBattle();
    EndPanel(WinLosePaneCallBack::kWinPanel)->Open(Won({true, true, false}));
    Seconds(7);
    std::string win = ShotPath("win_panel.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(win));
    EXPECT_GT(std::filesystem::file_size(win), 1000u);
    // Starts a new process so that the open win panel cannot appear in the second picture.
    Restart();
    LoadBattle();
    EndOfBattle lost;
    EndPanel(WinLosePaneCallBack::kLosePanel)->Open(lost);
    Seconds(3);
    std::string lose = ShotPath("lose_panel.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(lose));
    EXPECT_GT(std::filesystem::file_size(lose), 1000u);
}

namespace {
// The progression texts name the chapter and the place within it, 1 to 25.
TEST(LevelProgressionTexts, ChapterAndPlaceOfALevel) {
    // Chapters hold 25 levels, so the expected chapter is (level - 1) / 25 + 1 and the place is
    // the remainder plus 1. Level 25 is still chapter 1, place 25; 26 starts chapter 2; 300 gives
    // 299 / 25 = 11, so chapter 12, and remainder 24, so place 25. Level 0 stays in chapter 1 with
    // place 0.
    const struct {
        int level;
        const char* chapter;
        const char* place;
    } cases[] = {{0, "001", "000"}, {1, "001", "001"}, {7, "001", "007"}, {25, "001", "025"},
                 {26, "002", "001"}, {50, "002", "025"}, {300, "012", "025"}};
    for (const auto& c : cases) {
        auto [chapter, place] = LevelProgression::Texts(c.level);
        EXPECT_EQ(chapter, c.chapter) << c.level;
        EXPECT_EQ(place, c.place) << c.level;
    }
}
}  // namespace

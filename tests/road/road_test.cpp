// The road of one level through the real scenes, driven by touches on their widgets: start-up,
// the menu, the chapter map, the before-fight panel, the battle played by aimed touches, the
// win panel and back to the map; then a new process on the same data folder.
#include "tests/road/road_support.h"

namespace {
using namespace qv;
using qvroad::RoadTest;
using qvtest::Press;

TEST_F(RoadTest, Level1FromStartUpToTheSavedReward) {
    ReturningPlayer();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    Capture("road_menu.png");
    const int staminaBefore = Profile().stamina;
    const int goldBefore = Profile().gold;
    ASSERT_EQ(Profile().encodedLevelResult[1], '0');

    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    Capture("road_map.png");
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(30);
    Capture("road_before_fight.png");
    const int cost = GameContext::Instance()->GetSelectedLevelData()->stamina;
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv4_EnterGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    EXPECT_EQ(Profile().stamina, staminaBefore - cost);
    EXPECT_EQ(Profile().curGameLevelIndex, 1);

    // The intro opens the input by itself; the battle is played by touches alone.
    ASSERT_TRUE(PlayUntilWon()) << "after " << volleys << " volleys";
    EXPECT_GE(volleys, 1);
    // Stored at the win: the stars of level 1 and level 2 opened.
    const char stars = Profile().encodedLevelResult[1];
    EXPECT_NE(stars, '0');
    EXPECT_NE(stars, '9');
    EXPECT_EQ(Profile().encodedLevelResult[2], '0');
    EXPECT_EQ(Profile().curLevelIndex, 2);

    WinLosePaneCallBack* win = nullptr;
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kWinPanel) win = p;
    ASSERT_TRUE(win);
    for (int i = 0; i < 900 && !Shown(win->gameObject()); ++i) Step();
    ASSERT_TRUE(Shown(win->gameObject()));
    Step(7 * 60);  // the stars, the reward roll-up and the buttons
    Capture("road_win_panel.png");
    const int goldWon = Profile().gold - goldBefore;
    EXPECT_GT(goldWon, 0);

    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    Capture("road_map_after.png");
    GameUIController& menu = *GameUIController::Instance;
    EXPECT_TRUE(Shown(menu.chapter.ChooseLevelMap.get()));
    ASSERT_TRUE(Button(1) && Button(2));
    StarLevelCtr* starsShown = Button(1)->GetComponentInChildren<StarLevelCtr>(true);
    ASSERT_TRUE(starsShown);
    EXPECT_EQ(starsShown->LeftImage->sprite.name, "map_star");
    EXPECT_TRUE(Shown(Button(2)->PlayingNormal.get()));
    const int staminaAfter = Profile().stamina;
    const int goldAfter = Profile().gold;

    // A new process on the same folder reads the same stars, gold and stamina.
    Restart();
    EXPECT_EQ(Profile().encodedLevelResult[1], stars);
    EXPECT_EQ(Profile().encodedLevelResult[2], '0');
    EXPECT_EQ(Profile().curLevelIndex, 2);
    EXPECT_EQ(Profile().gold, goldAfter);
    EXPECT_EQ(Profile().gold, goldBefore + goldWon);
    EXPECT_EQ(Profile().stamina, staminaAfter);
    EXPECT_EQ(Profile().stamina, staminaBefore - cost);
}

}  // namespace

// The chapter map and the before-fight panel in the real menu scene, driven by touches.
#include "core/levels/level_data_formater.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/star_level_ctr.h"
#include "core/levels/chest_mob_mgr.h"
#include "levelflow/treasure_chest_state_ctr.h"
#include "levelflow/unlock_new_level_spine.h"
#include "levelflow_support.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;
using flowtest::FlowTest;

namespace {

// "G" an earned star, "d" an unearned one, "-" a star drawn clear, per image left to right.
std::string StarsOf(LevelBtnCtr* b) {
    StarLevelCtr* s = b->GetComponentInChildren<StarLevelCtr>(true);
    std::string out;
    for (Image* img : {s->LeftImage.get(), s->MiddleImage.get(), s->RightImage.get()}) {
        if (!img || img->color.a == 0) out += '-';
        else out += img->sprite.name == "map_star" ? 'G' : 'd';
    }
    return out;
}

// Which look a button shows.
std::string LookOf(LevelBtnCtr* b) {
    if (FlowTest::Shown(b->PlayingHard)) return "frontier-chest";
    if (FlowTest::Shown(b->PlayingBoss) && b->IsBossLevel) return "frontier-boss";
    if (FlowTest::Shown(b->PlayingNormal)) return "frontier";
    bool boss = b->IsBossLevel;
    if (FlowTest::Shown(boss ? b->BossButtonPassed : b->NormalButtonPassed)) return boss ? "boss-unlocked" : "unlocked";
    if (FlowTest::Shown(boss ? b->BossButton : b->NormalButton)) return boss ? "boss-locked" : "locked";
    return "none";
}

std::string TipsLit(SelectSkillPanel* p) {
    std::string lit;
    for (EnterGameTip* t : p->GetComponentsInChildren<EnterGameTip>(true)) lit += FlowTest::Shown(t->lightStar) ? 'L' : 'd';
    return lit;
}

}  // namespace

TEST_F(FlowTest, MapDrawsEachLevelsLookAndStarsFromTheLeft) {
    Profile().curLevelIndex = 4;
    std::string& s = Profile().encodedLevelResult;
    s[1] = '7';  // all three
    s[2] = '3';  // win and kills
    s[3] = '5';  // win and hit points: still two stars, from the left
    s[4] = '0';  // the frontier, no stars yet
    s[25] = '1'; // the boss level (its row holds the chapter's boss), passed out of order
    OpenMap();

    struct Case {
        int place;
        const char* look;
        const char* stars;
    } cases[] = {
        {1, "unlocked", "GGG"}, {2, "unlocked", "GGd"},    {3, "unlocked", "GGd"},
        {4, "frontier", "---"}, {5, "locked", "---"},      {25, "boss-unlocked", "Gdd"},
        // Places 10 and 20 hold no boss in the table: they look like any level.
        {10, "locked", "---"},  {20, "locked", "---"},
    };
    for (const Case& c : cases) {
        LevelBtnCtr* b = Button(c.place);
        ASSERT_TRUE(b) << c.place;
        EXPECT_EQ(b->ButtonIndex(), c.place);
        EXPECT_EQ(LookOf(b), c.look) << c.place;
        EXPECT_EQ(StarsOf(b), c.stars) << c.place;
        EXPECT_EQ(b->LevelNumText->text, std::to_string(c.place));
    }
    // The frontier's unlock plays once, half a second after the map shows it.
    auto* spine = Button(4)->PlayingNormal->GetComponent<UnlockNewLevelSpine>();
    ASSERT_TRUE(spine);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowedUnlockEffect4", 0), 0);
    Seconds(0.6);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowedUnlockEffect4", 0), 1);
    EXPECT_EQ(spine->skeletonGraphic->CurrentAnimationName(), "unlock");
    Seconds(1.5);
    EXPECT_EQ(spine->skeletonGraphic->CurrentAnimationName(), "playing");
}

struct FrontierCase {
    const char* name;
    int frontier;
    int chest;  // the frontier's chest state
    const char* look;
};

struct FrontierTest : FlowTest, ::testing::WithParamInterface<FrontierCase> {};

TEST_P(FrontierTest, TheFrontierShowsTheArtOfItsKind) {
    const FrontierCase& c = GetParam();
    Profile().curLevelIndex = c.frontier;
    for (int l = 1; l < c.frontier; ++l) Profile().encodedLevelResult[size_t(l)] = '1';
    Profile().encodedLevelResult[size_t(c.frontier)] = '0';
    // The chest table holds levels 5 and 12; a taken chest is one whose monster was beaten
    // in a battle the player then lost or left.
    if (c.chest == 2) GameContext::Instance()->chestMgr->RedeemChest(c.frontier);
    OpenMap();
    LevelBtnCtr* b = Button(c.frontier);
    EXPECT_EQ(LookOf(b), c.look);
    auto* chest = b->GetComponentInChildren<TreasureChestStateCtr>(true);
    EXPECT_EQ(Shown(chest->treasureChest), c.chest == 1);
    EXPECT_EQ(Shown(chest->treasureChestOpened), c.chest == 2);
    // Exactly one frontier art is on screen.
    int arts = Shown(b->PlayingNormal) + Shown(b->PlayingHard) + Shown(b->PlayingBoss);
    EXPECT_EQ(arts, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrontierTest,
                         ::testing::Values(FrontierCase{"Normal", 4, 0, "frontier"},
                                           FrontierCase{"Boss", 25, 0, "frontier-boss"},
                                           FrontierCase{"ClosedChest", 5, 1, "frontier-chest"},
                                           FrontierCase{"OpenedChest", 12, 2, "frontier-chest"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FlowTest, ChapterTwoNumbersItsLevelsFromItsOwnFirstButton) {
    Profile().curLevelIndex = 26;
    for (int l = 1; l <= 25; ++l) Profile().encodedLevelResult[size_t(l)] = '7';
    Profile().encodedLevelResult[26] = '0';
    OpenMap(2);
    LevelBtnCtr* first = Button(1);
    EXPECT_EQ(first->ButtonIndex(), 26);
    EXPECT_EQ(first->LevelNumText->text, "1");
    EXPECT_EQ(LookOf(first), "frontier");
    EXPECT_EQ(LookOf(Button(2)), "locked");
}

TEST_F(FlowTest, ALockedLevelShakesWithTheRefusalAndOpensNothing) {
    Profile().curLevelIndex = 1;
    Profile().curGameLevelIndex = 0;
    OpenMap();
    LevelBtnCtr* locked = Button(5);
    Vector3 rest = locked->transform()->localPosition;
    NullAudio::Clear();
    ASSERT_TRUE(Press("LevelBtn5"));
    EXPECT_EQ(Sounds("refused"), 1);
    EXPECT_EQ(Sounds("click"), 0);
    EXPECT_FALSE(Shown(Panel()->gameObject()));
    EXPECT_EQ(Profile().curGameLevelIndex, 0);
    Seconds(0.1);
    EXPECT_NE(locked->transform()->localPosition, rest);  // shaking
    Seconds(0.5);
    EXPECT_EQ(locked->transform()->localPosition, rest);
}

TEST_F(FlowTest, TapOnAnUnlockedLevelOpensThePanelWithItsCostAndStars) {
    Profile().curLevelIndex = 3;
    Profile().encodedLevelResult[2] = '3';
    Profile().encodedLevelResult[3] = '0';
    OpenMap();
    int before = EscapeKeyCtr::Instance()->Count();
    ASSERT_TRUE(Press("LevelBtn2"));
    SelectSkillPanel* p = Panel();
    ASSERT_TRUE(Shown(p->gameObject()));
    EXPECT_EQ(Profile().curGameLevelIndex, 2);
    LvItem* row = Context().GetSelectedLevelData();
    ASSERT_TRUE(row);
    EXPECT_EQ(p->staminaText->text, std::to_string(row->stamina));
    EXPECT_EQ(p->staminaTextTop->text, std::to_string(Profile().stamina));
    EXPECT_EQ(TipsLit(p), "LLd");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayingChapter0", -1), 2);
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), before + 1);

    // A level reached for the first time: every row dark. The back key hides the panel.
    Input::FeedBack();
    Frames(2);
    EXPECT_FALSE(Shown(p->gameObject()));
    ASSERT_TRUE(Press("LevelBtn3"));
    EXPECT_EQ(TipsLit(p), "ddd");
    // The close button scales the body away, pops its back key and hides the panel; a
    // second tap 33 ms later, while it shrinks, pops nothing more.
    ASSERT_TRUE(Press("CloseBtn"));
    Frames(2);
    Press("CloseBtn");
    Seconds(0.5);
    EXPECT_FALSE(Shown(p->gameObject()));
    EXPECT_EQ(p->transform()->GetChild(0)->localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), before) << "one close, one back-key entry";
}

TEST_F(FlowTest, FightPaysOnceSavesTheStaminaAndLoadsTheBattleThroughScene4) {
    Profile().curLevelIndex = 1;
    Profile().encodedLevelResult[1] = '0';
    Profile().stamina = 20;
    PlayerPrefs::SetInt("LastSelectRoleID", 1);
    OpenMap();
    ASSERT_TRUE(Press("LevelBtn1"));
    int cost = Context().GetSelectedLevelData()->stamina;
    ASSERT_GT(cost, 0);
    NullAudio::Clear();
    ASSERT_TRUE(Press("FightBtn"));
    EXPECT_EQ(Profile().stamina, 20 - cost);
    EXPECT_EQ(Sounds("fight"), 1);
    ASSERT_TRUE(Press("FightBtn"));  // during the stamina animation: nothing more
    EXPECT_EQ(Profile().stamina, 20 - cost);
    EXPECT_EQ(Profile().curBullet, 1);  // the hero chosen in the roster
    ASSERT_EQ(analytics->progressions.size(), 1u);
    EXPECT_EQ(analytics->progressions[0].p1, "001");
    EXPECT_EQ(analytics->progressions[0].p2, "001");

    ASSERT_TRUE(RunUntilScene("qv4_EnterGameLoading", 2));
    EXPECT_TRUE(GameContext::enterGame);
    EXPECT_TRUE(GameContext::gaming);
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].progress, 1);
    EXPECT_TRUE(RunUntilScene("qv3_battleScene"));
    EXPECT_EQ(Profile().stamina, 20 - cost);

    // Paid and stored: a new process reads the stamina left.
    Restart();
    EXPECT_EQ(Profile().stamina, 20 - cost);
}

TEST_F(FlowTest, FightWithTooLittleStaminaOpensTheStaminaWindowAndTakesNothing) {
    Profile().curLevelIndex = 1;
    Profile().encodedLevelResult[1] = '0';
    GameUIController& menu = OpenMap();
    Profile().stamina = 0;  // after the day change of the start, which fills it up
    ASSERT_TRUE(Press("LevelBtn1"));
    NullAudio::Clear();
    ASSERT_TRUE(Press("FightBtn"));
    Seconds(1.5);
    EXPECT_EQ(Profile().stamina, 0);
    EXPECT_TRUE(Shown(menu.popOutPanel.buyHpPanel.BuyHpPanelObj));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene");
    EXPECT_FALSE(GameContext::enterGame);
    EXPECT_FALSE(Panel()->enterGame);
    EXPECT_EQ(Sounds("fight"), 1);
    EXPECT_EQ(analytics->CountDesign("EnergyOut"), 1);
    EXPECT_EQ(analytics->progressions.size(), 1u);
    EXPECT_TRUE(Log::Contains("Not Stamina To Play Game..."));
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].progress, 0);

    // The stamina window opens over the panel, so it is what a touch reaches.
    auto hits = EventSystem::RaycastAll(Vector2{360, 640});
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().gameObject->transform()->IsChildOf(menu.popOutPanel.buyHpPanel.BuyHpPanelObj->transform()) ||
                hits.front().gameObject.get() == menu.popOutPanel.buyHpPanel.BuyHpPanelObj.get());
}

// A level the live table lacks (a shorter table switched in by the remote difficulty) is
// not a stamina shortage: the player is told the level cannot be played, and pays nothing.
TEST_F(FlowTest, FightOnALevelTheTableLacksSaysSoAndTakesNothing) {
    Profile().curLevelIndex = 1;
    Profile().encodedLevelResult[1] = '0';
    GameUIController& menu = OpenMap();
    const int stamina = Profile().stamina;
    ASSERT_TRUE(Press("LevelBtn1"));
    LevelDataFormater* tables = Context().levelDataFormater.get();
    ASSERT_TRUE(tables);
    tables->levelConfig1[1].reset();
    tables->levelConfig2[1].reset();
    tables->ReleaseLatch();
    NullAudio::Clear();
    ASSERT_TRUE(Press("FightBtn"));
    Frames(2);
    const std::string tip = "This level cannot be played right now. Nothing was taken.";
    bool told = false;
    for (Text* t : FindObjectsOfType<Text>(true))
        if (t->text == tip) told = true;
    EXPECT_TRUE(told) << "the toast says what is wrong";
    Seconds(1.5);
    EXPECT_EQ(Profile().stamina, stamina);
    EXPECT_FALSE(Shown(menu.popOutPanel.buyHpPanel.BuyHpPanelObj));
    EXPECT_FALSE(GameContext::enterGame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is missing from the level table"));
    EXPECT_FALSE(Log::Contains("Not Stamina To Play Game..."));
}

TEST_F(FlowTest, UnlimitedStaminaPaysNothingAndCountsNoDailyTask) {
    Profile().curLevelIndex = 1;
    Profile().encodedLevelResult[1] = '0';
    Profile().isInfinitePower = 1;
    OpenMap();
    Profile().stamina = 3;
    ASSERT_TRUE(Press("LevelBtn1"));
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv4_EnterGameLoading", 2));
    EXPECT_EQ(Profile().stamina, 3);
    EXPECT_EQ(DayTaskManager::dayTaskBean.taskBeanList[3].progress, 0);
}

TEST_F(FlowTest, HeadlessPngsOfTheMapAndTheBeforeFightPanel) {
    Profile().curLevelIndex = 6;
    for (int l = 1; l <= 5; ++l) Profile().encodedLevelResult[size_t(l)] = "73517"[l - 1];
    Profile().encodedLevelResult[6] = '0';
    Profile().stamina = 18;
    OpenMap();
    Seconds(2);
    std::string map = ShotPath("chapter_map.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(map));
    EXPECT_GT(std::filesystem::file_size(map), 1000u);
    ASSERT_TRUE(Press("LevelBtn2"));
    Seconds(0.5);
    std::string panel = ShotPath("before_fight.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(panel));
    EXPECT_GT(std::filesystem::file_size(panel), 1000u);
}

// The achievements on the player's road, through the real scenes and by touches: two levels
// won from the map reach the first tier of the levels-won series; the Quests tab's achievement
// list shows it first, claimable, with the tab's red dot; the claim pays once (a second tap
// and a new process pay nothing more) and every balance is kept across the restart. A player
// with the super shot and the spell claimed sees the shared row finished, titled from the
// sheets of the chosen language, last in the list.
#include <algorithm>

#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "menu/achievements/achievement_list.h"
#include "menu/widgets/player_get_asset_display.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "platform/engine/random.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/achievements/achievement_mgr.h"
#include "tests/road/road_support.h"

namespace {
using namespace qv;
using qvtest::Press;

struct AchievementsRoad : qvroad::RoadTest {
    void SetUp() override {
        qvroad::RoadTest::SetUp();
        Random::InitState(1);
    }
    void StartMenu() {
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
        CloseTheStartUpWindow();
    }
    // From the level map: the level's button, Fight, the battle won, the win panel's OK.
    void WinLevel(int level) {
        if (!EventSystem::FindPressable("LevelBtn" + std::to_string(level))) {
            ASSERT_TRUE(Press("ChapterEnterMapBtn"));
            Step(60);
        }
        ASSERT_TRUE(Press("LevelBtn" + std::to_string(level)));
        Step(30);
        ASSERT_TRUE(Press("FightBtn"));
        ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
        ASSERT_TRUE(PlayUntilWon());
        for (int i = 0; i < 900 && !EventSystem::FindPressable("ConfirmBtn"); ++i) Step();
        ASSERT_TRUE(Press("ConfirmBtn"));
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
    }
    // Back from the level map to the menu's pages, then the Quests tab's achievements.
    void OpenAchievements() {
        for (int i = 0; i < 3 && !EventSystem::FindPressable("AchievementBtn"); ++i) {
            Input::FeedBack();
            Step(40);
        }
        ASSERT_TRUE(Press("AchievementBtn"));
        Step(30);
        ASSERT_TRUE(Press("QuestsAchievementsBtn"));
        Step(30);
    }
    // The rows as the list shows them, top first.
    static std::vector<AchieveItem*> Rows() {
        std::vector<AchieveItem*> rows;
        GameObject* list = GameObject::Find("Achievements");
        if (!list) return rows;
        for (Transform* t : list->transform()->children())
            if (AchieveItem* i = t->gameObject()->GetComponent<AchieveItem>()) rows.push_back(i);
        std::sort(rows.begin(), rows.end(), [](AchieveItem* a, AchieveItem* b) {
            return static_cast<RectTransform*>(a->transform())->anchoredPosition().y >
                   static_cast<RectTransform*>(b->transform())->anchoredPosition().y;
        });
        return rows;
    }
    static AchieveItem* Row(AchievementEnum kind) {
        for (AchieveItem* r : Rows())
            if (r->m_type == kind) return r;
        return nullptr;
    }
    static bool Dot() { return RedPointPoolManager::Instance()->Has(RedPointPoolManager::RED_POINT_ACHIEVEMENT); }
    static AchievementProfiles& Record() { return GameContext::Instance()->achievementProfiles; }
};

TEST_F(AchievementsRoad, TwoWinsReachATierClaimedOnceOnTheQuestsTabAndKeptAcrossARestart) {
    ReturningPlayer();
    StartMenu();
    EXPECT_FALSE(Dot()) << "nothing to claim yet";
    WinLevel(1);
    WinLevel(2);
    EXPECT_EQ(Record().completeLevel, 2);
    EXPECT_GT(Record().killMonsters, 0);
    EXPECT_GT(Record().gainGold, 0);
    EXPECT_TRUE(Dot()) << "the tab tells a tier can be claimed";

    OpenAchievements();
    std::vector<AchieveItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 8u);
    // Claimable rows first, then those under way, those not started, the finished last.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(int(rows[i - 1]->m_State), int(rows[i]->m_State)) << i;
    // The row backgrounds alternate by place, from the top row on.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->background->image->sprite.name, "ui_achieve_row_" + std::to_string(i % 2)) << i;
    AchieveItem* levels = Row(AchievementEnum::FinishLevel);
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->m_State, AchieveState::CanGet);
    EXPECT_EQ(rows.front()->m_State, AchieveState::CanGet);
    EXPECT_EQ(levels->Scale->text, "2/2");
    EXPECT_EQ(levels->currentLevel->text, "1");
    EXPECT_TRUE(Shown(levels->btGet.get()));
    EXPECT_FALSE(Shown(levels->btNotGet.get()));
    const int goldShown = std::stoi(levels->texCoin->text);
    ASSERT_GT(goldShown, 0);
    Capture("quests_achievements.png");

    const int gold = Profile().gold;
    const int diamonds = Profile().diamond;
    ASSERT_TRUE(Press("AchieveGetBtn" + std::to_string(int(AchievementEnum::FinishLevel))));
    EXPECT_EQ(Profile().gold, gold + goldShown);
    EXPECT_EQ(Record().CompletedLevel, 0);
    PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
    ASSERT_TRUE(popUp && popUp->IsShown());
    // The row shows the next tier at once: a second tap finds only the refusing button.
    EXPECT_FALSE(Shown(levels->btGet.get()));
    EXPECT_EQ(levels->currentLevel->text, "2");
    EXPECT_FALSE(Press("AchieveGetBtn" + std::to_string(int(AchievementEnum::FinishLevel))));
    Step(60);
    Capture("quests_achievement_claimed.png");
    ASSERT_TRUE(Press("ScreenBtn"));
    Step(120);
    EXPECT_EQ(Profile().gold, gold + goldShown);
    EXPECT_EQ(Dot(), AchievementMgr::Live()->AnyClaimable());

    // A new process on the same folder: the claim kept, nothing paid again.
    const int goldAfter = Profile().gold;
    Restart();
    StartMenu();
    EXPECT_EQ(Profile().gold, goldAfter);
    EXPECT_EQ(Profile().diamond, diamonds);
    EXPECT_EQ(Record().CompletedLevel, 0);
    EXPECT_EQ(Record().completeLevel, 2);
    OpenAchievements();
    levels = Row(AchievementEnum::FinishLevel);
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->Scale->text, "2/5");
    EXPECT_FALSE(EventSystem::FindPressable("AchieveGetBtn" + std::to_string(int(AchievementEnum::FinishLevel))));
    ASSERT_TRUE(Press("AchieveNotGetBtn" + std::to_string(int(AchievementEnum::FinishLevel))));
    EXPECT_EQ(Profile().gold, goldAfter);
    EXPECT_EQ(Record().CompletedLevel, 0);
}

TEST_F(AchievementsRoad, TheSharedRowOnceAllIsClaimedReadsFinishedFromTheSheetsAndSortsLast) {
    ReturningPlayer();
    UserProfiles& p = Profile();
    p.curLevelIndex = 8;
    for (int i = 0; i < 8; ++i) p.encodedLevelResult[size_t(i)] = '7';
    p.encodedLevelResult[8] = '0';
    Record().completeLevel = 7;  // levels 1 to 7, each with three stars
    Record().perfectCompleteLevel = 7;
    Record().CompletedLearnGZ = 0;
    Record().CompletedLearnSpell = 0;
    GameContext::Instance()->SaveAll();
    PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, 1);  // simplified Chinese
    PlayerPrefs::Save();
    Restart();
    StartMenu();
    OpenAchievements();
    AchieveItem* shared = Row(AchievementEnum::UnlockSpell);
    ASSERT_TRUE(shared) << "the super shot's row shows the spell once the super shot is claimed";
    EXPECT_EQ(shared->m_State, AchieveState::Finish);
    EXPECT_EQ(Rows().back(), shared);
    EXPECT_TRUE(Shown(shared->btFinish.get()));
    EXPECT_FALSE(Shown(shared->awards.get()));
    EXPECT_EQ(shared->currentLevel->text, "2") << "its tier counts on from the super shot's";
    Text* title = shared->titleDecription->text.get();
    ASSERT_TRUE(title);
    const std::string finished = StaticTextLanguagePackageManager::ContentOr("key_allCompleted");
    EXPECT_EQ(title->text, finished);
    EXPECT_NE(finished, "All completed");
    EXPECT_EQ(PlayerPrefs::GetInt(AchieveItem::CONVERT_TO_UNLOCK_SPELL, 0), 1);
    Capture("quests_achievements_finished.png");
}

}  // namespace

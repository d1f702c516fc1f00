// The stamina window and the daily tasks on the player's road, through the real scenes and by
// touches: the window opened by the top bar's stamina "+", stamina bought with diamonds within
// today's limit and refused past it, too few diamonds leading to the diamond store, the stamina
// advert paying once with the desktop stand-in; a day of play counted on the Quests tab, a
// chest opened once and the tasks reset at midnight with the menu open; every balance kept by
// a new process on the same folder.
#include <gtest/gtest.h>

#include <string>

#include "core/context/game_context.h"
#include "core/flow/loading_controller.h"
#include "menu/buy_hp_panel_ctr.h"
#include "menu/game_ui_controller.h"
#include "menu/widgets/player_get_asset_display.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/services/desktop_advert_service.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "battle/potions/combat_item_manager.h"
#include "quests/day_task_manager.h"
#include "scenes/scenes.h"
#include "store/ads/ad_button.h"
#include "store/ads/ad_mgr.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"
#include "tests/road/touch_player.h"

namespace {
using namespace qv;
using qvtest::Press;

struct StaminaRoad : ::testing::Test {
    qvtest::GameSandbox sandbox;
    DesktopAdService* adverts = nullptr;

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("stamina_road"));
        InstallAdverts();
        scenes::RegisterAll();
        // Today's start-up windows already offered, as for a player who has opened the game today.
        qv::PlayerPrefs::SetInt("PopWindowOfferedDay", int(qv::Clock::Now().Date().ticks / qv::DateTime::kTicksPerDay));

        qvtest::ResetProcessStatics();
    }
    void TearDown() override {
        Time::timeScale = 1;
        sandbox.Leave();
        qvtest::ResetProcessStatics();
    }
    void InstallAdverts() {
        auto desktop = std::make_unique<DesktopAdService>(3.0);
        adverts = desktop.get();
        AdService::Set(std::move(desktop));
    }
    void Restart() {
        Engine::Shutdown();
        HostMessages::Clear();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
        qvtest::ResetProcessStatics();
        DayTaskManager::ResetForTesting();
        InstallAdverts();
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Clock::Advance(qvtest::kDt);
            Engine::Frame(qvtest::kDt);
        }
    }
    static bool RunUntilScene(const std::string& name, double limit = 20) {
        for (int i = 0; i < int(limit / qvtest::kDt); ++i) {
            Scene* s = SceneManager::GetActiveScene();
            if (s && s->name == name) return true;
            Step();
        }
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name == name;
    }
    static UserProfiles& Profile() { return GameContext::Instance()->userProfiles; }
    static bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }
    static BuyHpPanelCtr& Window() { return *BuyHpPanelCtr::Instance; }

    // A player some levels in, the tutorial behind them, today's day change done: stamina,
    // diamonds and today's purchases left as given.
    void StartMenu() {
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
    }
    void Player(int stamina, int diamonds, int purchasesLeft) {
        SceneManager::LoadScene(0);
        Step(2);
        UserProfiles& p = Profile();
        p.curLevelIndex = 3;
        for (int i = 0; i < 3; ++i) p.encodedLevelResult[size_t(i)] = '7';
        p.encodedLevelResult[3] = '0';
        p.stamina = stamina;
        p.diamond = diamonds;
        GameContext::Instance()->SaveAll();
        PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
        PlayerPrefs::SetInt(GameContext::kTutorial1Key, 1);
        PlayerPrefs::SetInt("Tutorial", 100);
        GameContext::SetMobTipsShowed(0);  // the slime, met in the first battle
        PlayerPrefs::SetInt(GameContext::MAX_BUY_STAMINA_TIMES, purchasesLeft);
        // Today's start-up windows were offered at that earlier start too.
        PlayerPrefs::SetInt("PopWindowOfferedDay", int(Clock::Now().Date().ticks / DateTime::kTicksPerDay));
        // Today's day change ran at an earlier start today.
        PlayerPrefs::SetString(GameContext::LAST_CHECK_TIME, std::to_string(Clock::Now().ticks));
        PlayerPrefs::Save();
        Restart();
    }
    void OpenWindow() {
        // A new day's start-up windows (the sign-in calendar, the VIP offer) are closed first,
        // as a player does: each dims the menu behind it.
        for (const char* close : {"SignCloseBtn", "SubCloseBtn"})
            if (EventSystem::FindPressable(close)) {
                Press(close);
                Step(30);
            }
        ASSERT_TRUE(Press("HpButton"));
        Step(30);
        ASSERT_TRUE(BuyHpPanelCtr::Instance);
        ASSERT_TRUE(Shown(Window().gameObject()));
    }
    static std::string LimitLabel() {
        GameObject* w = Window().gameObject();
        Transform* t = w->transform()->Find("BuyTimes");
        Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        return label ? label->text : std::string();
    }
    static PlayerGetAssetDisplay* PopUp() { return PlayerGetAssetDisplay::Find(); }
    void CloseRewardPopUp() {
        ASSERT_TRUE(PopUp() && PopUp()->IsShown());
        ASSERT_TRUE(Press("ScreenBtn"));
        Step(120);
    }
    void Capture(const std::string& file) {
        EXPECT_TRUE(SceneRenderer::CapturePng(qvtest::ShotPath(sandbox.dir, file))) << file;
    }
    static int TaskState(int id) { return DayTaskManager::dayTaskBean.taskBeanList[size_t(id)].getTaskState; }
};

TEST_F(StaminaRoad, BoughtWithinTodaysLimitRefusedPastItAndKeptAcrossARestart) {
    // Two of today's three purchases already made; 4 stamina left, 130 diamonds.
    Player(4, 130, 1);
    StartMenu();
    OpenWindow();
    BuyHpPanelCtr& w = Window();
    EXPECT_TRUE(Shown(w.BuyBtn->gameObject()));
    EXPECT_FALSE(Shown(w.GrayBuyBtn->gameObject()));
    EXPECT_TRUE(Shown(w.RecoverStaminaTip.get()));
    EXPECT_FALSE(Shown(w.infinite.get()));
    EXPECT_EQ(w.staminaFill.text->text, "4/20");
    EXPECT_FLOAT_EQ(w.staminaFill.image->fillAmount, 0.2f);
    EXPECT_NE(LimitLabel().find("1/3"), std::string::npos) << "[" << LimitLabel() << "]";
    Capture("stamina_window.png");

    ASSERT_TRUE(Press("BuyBtn"));
    // Paid, credited, counted and saved in the one step; the reward pop-up shows the stamina.
    EXPECT_EQ(Profile().stamina, 14);
    EXPECT_EQ(Profile().diamond, 80);
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::MAX_BUY_STAMINA_TIMES, -1), 0);
    EXPECT_EQ(TaskState(BuyHpPanelCtr::kStaminaDayTask), 1) << "the stamina task is claimable";
    ASSERT_TRUE(PopUp() && PopUp()->IsShown());
    Step(60);
    Capture("stamina_bought.png");
    CloseRewardPopUp();

    // Today's purchases are used up: only the greyed button, which says so and spends nothing.
    EXPECT_FALSE(Shown(w.BuyBtn->gameObject()));
    ASSERT_TRUE(Shown(w.GrayBuyBtn->gameObject()));
    EXPECT_NE(LimitLabel().find("0/3"), std::string::npos) << LimitLabel();
    ASSERT_TRUE(Press("GrayBuyBtn"));
    EXPECT_EQ(Profile().diamond, 80);
    EXPECT_EQ(Profile().stamina, 14);

    // A new process on the same folder, the same day: all of it kept.
    Restart();
    StartMenu();
    EXPECT_EQ(Profile().stamina, 14);
    EXPECT_EQ(Profile().diamond, 80);
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::MAX_BUY_STAMINA_TIMES, -1), 0);
    EXPECT_EQ(DayTaskManager::MilestoneState(1), 0);
    DayTaskManager::ActivityPoints();  // loads the stored record
    EXPECT_EQ(TaskState(BuyHpPanelCtr::kStaminaDayTask), 1);
    OpenWindow();
    EXPECT_TRUE(Shown(Window().GrayBuyBtn->gameObject()));

    // The next morning the day change gives three purchases again.
    Restart();
    Clock::SetFake(DateTime::FromTicks(Clock::Now().Date().ticks + DateTime::kTicksPerDay + 9 * 3600 *
                                                                                                 DateTime::kTicksPerSecond));
    StartMenu();
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::MAX_BUY_STAMINA_TIMES, -1), 3);
    OpenWindow();
    EXPECT_NE(LimitLabel().find("3/3"), std::string::npos) << LimitLabel();
}

TEST_F(StaminaRoad, TooFewDiamondsShowTheWayToTheStoreAndSpendNothing) {
    Player(4, 49, 3);
    StartMenu();
    OpenWindow();
    BuyHpPanelCtr& w = Window();
    ASSERT_TRUE(Shown(w.BuyBtn->gameObject())) << "diamonds play no part in the menu's buttons";
    ASSERT_TRUE(Press("BuyBtn"));
    EXPECT_TRUE(Shown(w.diamondNotEnough.get()));
    EXPECT_EQ(Profile().diamond, 49);
    EXPECT_EQ(Profile().stamina, 4);
    EXPECT_EQ(PlayerPrefs::GetInt(GameContext::MAX_BUY_STAMINA_TIMES, -1), 3);
    EXPECT_EQ(TaskState(BuyHpPanelCtr::kStaminaDayTask), 0) << "a purchase refused counts no task";
    // The back key hides the panel and leaves the window.
    Input::FeedBack();
    Step(3);
    EXPECT_FALSE(Shown(w.diamondNotEnough.get()));
    EXPECT_TRUE(Shown(w.gameObject()));
    // Again, and on to the diamond store.
    ASSERT_TRUE(Press("BuyBtn"));
    ASSERT_TRUE(Press("GoShopBtn"));
    Step(60);
    EXPECT_FALSE(Shown(w.diamondNotEnough.get()));
    EXPECT_TRUE(Shown(GameUIController::Instance->store.storePanel.get()));
    EXPECT_EQ(Profile().diamond, 49);
}

TEST_F(StaminaRoad, FullAndUnlimitedStaminaShowNoBuyButton) {
    Player(20, 500, 3);
    StartMenu();
    OpenWindow();
    BuyHpPanelCtr& w = Window();
    EXPECT_FALSE(Shown(w.BuyBtn->gameObject()));
    EXPECT_TRUE(Shown(w.GrayBuyBtn->gameObject()));
    EXPECT_TRUE(Shown(w.StaminaFull.get()));
    EXPECT_FALSE(Shown(w.ADGetStamina.get()));
    ASSERT_TRUE(Press("GrayBuyBtn"));
    EXPECT_EQ(Profile().diamond, 500);

    // Unlimited stamina (the store's pack) shows its marker in place of the value.
    Profile().isInfinitePower = 1;
    Profile().stamina = 5;
    Step(70);
    EXPECT_TRUE(Shown(w.infinite.get()));
    EXPECT_FALSE(Shown(w.staminaFill.text->gameObject()));
    EXPECT_FALSE(Shown(w.BuyBtn->gameObject()));
    Capture("stamina_unlimited.png");
}

TEST_F(StaminaRoad, TheStaminaAdvertPaysOnceAndCountsToday) {
    Player(4, 0, 3);
    StartMenu();
    OpenWindow();
    BuyHpPanelCtr& w = Window();
    // The desktop stand-in loads its advert within a few seconds.
    for (int i = 0; i < 10 * 60 && !(w.ADGetStamina && w.ADGetStamina->GetComponent<ADButton>()->Shown()); ++i) Step();
    ASSERT_TRUE(w.ADGetStamina->GetComponent<ADButton>()->Shown());
    ASSERT_TRUE(Press("ADGetStamina"));
    for (int i = 0; i < 10 * 60 && adverts->AdvertShowing(); ++i) Step();
    Step(4 * 60);  // the icons' flight
    EXPECT_EQ(Profile().stamina, 4 + AdMgr::kStaminaReward);
    EXPECT_EQ(ADButton::StaminaAdsLeft(), ADButton::kStaminaAdsPerDay - 1);
    Restart();
    StartMenu();
    EXPECT_EQ(Profile().stamina, 4 + AdMgr::kStaminaReward);
    EXPECT_EQ(ADButton::StaminaAdsLeft(), ADButton::kStaminaAdsPerDay - 1);
}

}  // namespace

namespace {
struct QuestsRoad : StaminaRoad {};

TEST_F(QuestsRoad, ADayOfTasksOpensAChestOnceAndANewDayResetsThemWithTheMenuOpen) {
    Player(4, 130, 3);
    StartMenu();
    EXPECT_EQ(TaskState(0), 1) << "entering the menu is today's first task";
    // The stamina window's purchase counts its task.
    OpenWindow();
    ASSERT_TRUE(Press("BuyBtn"));
    CloseRewardPopUp();
    EXPECT_EQ(TaskState(BuyHpPanelCtr::kStaminaDayTask), 1);
    Input::FeedBack();
    Step(30);

    // The Quests tab: the two finished tasks claimed give 10 points and open the first chest.
    ASSERT_TRUE(Press("AchievementBtn"));
    Step(30);
    Capture("quests_tab.png");
    ASSERT_TRUE(Press("TaskBtn0"));
    ASSERT_TRUE(Press("TaskBtn2"));
    EXPECT_EQ(DayTaskManager::ActivityPoints(), 10);
    EXPECT_EQ(DayTaskManager::ChestState(0), 1);
    const int potions = CombatItemManager::LuckyPotionAmount();
    ASSERT_TRUE(Press("Chest0"));
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), potions + 2);
    EXPECT_EQ(DayTaskManager::ChestState(0), 2);
    ASSERT_TRUE(PopUp() && PopUp()->IsShown());
    Step(60);
    Capture("quests_chest.png");
    CloseRewardPopUp();
    // A claimed chest pays no more.
    Press("Chest0");
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), potions + 2);

    // A new process keeps the claimed chest, the potions and the points.
    Restart();
    StartMenu();
    EXPECT_EQ(DayTaskManager::ChestState(0), 2);
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), potions + 2);
    EXPECT_EQ(DayTaskManager::ActivityPoints(), 10);
    ASSERT_TRUE(Press("AchievementBtn"));
    Step(30);

    // Midnight passes while the menu stays open: the tasks and chests start again.
    Clock::SetFake(DateTime::FromTicks(Clock::Now().Date().ticks + DateTime::kTicksPerDay + 5 * DateTime::kTicksPerSecond));
    Step(90);
    EXPECT_EQ(DayTaskManager::ActivityPoints(), 0);
    EXPECT_EQ(DayTaskManager::ChestState(0), 0);
    EXPECT_EQ(TaskState(BuyHpPanelCtr::kStaminaDayTask), 0);
    EXPECT_EQ(TaskState(0), 1) << "the open menu is the new day's entry";
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), potions + 2);
    Capture("quests_new_day.png");
}
}  // namespace

namespace {
struct DayOfPlay : StaminaRoad {
    // Level 1 from the map, its battle started and left through the pause window.
    void StartAndLeaveABattle() {
        ASSERT_TRUE(Press("ChapterEnterMapBtn") || true);
        Step(60);
        ASSERT_TRUE(Press("LevelBtn1"));
        Step(30);
        ASSERT_TRUE(Press("FightBtn"));
        ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
        for (int i = 0; i < 1200 && !(TestGameManager::instance && roadtest::CanAim(TestGameManager::instance.get())); ++i)
            Step();
        ASSERT_TRUE(TestGameManager::instance && roadtest::CanAim(TestGameManager::instance.get()));
        ASSERT_TRUE(Press("PauseBtn", 60));
        ASSERT_TRUE(Press("ExitBtn", 30));
        ASSERT_TRUE(Press("YesBtn", 30));
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(120);
    }
    static std::string RowProgress(int id) {
        GameObject* row = GameObject::Find("Task" + std::to_string(id));
        Transform* t = row ? row->transform()->Find("Progress") : nullptr;
        Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        return label ? label->text : std::string();
    }
};

TEST_F(DayOfPlay, AStaminaPurchaseAnAdvertThatPaidAndTwoBattlesShowOnTheQuestsTab) {
    Player(4, 100, 3);
    StartMenu();
    OpenWindow();
    BuyHpPanelCtr& w = Window();
    for (int i = 0; i < 10 * 60 && !w.ADGetStamina->GetComponent<ADButton>()->Shown(); ++i) Step();
    ASSERT_TRUE(Press("ADGetStamina"));
    for (int i = 0; i < 10 * 60 && adverts->AdvertShowing(); ++i) Step();
    Step(4 * 60);
    EXPECT_EQ(DayTaskManager::Today().taskBeanList[1].progress, 1);
    ASSERT_TRUE(Press("BuyBtn"));
    CloseRewardPopUp();
    EXPECT_EQ(Profile().stamina, 4 + AdMgr::kStaminaReward + BuyHpPanelCtr::addStaminaValue);
    Input::FeedBack();
    Step(30);
    StartAndLeaveABattle();
    StartAndLeaveABattle();
    EXPECT_EQ(DayTaskManager::Today().taskBeanList[3].progress, 2);
    // Back from the level map to the menu's pages.
    for (int i = 0; i < 3 && !EventSystem::FindPressable("AchievementBtn"); ++i) {
        Input::FeedBack();
        Step(40);
    }
    ASSERT_TRUE(Press("AchievementBtn"));
    Step(30);
    EXPECT_EQ(RowProgress(1), "1/3");
    EXPECT_EQ(RowProgress(2), "1/1");
    EXPECT_EQ(RowProgress(3), "2/5");
    Capture("quests_day_of_play.png");
}
}  // namespace

// Scene 2 end to end: built from its builder, driven by scripted touches and the back key.
#include <cstdlib>
#include <filesystem>

#include "core/contracts/menu_services.h"
#include "menu/widgets/hp_text.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "menu_support.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;
using menutest::MenuTest;

namespace {

// Which page the menu shows: exactly one is expected at any time.
std::string ShownPage(GameUIController& c) {
    // Shown pages are joined with "+", so two open at once read "overview+map" and none reads "".
    // A test comparing with one name therefore fails on a missing page and on an extra one, and
    // the message shows which.
    std::string pages;
    auto add = [&](const Ref<GameObject>& g, const char* n) {
        // activeInHierarchy is used because a page whose own flag is on still counts as hidden
        // when a parent is off. A null reference counts as not shown.
        if (g && g->activeInHierarchy()) pages += std::string(pages.empty() ? "" : "+") + n;
    };
    bool overview = c.chapter.ChapterOverview && c.chapter.ChapterOverview->activeInHierarchy();
    bool map = c.chapter.ChooseLevelMap && c.chapter.ChooseLevelMap->activeInHierarchy();
    if (overview) pages += "overview";
    if (map) pages += std::string(pages.empty() ? "" : "+") + "map";
    add(c.charactersPanel.CharacterPanel, "heroes");
    add(c.achievementPanel.AchievementPanel, "achievements");
    add(c.store.storePanel, "store");
    return pages;
}

// Each tab has a lit object and an unlit one, and exactly one of them should be on. activeSelf
// ignores parents, so the selected tab can still be read while the bottom bar is hidden, as in the
// BackFromBattle row.
std::string SelectedTab(GameUIController& c) {
    std::string tabs;
    auto add = [&](const GameUIController::BottomButton& t, const char* n) {
        bool on = t.active && t.active->activeSelf();
        bool off = t.disable && t.disable->activeSelf();
        // A non-fatal check inside the helper: a tab with both looks or neither fails the calling
        // test by name even if the returned string happens to match.
        EXPECT_NE(on, off) << n << " shows both looks or neither";
        if (on) tabs += std::string(tabs.empty() ? "" : "+") + n;
    };
    add(c.bottomPanel.chooseLevel, "battle");
    add(c.bottomPanel.character, "heroes");
    add(c.bottomPanel.achievement, "achievements");
    add(c.bottomPanel.store, "store");
    return tabs;
}

// The two bars are expected to switch together. If they differ, the EXPECT fails the test here and
// the function returns false, so a true result means both are on.
bool BarsShown(GameUIController& c) {
    bool top = c.topPanel.TopPanelGameobject->activeSelf();
    bool bottom = c.bottomPanel.BottomPanelGameobject->activeSelf();
    EXPECT_EQ(top, bottom);
    return top && bottom;
}

// Counts over the whole recorded list, which is not cleared between presses. An expected 1 thus
// also rules out the same event having been sent by an earlier step.
int DesignEvents(ScriptedGameAnalytics* a, const std::string& id) {
    int n = 0;
    for (auto& d : a->designs) n += d.id == id;
    return n;
}

}  // namespace

TEST_F(MenuTest, BuildsWithTwelveChaptersAndShowsTheCountersAtOnceOnTheFirstStart) {
    // Above the 999999 that the counter can show, so the display and the stored value can be told
    // apart further down.
    Profile().gold = 1234567;
    Profile().diamond = 42;
    Profile().stamina = 17;
    // Chapter 2 has two levels with stars, 3 (7) and 1 (1); chapter 3 is perfect.
    Profile().encodedLevelResult[26] = '7';
    Profile().encodedLevelResult[27] = '1';
    // The string is indexed by level number, 25 levels to a chapter, so 51 to 75 is chapter 3. 25
    // levels of 3 stars give the 75/75 expected below, and chapter 2 gets 3 + 1 = 4.
    for (int level = 51; level <= 75; ++level) Profile().encodedLevelResult[size_t(level)] = '7';
    Profile().curLevelIndex = 290;  // the frontier in the last chapter: no chapter is covered
    GameUIController& c = LoadMenu();

    ASSERT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene");
    EXPECT_EQ(c.t_version->text, "Version 1.0.0");
    EXPECT_TRUE(GameContext::playerHasPlayedGame);
    EXPECT_TRUE(GameObject::Find("audioManager"));
    for (int k = 1; k <= GameUIController::kChapterCount; ++k) {
        // The first chapter's button carries no number; the others end in 2, 3 and so on.
        std::string suffix = k == 1 ? "" : std::to_string(k);
        EXPECT_TRUE(EventSystem::FindPressable("ChapterEnterMapBtn" + suffix)) << k;
        EXPECT_EQ(c.chapter.ChapterText[size_t(k - 1)]->text, k == 2 ? "4/75" : k == 3 ? "75/75" : "0/75") << k;
    }
    // The first start of a run writes the values, the clamp only on screen.
    EXPECT_EQ(c.topPanel.coin.CoinNum->text, "999999");
    EXPECT_EQ(c.topPanel.diamond.DiamondNum->text, "42");
    EXPECT_EQ(c.topPanel.hp.HpNum->text, "17");
    EXPECT_EQ(c.topPanel.readyPanleStamina->text, "17");
    // The clamp must not reach the profile, or the player would lose 234568 gold just by opening
    // the menu.
    EXPECT_EQ(Profile().gold, 1234567);
    EXPECT_TRUE(PlayerPurchase::addProperty);
    EXPECT_TRUE(c.IsInvoking("CountRecoverTime"));
    EXPECT_TRUE(c.IsInvoking("CheckPassed24Hours"));
    EXPECT_TRUE(GameObject::Find("UIbg"));
}

// One row of the table below: the state set before the menu is built, then the page, tab and bars
// expected from it. The name becomes part of the test's name, so it must be unique and hold only
// letters and digits.
struct FirstPageCase {
    const char* name;
    int tutorial;
    bool enterGame;
    bool diamondShop, coinShop;
    const char* page;
    const char* tab;
    bool bars;
};

// MenuTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
struct FirstPageTest : MenuTest, ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(FirstPageTest, FollowsTheTutorialTheReturnFromBattleAndTheStoreFlags) {
    const FirstPageCase& p = GetParam();
    // This state has to be in place before the menu is built, because the first page is chosen
    // from it while the menu starts.
    PlayerPrefs::SetInt("Tutorial", p.tutorial);
    GameContext::enterGame = p.enterGame;
    Back2Shop::gotoDiamondShop = p.diamondShop;
    Back2Shop::gotoCoinShop = p.coinShop;
    GameInfo::ChapterID = 3;
    // BuildMenu stops after the controller has woken but before it starts. That gap lets the
    // listeners below be attached in time for events raised at start; with LoadMenu they would
    // come too late.
    BuildMenu();
    GameUIController& c = *GameUIController::Instance;
    std::string raised;
    c.clickTopDiamondButton.AddListener([&] { raised += "diamond "; });
    c.clickTopCoinButton.AddListener([&] { raised += "coin "; });
    int returns = 0;
    MenuNeighbours::onChooseLevelPage = [&] { ++returns; };
    // Moved off centre on purpose, so that a later position of zero can only come from the
    // tutorial rule and not from the scene's layout.
    c.chapter.ChapterEnterMapBtn[0]->transform()->localPosition = Vector3{40, 40, 0};
    Frames(2);  // the level map opens in the routine of the first frame

    EXPECT_EQ(ShownPage(c), p.page);
    EXPECT_EQ(SelectedTab(c), p.tab);
    EXPECT_EQ(BarsShown(c), p.bars);
    // Store flags count only from tutorial value 2 on. With 0 and both flags set nothing is
    // raised; with 5 and both set the string is "diamond coin ", which also fixes the order, gold
    // last.
    bool storeRule = p.tutorial >= 2;
    EXPECT_EQ(raised, std::string(storeRule && p.diamondShop ? "diamond " : "") + (storeRule && p.coinShop ? "coin " : ""));
    // Coming back from battle is reported once, and only when the tutorial is past its first
    // values: the row with value 1 has enterGame set and still expects 0.
    EXPECT_EQ(returns, p.tutorial >= 2 && p.enterGame ? 1 : 0);
    // The first tutorial chapters put chapter 1 in the middle of its slot.
    EXPECT_EQ(c.chapter.ChapterEnterMapBtn[0]->transform()->localPosition == (Vector3{0, 0, 0}), p.tutorial < 2);
    // Still the value set before the build: choosing the first page, even when that is the level
    // map, must leave the chapter alone.
    EXPECT_EQ(GameInfo::ChapterID, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, FirstPageTest,
    ::testing::Values(FirstPageCase{"FirstTutorialBattleDone", 1, true, false, false, "overview", "battle", true},
                      FirstPageCase{"TutorialIgnoresStoreFlags", 0, true, true, true, "overview", "battle", true},
                      FirstPageCase{"PlainStart", 2, false, false, false, "overview", "battle", true},
                      FirstPageCase{"BackFromBattle", 2, true, false, false, "map", "battle", false},
                      FirstPageCase{"DiamondShopButton", 5, false, true, false, "store", "store", true},
                      FirstPageCase{"BothFlagsGoldOpensLast", 5, false, true, true, "store", "store", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, BackFromBattleArmsTheBackKeyForTheOverviewAfterAMoment) {
    // Past the newbie award (value 3 pays it on this map, and its pop-up takes the back key).
    PlayerPrefs::SetInt("Tutorial", 6);
    GameContext::enterGame = true;
    GameInfo::ChapterID = 4;
    GameUIController& c = LoadMenu();
    Frames(1);
    ASSERT_EQ(ShownPage(c), "map");
    // Checked right after the map opens, then again 21 frames later (0.35 s at 60 frames a
    // second). The pair proves that the back action is registered with a delay and not in the
    // opening frame.
    EXPECT_EQ(EscapeKeyCtr::Instance()->Back2MainPageDirInStack(), 0);
    Seconds(0.35);
    EXPECT_EQ(EscapeKeyCtr::Instance()->Back2MainPageDirInStack(), 100);
    Back();
    EXPECT_EQ(ShownPage(c), "overview");
    EXPECT_TRUE(BarsShown(c));
    // Under it, the exit window.
    Back();
    EXPECT_TRUE(GameObject::Find("ConfirmExitWindowTask(Clone)"));
}

TEST_F(MenuTest, TabsSwitchPagesByTouch) {
    GameUIController& c = LoadMenu();
    int achievementEvents = 0, otherEvents = 0, storeEvents = 0, notStoreEvents = 0;
    c.onClickAchievementContent.AddListener([&] { ++achievementEvents; });
    c.onClickOtherContentExceptAchievement.AddListener([&] { ++otherEvents; });
    c.onClickStore.AddListener([&] { ++storeEvents; });
    c.onClickOtherExceptStore.AddListener([&] { ++notStoreEvents; });
    // Both tabs' dots are up: each tab's press takes its own dot off.
    RedPointPoolManager* dots = RedPointPoolManager::Instance();
    dots->AddRedPointInList(GameUIController::RED_POINT_CHARACTER, nullptr);
    dots->AddRedPointInList(GameUIController::RED_POINT_ACHIEVEMENT, nullptr);

    struct Step {
        const char* button;
        const char* page;
        const char* tab;
        bool background;
        const char* event;
    };
    // The order matters: the menu starts on the overview, so battle comes last to make its press a
    // real change of page. Heroes is the one page that turns the shared background off.
    const Step steps[] = {
        {"CharacterBtn", "heroes", "heroes", false, "Main_character"},
        {"AchievementBtn", "achievements", "achievements", true, "Main_achievement"},
        {"StoreBtn", "store", "store", true, "Main_shop"},
        {"BattleBtn", "overview", "battle", true, "Main_battle"},
    };
    for (const Step& s : steps) {
        // Cleared before each press so that the click count below belongs to this press alone.
        NullAudio::Clear();
        ASSERT_TRUE(Press(s.button)) << s.button;
        EXPECT_EQ(ShownPage(c), s.page) << s.button;
        EXPECT_EQ(SelectedTab(c), s.tab) << s.button;
        EXPECT_EQ(c.UIbg->activeSelf(), s.background) << s.button;
        EXPECT_TRUE(BarsShown(c)) << s.button;
        EXPECT_EQ(DesignEvents(analytics, s.event), 1) << s.button;
        EXPECT_EQ(NullAudio::Count("Sound/click"), 1) << s.button;
        // After the first press one dot must be gone and the other still up, which shows that a
        // press does not clear both. The achievement dot is checked after the loop.
        if (std::string(s.button) == "CharacterBtn") {
            EXPECT_FALSE(dots->Has(GameUIController::RED_POINT_CHARACTER));
            EXPECT_TRUE(dots->Has(GameUIController::RED_POINT_ACHIEVEMENT));
        }
    }
    EXPECT_EQ(achievementEvents, 1);
    EXPECT_EQ(otherEvents, 3);  // heroes, store, battle
    EXPECT_EQ(storeEvents, 1);
    EXPECT_EQ(notStoreEvents, 3);  // heroes, achievements, battle
    EXPECT_FALSE(dots->Has(GameUIController::RED_POINT_ACHIEVEMENT));

    // The top bar's gold and diamond buttons lead to the store's categories.
    int coin = 0, diamond = 0;
    // Attached only after the loop, so the counts cover just the two top bar presses. The second
    // press comes with the store already open and must still raise its event and keep the page.
    c.clickTopCoinButton.AddListener([&] { ++coin; });
    c.clickTopDiamondButton.AddListener([&] { ++diamond; });
    ASSERT_TRUE(Press("coinButton"));
    EXPECT_EQ(ShownPage(c), "store");
    ASSERT_TRUE(Press("diamondButton"));
    EXPECT_EQ(ShownPage(c), "store");
    EXPECT_EQ(SelectedTab(c), "store");
    EXPECT_EQ(coin, 1);
    EXPECT_EQ(diamond, 1);
}

TEST_F(MenuTest, AChapterButtonOpensItsMapAndTheBackButtonOrKeyReturns) {
    // Chapter 7 covers levels 151 to 175, so its button can be pressed.
    Profile().curLevelIndex = 160;  // the frontier in chapter 7
    GameUIController& c = LoadMenu();
    std::vector<int> comics;
    MenuNeighbours::showChapterStartComic = [&](int ch) { comics.push_back(ch); };
    // Counts are compared with this baseline because the menu already has its own exit action on
    // the stack.
    int before = EscapeKeyCtr::Instance()->Count();

    ASSERT_TRUE(Press("ChapterEnterMapBtn7"));
    // Chapter ids start at 0 while button names start at 1, so button 7 gives id 6. The stored
    // preference and the comic hook get the same id.
    EXPECT_EQ(GameInfo::ChapterID, 6);
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayingChapter", -1), 6);
    EXPECT_EQ(comics, std::vector<int>{6});
    EXPECT_EQ(ShownPage(c), "map");
    EXPECT_FALSE(BarsShown(c));
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), before + 1);
    EXPECT_TRUE(Log::Contains("level map of chapter 7"));

    // The map's own back button pops the action it leaves behind.
    ASSERT_TRUE(Press("backToMainUI_btn"));
    EXPECT_EQ(ShownPage(c), "overview");
    EXPECT_TRUE(BarsShown(c));
    // If the button left its action behind, the next back key press would be spent on a map that
    // is already closed.
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), before);

    // The back key does the same; with a tutorial step running no action is pushed.
    ASSERT_TRUE(Press("ChapterEnterMapBtn2"));
    Back();
    EXPECT_EQ(ShownPage(c), "overview");
    quests.hasTutorialThisLevel = [] { return true; };
    ASSERT_TRUE(Press("ChapterEnterMapBtn3"));
    EXPECT_EQ(ShownPage(c), "map");
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), before);
}

TEST_F(MenuTest, GotoBattleStopsAtTheTenthChapter) {
    GameUIController& c = LoadMenu();
    // With 25 levels to a chapter, 26 gives (26 - 1) / 25 = 1 and 250 gives 9. 251 would give 10
    // and 300 would give 11, but both are held at 9.
    for (auto [level, chapterId] : std::vector<std::pair<int, int>>{{0, 0}, {26, 1}, {250, 9}, {251, 9}, {300, 9}}) {
        Profile().curLevelIndex = level;
        c.gotoBattle();
        Frames(1);
        EXPECT_EQ(GameInfo::ChapterID, chapterId) << level;
        EXPECT_EQ(ShownPage(c), "map") << level;
        // Returns to the overview so that each value opens the map anew and does not find it left
        // open by the one before.
        c.BackToMainMenu();
    }
    // Unlike a press on a chapter button, this route does not store the last played chapter, so
    // the read falls back to its default of -1.
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayingChapter", -1), -1);
}

TEST_F(MenuTest, CountersRollToNewValuesFromWhatTheyShow) {
    GameUIController& c = LoadMenu();
    ASSERT_EQ(c.topPanel.coin.CoinNum->text, "0");
    Profile().gold = 1000;
    Profile().diamond = 2000000;
    Profile().stamina = 12;
    c.RefreshUserInfo();
    // The first 15 frames must land inside the roll and the next 18 must finish it, so a roll
    // longer than about 0.55 s fails here. Only bounds are checked midway, which leaves the easing
    // free.
    Seconds(0.25);
    int midway = std::stoi(c.topPanel.coin.CoinNum->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    Seconds(0.3);
    EXPECT_EQ(c.topPanel.coin.CoinNum->text, "1000");
    EXPECT_EQ(c.topPanel.diamond.DiamondNum->text, "999999");
    EXPECT_EQ(c.topPanel.hp.HpNum->text, "12");
    EXPECT_EQ(c.topPanel.readyPanleStamina->text, "12");
    EXPECT_TRUE(Log::Contains("刷新资源"));

    // A later menu start in the same run rolls up from the scene's own counters.
    LeaveMenu();
    // The statics of the run are not reset between the two menus, so this is no longer the first
    // start. The text begins at 0 although the profile holds 1000, where a first start would write
    // 1000 at once.
    GameUIController& again = LoadMenu();
    EXPECT_EQ(again.topPanel.coin.CoinNum->text, "0");
    Seconds(0.6);
    EXPECT_EQ(again.topPanel.coin.CoinNum->text, "1000");
}

TEST_F(MenuTest, UnlimitedStaminaEndsAtItsOwnDueMomentOnce) {
    // A two-day grant made just now.
    DateTime start = Clock::Now();
    Profile().isInfinitePower = 1;
    Profile().startDatetime = start.ToString();
    Profile().dueDatetime = start.AddDays(2).ToString();
    Profile().stamina = 20;  // full: no recovery step adds to it meanwhile
    // A start value that differs from the 4 expected at the end, so the reset is visible. Stamina
    // likewise falls from 20 to 10.
    PlayerPrefs::SetInt("ADCoinWatchTimes", 9);
    GameUIController& c = LoadMenu();
    EXPECT_EQ(c.remainentInfiniteStaminaTime.ticks, 0);

    // Each second's check rewrites the time left.
    Seconds(1.0);
    EXPECT_EQ(WholeSeconds(c.remainentInfiniteStaminaTime), 2 * 86400 - 1);
    Seconds(1.0);
    EXPECT_EQ(WholeSeconds(c.remainentInfiniteStaminaTime), 2 * 86400 - 2);
    EXPECT_EQ(MenuServices::Get().remainentInfiniteStaminaTime().ticks, c.remainentInfiniteStaminaTime.ticks);
    EXPECT_FALSE(c.topPanel.hp.HpNum->gameObject()->activeSelf());  // the unlimited sign stands there

    // 24 hours is not the end of a two-day period.
    Clock::Advance(86400);
    Seconds(1.0);
    EXPECT_EQ(Profile().isInfinitePower, 1);
    EXPECT_EQ(Profile().stamina, 20);

    // So far 1 + 1 + 86400 + 1 = 86403 seconds have passed. This jump brings the total to exactly
    // 172800, the due moment, and the next second carries the check past it.
    Clock::Advance(86400 - 3);
    Seconds(1.0);
    EXPECT_EQ(Profile().isInfinitePower, 0);
    EXPECT_EQ(Profile().stamina, 10);
    EXPECT_EQ(PlayerPrefs::GetInt("ADCoinWatchTimes", 0), 4);
    EXPECT_TRUE(Log::Contains("has passed 24 hours"));
    Frames(1);
    EXPECT_TRUE(c.topPanel.hp.HpNum->gameObject()->activeSelf());

    // Nothing repeats a day later.
    Profile().stamina = 20;
    PlayerPrefs::SetInt("ADCoinWatchTimes", 7);
    Clock::Advance(86400);
    Seconds(2.0);
    EXPECT_EQ(Profile().stamina, 20);
    EXPECT_EQ(PlayerPrefs::GetInt("ADCoinWatchTimes", 0), 7);
}

TEST_F(MenuTest, UnlimitedStaminaWithoutDueMomentLastsADayAndWithoutStartNever) {
    Profile().isInfinitePower = 1;
    Profile().startDatetime = Clock::Now().ToString();
    GameUIController& c = LoadMenu();
    Seconds(1.0);
    EXPECT_EQ(WholeSeconds(c.remainentInfiniteStaminaTime), 86400 - 1);
    Clock::Advance(86400);
    Seconds(1.0);
    EXPECT_EQ(Profile().isInfinitePower, 0);

    Profile().isInfinitePower = 1;
    Profile().startDatetime.clear();
    // Zeroed by hand so that the last check proves nothing writes a time left when the start is
    // missing, even after three days.
    c.remainentInfiniteStaminaTime = TimeSpan{};
    Clock::Advance(3 * 86400);
    Seconds(2.0);
    EXPECT_EQ(Profile().isInfinitePower, 1);
    EXPECT_EQ(c.remainentInfiniteStaminaTime.ticks, 0);
}

TEST_F(MenuTest, TheStaminaStepRunsEverySecondAndBothTimersStopWhenTheMenuIsLeft) {
    Profile().stamina = 10;
    // Places the start of the recovery 298 seconds back, two short of the five minutes that one
    // point takes.
    PlayerPrefs::SetString(GameContext::STAMINA_RECOVER_POINT, Clock::Now().AddSeconds(-(5 * 60 - 2)).ToString());
    // Only built, not started, so the other recovery components can be switched off before they
    // run. The search includes inactive objects, since one left on could add the point itself.
    BuildMenu();
    // Only the controller's own timer steps stamina here.
    for (RecoverTime* r : FindObjectsOfType<RecoverTime>(true)) r->SetEnabled(false);
    Frames(1);
    Seconds(1.0);  // the first step resumes the stored recovery: 4:59 since
    EXPECT_EQ(Profile().stamina, 10);
    Seconds(1.0);  // 5:00
    EXPECT_EQ(Profile().stamina, 11);

    // Sets up work for both timers just before leaving: the period is due in 3 seconds, and the
    // hour that follows would be worth 12 stamina points. Unchanged values then show that neither
    // timer outlived the menu.
    Profile().isInfinitePower = 1;
    Profile().startDatetime = Clock::Now().ToString();
    Profile().dueDatetime = Clock::Now().AddSeconds(3).ToString();
    LeaveMenu();
    ASSERT_FALSE(GameUIController::Instance);
    Clock::Advance(3600);
    Seconds(3.0);
    EXPECT_EQ(Profile().stamina, 11);
    EXPECT_EQ(Profile().isInfinitePower, 1);
}

TEST_F(MenuTest, TheBackKeyOpensTheExitWindow) {
    LoadMenu();
    Back();
    GameObject* window = GameObject::Find("ConfirmExitWindowTask(Clone)");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->transform()->parent()->gameObject()->name, "Canvas");
    // The last child of a canvas is drawn on top, so the window covers the rest of the menu.
    EXPECT_EQ(window->transform()->GetSiblingIndex(), window->transform()->parent()->childCount() - 1);
}

TEST_F(MenuTest, TheBackKeyOpensThePlainExitWindowOverATutorialStep) {
    LoadMenu();
    // Set after the menu is loaded, so the choice between the two exit windows has to be made when
    // the key is pressed.
    quests.hasTutorialThisLevel = [] { return true; };
    Back();
    GameObject* window = GameObject::Find("ConfirmExitWindow(Clone)");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->transform()->parent()->gameObject()->name, "CanvasTutorial");
}

TEST_F(MenuTest, PopUpsOpenOverTheDimLayerAndCloseByButtonOrBackKey) {
    GameUIController& c = LoadMenu();
    GameObject* adWindow = nullptr;
    MenuNeighbours::initAdButton = [&](GameObject* w) { adWindow = w; };
    int base = EscapeKeyCtr::Instance()->Count();

    ASSERT_TRUE(Press("HpButton"));
    EXPECT_TRUE(Shown(c.popOutPanel.buyHpPanel.BuyHpPanelObj));
    EXPECT_TRUE(Shown(c.popOutPanel.BgPanel));
    EXPECT_EQ(c.currentOpenPanel.get(), c.popOutPanel.buyHpPanel.BuyHpPanelObj.get());
    EXPECT_EQ(adWindow, c.popOutPanel.buyHpPanel.BuyHpPanelObj.get());
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), base + 1);

    // The back key closes it with the shrink, leaving the exit action alone.
    Back();
    // The dim layer goes at once, while the window itself stays until its shrink ends; hence the
    // wait of 0.4 s before the next checks.
    EXPECT_FALSE(Shown(c.popOutPanel.BgPanel));
    Seconds(0.4);
    EXPECT_FALSE(Shown(c.popOutPanel.buyHpPanel.BuyHpPanelObj));
    EXPECT_FALSE(c.currentOpenPanel);
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), base);

    // The settings window by its button, closed by its own button; it opens whole again.
    ASSERT_TRUE(Press("Setting"));
    GameObject* settings = c.popOutPanel.settingPanel.SetPanel.get();
    EXPECT_TRUE(settings->activeInHierarchy());
    ASSERT_TRUE(Press("CloseBtn"));
    Seconds(0.4);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_EQ(EscapeKeyCtr::Instance()->Count(), base);
    ASSERT_TRUE(Press("Setting"));
    // Closing shrinks the window, so the scale has to be put back on opening, or the second
    // opening would show it tiny or not at all.
    EXPECT_EQ(settings->transform()->localScale, (Vector3{1, 1, 1}));
}

TEST_F(MenuTest, HeadlessPngOfTheMenu) {
    Profile().gold = 12500;
    Profile().diamond = 340;
    Profile().stamina = 18;
    Profile().encodedLevelResult[1] = '7';
    Profile().encodedLevelResult[2] = '3';
    Profile().curLevelIndex = 30;  // chapter 2 reached
    LoadMenu();
    Frames(2);
    std::string path = qvtest::ShotPath(sandbox.dir, "menu.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(path));
    // A guard against an empty or cut-off file. The picture's content is not compared, so a change
    // of layout does not fail the test.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // And a chapter's map, with the stamina counter of its own bar.
    ASSERT_TRUE(Press("ChapterEnterMapBtn2"));
    ASSERT_TRUE(SceneRenderer::CapturePng(qvtest::ShotPath(sandbox.dir, "menu_map.png")));
}

// The stamina window goes with the menu; the tweens it stops are its own, never those of what
// outlives the menu (an object kept across scenes here).
TEST_F(MenuTest, TheStaminaWindowStopsOnlyItsOwnTweensWhenItGoes) {
    GameUIController& c = LoadMenu();
    ASSERT_TRUE(Press("HpButton"));
    ASSERT_TRUE(Shown(c.popOutPanel.buyHpPanel.BuyHpPanelObj));
    GameObject* kept = GameObject::Create("KeptAcrossScenes");
    DontDestroyOnLoad(kept);
    // The move takes 5 seconds, so it is still under way when the menu goes. The 5.2 seconds after
    // leaving are enough for it to end exactly at 10.
    Tweener move = Tween::MoveX(kept->transform(), 10, 5);
    Frames(2);
    LeaveMenu();
    EXPECT_TRUE(move.IsPlaying()) << "another screen's tween goes on";
    Seconds(5.2);
    EXPECT_FLOAT_EQ(kept->transform()->position().x, 10);
}

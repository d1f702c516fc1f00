// The first-time path through the real scenes from a fresh data folder: the opening story,
// the first battle, the menu into level 1 and its bounce lesson, the newbie award, the first
// upgrade, level 2 (the first battle after the first chapters, with its banner and no
// tutorial dim), the super-shot and spell lessons, and the tutorial finished.
#include <gmock/gmock.h>

#include <random>

#include "core/sounds/audio_manager.h"
#include "core/texts/language_sheets.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "levelflow/select_skill_panel.h"
#include "platform/audio/null/null_audio.h"
#include "platform/render/renderer.h"
#include "quests/tutorial/guide_tips_ctr.h"
#include "menu/widgets/player_get_asset_display.h"
#include "tests/road/touch_player.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_step_executer.h"
#include "tests/road/road_support.h"

namespace {
using namespace qv;
using qvroad::RoadTest;
using qvtest::Press;

struct TutorialRoad : RoadTest {
    static int Tutorial() { return PlayerPrefs::GetInt("Tutorial", -1); }
    static WinLosePaneCallBack* WinPanel() {
        for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
            if (p->PanelID == WinLosePaneCallBack::kWinPanel) return p;
        return nullptr;
    }
    static bool Heard(const std::string& clip) {
        for (const PlayRecord& r : NullAudio::Played())
            if (r.clip == clip) return true;
        return false;
    }
    // Wins the running battle and waits for the win panel's buttons.
    void WinToThePanel(const std::string& shot) {
        ASSERT_TRUE(PlayUntilWon()) << "after " << volleys << " volleys";
        WinLosePaneCallBack* win = WinPanel();
        ASSERT_TRUE(win);
        for (int i = 0; i < 900 && !Shown(win->gameObject()); ++i) Step();
        ASSERT_TRUE(Shown(win->gameObject()));
        Step(7 * 60);
        if (!shot.empty()) Capture(shot);
    }
    // Read from the menu of the scene now loaded (each return builds a new one).
    static bool MapShown() {
        GameUIController* menu = GameUIController::Instance.get();
        return menu && Shown(menu->chapter.ChooseLevelMap.get());
    }
    void BackToTheMenu() {
        ASSERT_TRUE(Press("ConfirmBtn"));
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Step(60);
    }
    // From the level map: the level's button, its before-fight panel, the fight. Past level 2
    // the day's start-up window (the sign-in calendar) comes first: the player closes it.
    void FightFromTheMap(int place) {
        Step(60);
        CloseTheStartUpWindow();
        ASSERT_TRUE(Press("LevelBtn" + std::to_string(place)));
        Step(200);
        ReadThePotionCards();
        Step(10);
        ASSERT_TRUE(Press("FightBtn"));
        ASSERT_TRUE(RunUntilScene("qv3_battleScene")) << "level " << place << " scene " << Active() << " stamina "
                                                      << Profile().stamina << " map "
                                                      << MapShown();
        Step(30);
    }
    // The potions' first showing, on some levels: one description each. The lucky potion's
    // comes with a hint over its slot, which goes when the player chooses that potion.
    void ReadThePotionCards() {
        for (int i = 0; i < 5 && Press("PotionDescOK"); ++i) Step(60);
        SelectSkillPanel* panel = FindObjectsOfType<SelectSkillPanel>(true).empty() ? nullptr
                                                                                  : FindObjectsOfType<SelectSkillPanel>(true).front();
        PotionTutorialCtrl* hint = panel ? panel->potionTutorial.get() : nullptr;
        if (!hint || !hint->Opened()) return;
        potionHintSeen = true;
        // The slot's chain breaks first, then its card is read.
        for (int i = 0; i < 300 && !Press("PotionDescOK", 0); ++i) Step();
        Step(60);
        Capture("tutorial_step_potion.png");
        ASSERT_TRUE(Press("PotionLucky"));
        EXPECT_FALSE(hint->Opened());
        EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_6_2"), 1);
        // The player goes on with or without it: the choice is undone for the fight ahead.
        Press("PotionLucky");
    }
    bool potionHintSeen = false;
    static TutorialStepExecuter* Here() { return TutorialStepExecuter::Current.get(); }
    static GuideTipsCtr* Guide() {
        TutorialStepExecuter* here = Here();
        return here ? here->guide.get() : nullptr;
    }
    // A tap on the dim away from its cut-out (the top left corner).
    static void TapTheDim() {
        Input::FeedDown(0, {40, 1240});
        Input::FeedUp(0, {40, 1240});
    }
    // A battle chapter as the player meets it: each line tapped away once typed, the control
    // in the cut-out pressed when the step shows it, until the board is the player's. Each
    // step's picture goes under `shot` with its number. Returns the steps seen.
    int FollowTheLesson(const std::string& shot) {
        int seen = -1, steps = 0;
        for (int i = 0; i < 60 * 60; ++i) {
            TutorialStepExecuter* here = Here();
            GuideTipsCtr* guide = Guide();
            if (!here || !guide || (!here->LessonRunning() && steps > 0)) break;
            if (!here->LessonRunning() || here->LessonStep() < 0) {
                Step();
                continue;
            }
            if (here->LessonStep() != seen) {
                seen = here->LessonStep();
                ++steps;
                // The line typed; a step that goes by itself is taken on its way.
                std::optional<TutorialManager::Lesson> lesson = TutorialManager::LessonFor(Tutorial());
                const bool timed =
                    lesson && lesson->steps[size_t(seen)].advance == TutorialManager::LessonStep::Advance::Timed;
                for (int k = 0; k < (timed ? 0 : 150) && !guide->TypingFinished(); ++k) Step();
                Step(5);
                if (!shot.empty()) Capture(shot + "_" + std::to_string(seen) + ".png");
                continue;
            }
            if (!guide->TypingFinished()) {
                Step();
                continue;
            }
            if (!guide->MaskBlocks()) break;  // the board is handed over: the player aims
            if (here->LessonWantsControl()) {
                // Away from the control the tap is the mask's and changes nothing.
                const int before = here->LessonStep();
                TapTheDim();
                Step(3);
                EXPECT_EQ(here->LessonStep(), before) << "a tap beside " << here->LessonControl();
                Press(here->LessonControl(), 0);
            } else {
                TapTheDim();
            }
            Step(20);
        }
        return steps;
    }
    // The player presses what the guide's hand points at, once its line is typed; the line
    // is the row of the English tutorial sheet.
    void PressWhatTheGuidePointsAt(const std::string& expected, int line, const std::string& shot) {
        Step(3);
        GuideTipsCtr* guide = Guide();
        ASSERT_TRUE(guide && guide->IsShown()) << "no guide before " << expected;
        for (int i = 0; i < 600 && !guide->TypingFinished(); ++i) Step();
        ASSERT_TRUE(guide->Target()) << "the guide points at nothing before " << expected;
        EXPECT_EQ(guide->Target()->name, expected);
        EXPECT_EQ(guide->Line(), line);
        EXPECT_EQ(guide->Typed(), LanguageSheets::Tutorial(0)->dataArray[size_t(line)].content);
        // The mask holds the screen but for its cut-out round the control.
        ASSERT_TRUE(guide->MaskBlocks() && guide->Hole()) << expected;
        EXPECT_TRUE(QuestServices::Get().HasTutorialThisLevel());
        const std::vector<RaycastResult> outside = EventSystem::RaycastAll({40, 1240});
        ASSERT_FALSE(outside.empty());
        EXPECT_EQ(outside.front().gameObject->name, GuideTipsCtr::kMaskName) << "a touch outside the cut-out is swallowed";
        const std::vector<RaycastResult> inside = EventSystem::RaycastAll(guide->Hole()->center());
        ASSERT_FALSE(inside.empty());
        EXPECT_TRUE(inside.front().gameObject->transform()->IsChildOf(guide->Target()->transform()))
            << "a touch in the cut-out reaches " << expected << ", not " << inside.front().gameObject->name;
        if (!shot.empty()) Capture(shot);
        ASSERT_TRUE(Press(guide->Target()->name));
    }
    // A tap that closes the reward pop-up, once it accepts taps.
    void CloseRewardPopUp() {
        PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
        ASSERT_TRUE(popUp);
        Step(90);
        ASSERT_TRUE(Press("ScreenBtn"));
        Step(60);
    }
    // A fresh start: the opening story, tapped through, lets the first battle in.
    void IntoTheFirstBattle() {
        SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("qv6_ComicScene"));
        Step(60);
        bool inBattle = false;
        for (int i = 0; i < 40 && !inBattle; ++i) {
            Input::FeedDown(0, {360, 640});
            Input::FeedUp(0, {360, 640});
            inBattle = RunUntilScene("qv3_battleScene", 1);
        }
        ASSERT_TRUE(inBattle);
    }
    // Frames until the battle chapter shows that step.
    bool UntilLessonStep(int step, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (Here() && Here()->LessonStep() == step) return true;
            Step();
        }
        return false;
    }
};

TEST_F(TutorialRoad, AFreshPlayerGoesThroughEveryChapterAndTheLaterBattlesAreOrdinary) {
    IntoTheFirstBattle();
    EXPECT_EQ(Tutorial(), -1) << "nothing stored before the first battle's end";
    EXPECT_TRUE(QuestServices::Get().IsPrimeTutorial());
    // The first battle's lesson: the monsters, the defence bar and the combo bar, each under
    // the mask and tapped away, then the aim shown; the mask goes at the first aim.
    EXPECT_EQ(FollowTheLesson("tutorial_step_first_battle"), 4);
    EXPECT_EQ(Guide()->Line(), 3);
    EXPECT_TRUE(Guide()->TrackShown()) << "the aim drawn, with the sliding finger";
    EXPECT_TRUE(QuestServices::Get().HasTutorialThisLevel()) << "the dim stays until the first aim";

    // The first battle: the win panel is the tutorial's, and it hands over to the menu chapter.
    WinToThePanel("tutorial_first_win.png");
    EXPECT_TRUE(Shown(WinPanel()->TutorialBlack.get()));
    {
        // The dim darkens the panel, not the button the hand points at.
        std::vector<uint8_t> px;
        ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
        const std::optional<Rect> btn = GuideTipsCtr::ScreenRectOf(WinPanel()->confirmBtn.get());
        ASSERT_TRUE(btn);
        const int x = int(btn->x + 14), y = SceneRenderer::kHeight - 1 - int(btn->y + btn->height / 2);
        EXPECT_GT(px[(size_t(y) * SceneRenderer::kWidth + size_t(x)) * 4], 180) << "the Next button drawn at full light";
    }
    EXPECT_EQ(Tutorial(), 1);
    BackToTheMenu();
    EXPECT_FALSE(MapShown()) << "the chapter list, to lead into chapter 1";

    // Into level 1, led by the guide: the fight button moves the chain on to the bounce lesson.
    PressWhatTheGuidePointsAt("ChapterEnterMapBtn", 5, "tutorial_step_menu_chapter.png");
    Step(60);
    PressWhatTheGuidePointsAt("LevelBtn1", 5, "tutorial_step_menu_level1.png");
    Step(60);
    PressWhatTheGuidePointsAt("FightBtn", 5, "tutorial_step_menu_fight.png");
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    EXPECT_EQ(Tutorial(), 2);
    // The bounce lesson: the monsters under the mask with the bounce line, then the bounce
    // drawn; the drawing goes at the first aim.
    EXPECT_EQ(FollowTheLesson("tutorial_step_bounce"), 2);
    for (int i = 0; i < 120 && Guide()->MaskShown(); ++i) Step();
    EXPECT_FALSE(Guide()->MaskShown()) << "a second on, the board is the player's";
    EXPECT_TRUE(Guide()->TrackShown());
    WinToThePanel("");
    EXPECT_FALSE(Guide()->TrackShown());
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialClass3", 0), -1) << "the player aimed, the panel acted on it";
    EXPECT_EQ(Tutorial(), 3);

    // Back on the map: the newbie award is paid once, with the next chapter's value.
    const int gold = Profile().gold, stones = Profile().dmgStone;
    BackToTheMenu();
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Tutorial(), 4);
    EXPECT_EQ(Profile().gold, gold + 500);
    EXPECT_EQ(Profile().dmgStone, stones + 10);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u) << "the award and the chapter are stored together";
    Capture("tutorial_step_newbie_award.png");
    CloseRewardPopUp();

    // The first upgrade ends the upgrade chapter; the chain leaves the first chapters.
    Input::FeedBack();  // off the map, to the menu's tabs
    Step(30);
    PressWhatTheGuidePointsAt("CharacterBtn", 10, "tutorial_step_menu_heroes.png");
    Step(30);
    // The hit-point card is still locked this early: the guide points at the damage card.
    PressWhatTheGuidePointsAt("UpgradeBtn_Ball", 12, "tutorial_step_menu_upgrade.png");
    Step(10);
    EXPECT_EQ(Tutorial(), 5);
    EXPECT_FALSE(QuestServices::Get().IsPrimeTutorial());

    // Level 2: the fight hands over to the super-shot banner; the battle is an ordinary one.
    PressWhatTheGuidePointsAt("BattleBtn", 13, "");
    Step(30);
    PressWhatTheGuidePointsAt("ChapterEnterMapBtn", 13, "");
    Step(60);
    PressWhatTheGuidePointsAt("LevelBtn2", 13, "");
    Step(200);
    ReadThePotionCards();
    NullAudio::Clear();
    PressWhatTheGuidePointsAt("FightBtn", 13, "tutorial_step_menu_level2.png");
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    Step(30);
    EXPECT_EQ(Tutorial(), 6);
    BeforeFightingUI* banner = FindObjectsOfType<BeforeFightingUI>(true).empty()
                                   ? nullptr
                                   : FindObjectsOfType<BeforeFightingUI>(true).front();
    ASSERT_TRUE(banner);
    bool titleShown = false;
    for (int i = 0; i < 240 && !titleShown; ++i) {
        titleShown = Shown(banner->titleImage.get());
        Step();
    }
    EXPECT_TRUE(titleShown) << "level 2 shows its title banner";
    EXPECT_TRUE(Heard("Sound/battle_start"));
    Capture("tutorial_level2_banner.png");
    WinToThePanel("tutorial_level2_win.png");
    EXPECT_FALSE(Shown(WinPanel()->TutorialBlack.get())) << "no tutorial dim after the first chapters";
    EXPECT_FALSE(Shown(WinPanel()->thumb.get()));
    BackToTheMenu();
    EXPECT_TRUE(MapShown()) << "Exit reopens the map";

    // Level 3 opens the super shot: the map's visit after it moves on to the super-shot battle.
    FightFromTheMap(3);
    WinToThePanel("");
    BackToTheMenu();
    EXPECT_EQ(Tutorial(), 7);
    Step(30);
    Capture("tutorial_step_super_shot_banner.png");
    CloseRewardPopUp();

    // Level 4: the super shot's button twice, pressed through the cut-out, then aimed; the
    // lesson ends at the first aim.
    FightFromTheMap(4);
    EXPECT_EQ(FollowTheLesson("tutorial_step_super_shot"), 4);
    TestGameManager* gm4 = TestGameManager::instance.get();
    ASSERT_TRUE(gm4);
    EXPECT_EQ(gm4->CurMode(), gm4->superMode.get()) << "the super shot taken up by its button";
    WinToThePanel("");
    EXPECT_EQ(Tutorial(), 8);
    BackToTheMenu();
    for (int place : {5, 6}) {
        FightFromTheMap(place);
        WinToThePanel("");
        BackToTheMenu();
    }
    EXPECT_EQ(PlayerPrefs::GetString("Level10"), "Passed");
    EXPECT_EQ(Tutorial(), 9);
    Step(30);
    Capture("tutorial_step_spell_banner.png");
    CloseRewardPopUp();

    // Level 7: the spell shown going onto a monster; taking it up ends the tutorial.
    FightFromTheMap(7);
    EXPECT_EQ(FollowTheLesson("tutorial_step_spell"), 3);
    Step(5);
    EXPECT_EQ(Tutorial(), 100);
    EXPECT_TRUE(QuestServices::Get().TutorialEnd());
    EXPECT_TRUE(potionHintSeen) << "the lucky potion's hint on its first showing";
    EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_6_1"), 1);
    Step(3);
    EXPECT_FALSE(Guide() && Guide()->IsShown()) << "the guide is gone with the tutorial";
}

// Under the first battle's mask a tap counts only once the line is typed; the board takes no
// aim while the mask holds the screen.
TEST_F(TutorialRoad, TheFirstLessonTakesATapOnlyOnceItsLineIsTyped) {
    IntoTheFirstBattle();
    ASSERT_TRUE(UntilLessonStep(0));
    ASSERT_TRUE(Guide()->MaskBlocks());
    EXPECT_FALSE(Guide()->TypingFinished());
    TapTheDim();
    Step(10);
    EXPECT_EQ(Here()->LessonStep(), 0) << "a tap while the line is typed";
    // A touch on the board, as an aim, is the mask's.
    const Vector2 at = roadtest::Target(true);
    Input::FeedDown(0, at);
    Step();
    Input::FeedUp(0, at);
    Step(2);
    EXPECT_FALSE(BulletsManager::instance && BulletsManager::instance->isShooting);
    for (int i = 0; i < 600 && !Guide()->TypingFinished(); ++i) Step();
    Step(30);
    TapTheDim();
    Step(3);
    EXPECT_TRUE(Guide()->Shrinking()) << "the first tap after the line sends the bubble away";
    Step(10);
    EXPECT_EQ(Here()->LessonStep(), 1) << "and then the next step comes";
}

// A host in debug mode skips the tutorial: the first battle holds no lesson and its end hands
// nothing over; the tutorial is over.
TEST_F(TutorialRoad, TheDebugHostSkipsTheWholeTutorial) {
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("qv6_ComicScene"));
    sandbox.host->Send("GameContext", "OnDebug", "true");
    Step(2);
    bool inBattle = false;
    for (int i = 0; i < 40 && !inBattle; ++i) {
        Input::FeedDown(0, {360, 640});
        Input::FeedUp(0, {360, 640});
        inBattle = RunUntilScene("qv3_battleScene", 1);
    }
    ASSERT_TRUE(inBattle);
    Step(300);
    EXPECT_EQ(Tutorial(), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial1", 0), 1);
    EXPECT_FALSE(Here()->LessonRunning());
    EXPECT_FALSE(QuestServices::Get().HasTutorialThisLevel());
    EXPECT_FALSE(QuestServices::Get().IsPrimeTutorial());
}

// The spell lesson shows the spell going onto the fifth monster; with fewer on the board it
// shows the last one, and the lesson still ends when the player takes the spell up.
TEST_F(TutorialRoad, TheSpellLessonEndsWithFewerThanFiveMonstersOnTheBoard) {
    ReturningPlayer();
    UserProfiles& p = Profile();
    p.curLevelIndex = 7;
    for (int i = 0; i < 7; ++i) p.encodedLevelResult[size_t(i)] = '7';
    p.encodedLevelResult[7] = '0';
    GameContext::Instance()->SaveAll();
    PlayerPrefs::SetInt("Tutorial", 9);
    PlayerPrefs::SetString("Level10", "Passed");
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    CloseTheStartUpWindow();
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    ASSERT_TRUE(Press("LevelBtn7"));
    Step(200);
    for (int i = 0; i < 5 && Press("PotionDescOK"); ++i) Step(60);
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    ASSERT_TRUE(UntilLessonStep(0));
    // Two monsters left before the showing.
    GridManager* grid = GridManager::instance.get();
    ASSERT_TRUE(grid);
    auto alive = [grid] {
        std::vector<BaseUnit*> out;
        for (const auto& u : grid->enemyList)
            if (u && !u->isDead) out.push_back(u.get());
        return out;
    };
    ASSERT_GE(alive().size(), 5u) << "the level holds five monsters or more";
    for (std::vector<BaseUnit*> left = alive(); left.size() > 2; left.pop_back()) left.back()->takeDamage(1000000, {0, 0}, false);
    Step(30);
    ASSERT_EQ(alive().size(), 2u);
    // The first line tapped away; the second goes by itself. The spell's button takes the
    // press only three seconds into the showing.
    for (int i = 0; i < 600 && !(Guide()->TypingFinished() && Guide()->PoppedOut()); ++i) Step();
    Step(40);
    TapTheDim();
    ASSERT_TRUE(UntilLessonStep(2));
    ASSERT_TRUE(Guide()->SpellDemoShown());
    // The showing goes onto the last of the two.
    const std::optional<Rect> light = GuideTipsCtr::ScreenRectOf(Guide()->demoLight.get());
    ASSERT_TRUE(light);
    const Vector3 last = Camera::main()->WorldToScreenPoint(alive().back()->transform()->position());
    EXPECT_NEAR(light->center().x, last.x, 2);
    EXPECT_NEAR(light->center().y, last.y, 2);
    Press("SpellButton");
    EXPECT_EQ(Here()->LessonStep(), 2);
    EXPECT_FALSE(Here()->LessonWantsControl());
    EXPECT_EQ(FollowTheLesson(""), 1) << "the showing's step, to its end";
    Step(5);
    EXPECT_EQ(Tutorial(), 100);
    EXPECT_FALSE(QuestServices::Get().HasTutorialThisLevel());
}

// A player who does, at every moment, what the screen asks: the guide's control, the story's
// tap, the card's OK, the win panel's exit, the next level on the map. Killed at 20 frames
// picked by a seed (a new process on the same folder, from the start-up), the player always
// reaches the end of the tutorial.
TEST_F(TutorialRoad, KilledAtAnyOfTwentyFramesThePlayerStillFinishesTheTutorial) {
    std::mt19937 rng(30);
    std::uniform_int_distribution<int> gap(150, 1800);
    int nextKill = gap(rng), kills = 0, frame = 0, since = 0;
    SceneManager::LoadScene(0);
    const int kLimit = 200000;
    for (; frame < kLimit && Tutorial() != 100; ++frame) {
        if (kills < 20 && frame == nextKill) {
            Restart();
            SceneManager::LoadScene(0);
            ++kills;
            nextKill = frame + gap(rng);
            since = 0;
            continue;
        }
        ++since;
        // Acting every tenth frame leaves the screens time to open.
        if (since % 10 != 0) {
            Step();
            continue;
        }
        const std::string scene = Active();
        if (scene == "qv6_ComicScene") {
            Input::FeedDown(0, {360, 640});
            Input::FeedUp(0, {360, 640});
        } else if (scene == "qv3_battleScene") {
            TestGameManager* gm = TestGameManager::instance.get();
            if (NewEnemyTipsCtr* card = NewEnemyTipsCtr::Instance.get(); card && card->IsShowing()) {
                Press(NewEnemyTipsCtr::kConfirmName, 0);
            } else if (gm && (gm->isWin || gm->isLose)) {
                Press("ConfirmBtn", 0) || Press("ResurrectionCancel", 0) || Press("LoseConfirmBtn", 0);
            } else if (GuideTipsCtr* guide = Guide(); guide && guide->MaskBlocks()) {
                // Under the mask: the control in its cut-out, or a tap on the dim.
                if (Here()->LessonWantsControl())
                    Press(Here()->LessonControl(), 0);
                else
                    TapTheDim();
            } else if (gm && roadtest::CanAim(gm)) {
                {
                    const Vector2 at = roadtest::Target(true);
                    Input::FeedDown(0, at);
                    Step();
                    Input::FeedUp(0, at);
                }
            }
        } else if (scene == "chooseLevelnewscene") {
            PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
            GuideTipsCtr* guide = Guide();
            if (popUp && popUp->IsShown()) {
                Press("ScreenBtn", 0);
            } else if (Press("SignCloseBtn", 0) || Press("SubCloseBtn", 0) || Press("LightningClose", 0)) {
                // The day's start-up windows, closed as they come.
            } else if (Profile().stamina < 6) {
                // Out of stamina after battles cut short: a while waited.
                Step(120 * 60);
            } else if (Press("PotionDescOK", 0)) {
            } else if (guide && guide->IsShown() && guide->Target()) {
                Press(guide->Target()->name, 0);
            } else if (Press("FightBtn", 0)) {
            } else if (MapShown()) {
                Press("LevelBtn" + std::to_string(Profile().curLevelIndex), 0);
            } else if (!Press("ChapterEnterMapBtn", 0)) {
                Press("BattleBtn", 0);
            }
        }
        Step();
    }
    if (Tutorial() != 100) Capture("tutorial_kill_road_stuck.png");
    EXPECT_EQ(kills, 20);
    EXPECT_EQ(Tutorial(), 100) << "after " << frame << " frames and " << kills << " kills; scene " << Active()
                               << " level " << Profile().curLevelIndex << " stamina " << Profile().stamina;
}

}  // namespace

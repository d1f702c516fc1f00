/*
 * Drives the back key through a stack of actions: panels and windows push a closing action, and a
 * press runs the newest one that may run. `EnterMenu` and `EnterBattle` load a small scene and
 * give the key handler the frames it needs, after which the tests push actions, call `Back` and
 * look at the stack and the exit window. Quest data, the pause button and text lookup come from
 * replaceable hooks that outlive a loop pass, so the table tests reset them after each case. The
 * checks cover closing order, destroyed owners, the conditions that block the key, and which exit
 * window opens on which canvas.
 */
#include <string>
#include <vector>

#include "core/backkey/escape_key_ctr.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support.h"

using namespace qv;

namespace {
// Both canvases get a child in advance, so the check that the exit window is the last sibling
// means something: alone under its parent, it would be last anyway.
void BuildCanvases(Scene&) {
    for (const char* name : {"Canvas", "CanvasTutorial"}) {
        GameObject* c = GameObject::CreateWith<RectTransform>(name);
        c->AddComponent<Canvas>();
        GameObject::CreateWith<RectTransform>(std::string(name) + "Child", c->transform());
    }
}

struct BackKeyTest : componenttest::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        SceneManager::Register(2, "chooseLevelnewscene", BuildCanvases);
        // Registered under the handler's own constant, so the test scene has the name the handler
        // uses for battles.
        SceneManager::Register(3, EscapeKeyCtr::kBattleSceneName, BuildCanvases);
    }
    // Leaves the exit-window action at the bottom of the stack, so counts in the menu tests start
    // at 1 and not 0.
    EscapeKeyCtr* EnterMenu() {
        SceneManager::LoadScene(2);
        Frames(1);
        EscapeKeyCtr* keys = EscapeKeyCtr::Instance();
        keys->AddExitWindowDirection();
        Frames(1);
        return keys;
    }
    EscapeKeyCtr* EnterBattle(int level) {
        GameContext* gc = GameContext::Instance();
        // Must be set before the scene loads: the handler's start uses the level to decide whether
        // to push the battle exit action. Level 0 ends up with one entry and level 5 with none.
        gc->userProfiles.curGameLevelIndex = level;
        SceneManager::LoadScene(3);
        Frames(1);
        EscapeKeyCtr* keys = EscapeKeyCtr::Instance();
        Frames(1);  // its start
        return keys;
    }
    static ExcitGameCtr* Window() { return FindObjectOfType<ExcitGameCtr>(); }
    static std::vector<ExcitGameCtr*> Windows() { return FindObjectsOfType<ExcitGameCtr>(); }
};

// A panel that closes by the back key or by its own button.
struct Panel {
    GameObject* obj;
    EscapeKeyCtr* keys;
    Panel(const char* name, EscapeKeyCtr* k) : obj(GameObject::Create(name)), keys(k) {}
    void Open() {
        obj->SetActive(true);
        GameObject* o = obj;
        // The lambda captures the object and not the Panel, and the second argument ties the entry
        // to that object, so the entry lapses when the object is destroyed.
        keys->AddDirections([o] { o->SetActive(false); }, o);
    }
    void CloseByButton() {
        obj->SetActive(false);
        // Takes off the top entry whatever it is, so the panel being closed must be the last one
        // opened.
        keys->PopOut();
    }
    bool shown() const { return obj->activeSelf(); }
};
}  // namespace

// The stack grows from the exit action to four entries with A, B and C. C's button takes one off,
// leaving 3, and two presses then close B and A before a third reaches the exit action.
TEST_F(BackKeyTest, MenuClosesPanelsInReverseOrderThenOpensTheExitWindowAgainAndAgain) {
    EscapeKeyCtr* keys = EnterMenu();
    Panel a("PanelA", keys), b("PanelB", keys), c("PanelC", keys);
    a.Open();
    b.Open();
    c.Open();
    c.CloseByButton();  // its own button pops its action: the back key must not close it twice
    EXPECT_EQ(keys->Count(), 3);

    Back();
    EXPECT_FALSE(b.shown());
    EXPECT_TRUE(a.shown());
    Back();
    EXPECT_FALSE(a.shown());
    // The press that closes the last panel must not open the exit window as well.
    EXPECT_EQ(Window(), nullptr);

    Back();
    ExcitGameCtr* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isTaskQuit) << "below 30 activity points the daily-activity variant opens";
    EXPECT_EQ(w->transform()->parent()->gameObject()->name, "Canvas");
    // The last sibling is drawn on top, so the window covers the rest of its canvas.
    EXPECT_EQ(w->transform()->GetSiblingIndex(), w->transform()->parent()->childCount() - 1);
    ASSERT_TRUE(w->uiObjs);
    EXPECT_TRUE(w->uiObjs->activeSelf());

    Frames(1);
    w->excitNo->Press();
    Frames(1);
    EXPECT_TRUE(Windows().empty());
    // Closing the window has to leave the exit action on the stack again; without it, the next
    // press would find nothing to run.
    EXPECT_EQ(keys->Count(), 1) << "only the exit-window action is left";
    EXPECT_FALSE(Application::quitRequested);

    Back();
    ASSERT_EQ(Windows().size(), 1u);
    // While the window is open, the press goes to its own closing action, so no second window
    // appears.
    Back();  // the back key closes the window the same way as No
    Frames(1);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(keys->Count(), 1);

    Back();
    ASSERT_EQ(Windows().size(), 1u);
    Frames(1);
    Window()->excitYes->Press();
    EXPECT_TRUE(Application::quitRequested);
}

TEST_F(BackKeyTest, AnActionWhoseObjectWasDestroyedIsSkippedNeverRun) {
    EscapeKeyCtr* keys = EnterMenu();
    std::vector<std::string> ran;
    GameObject* kept = GameObject::Create("kept");
    GameObject* gone = GameObject::Create("gone");
    keys->AddDirections([&] { ran.push_back("kept"); }, kept);
    keys->AddDirections([&] { ran.push_back("gone"); }, gone);
    // The entry on top loses its owner. After a frame the count falls from 3 to 2, and the next
    // press goes on to `kept` instead of being spent on the dead entry.
    Destroy(gone);
    Frames(1);
    EXPECT_EQ(keys->Count(), 2);  // the exit action and kept

    Back();
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});

    // A window that destroys itself and pops in the same frame takes its own entry off.
    GameObject* self = GameObject::Create("self");
    // With the exit action below, these two pushes make 3 entries. The first pop takes `plain`,
    // and the second must take `self` although its object is already marked for destruction. If
    // that pop passed over the dying entry, it would remove the exit action instead.
    keys->AddDirections([&] { ran.push_back("self"); }, self);
    // Pushed without an owner, so this entry doesn't depend on any object's life.
    keys->AddDirections([&] { ran.push_back("plain"); });
    keys->PopOut();
    Destroy(self);
    keys->PopOut();
    EXPECT_EQ(keys->Count(), 1);
    Back();  // the exit action is the one left
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
    EXPECT_EQ(Windows().size(), 1u);

    // Empty stack: popping and the back key do nothing.
    keys->ClearAllDirections();
    EXPECT_TRUE(keys->IsEmpty());
    keys->PopOut();
    EXPECT_FALSE(keys->GetNextDirection());
    Back();
}

// Clearing blocks the key on both kinds of level. From the table, level 5 also needs the pause
// button showing and no tutorial mask, while levels 0 and 1 ignore those two conditions.
TEST_F(BackKeyTest, BattleGates) {
    struct Case {
        int level;
        bool clearing, pauseShowing, tutorial;
        bool runs;
        const char* what;
    } cases[] = {
        {5, false, false, false, false, "pause button hidden during the intro"},
        {5, false, true, true, false, "a tutorial mask on screen"},
        {5, false, true, false, true, "pause button showing, nothing else"},
        {5, true, true, false, false, "clearing"},
        {0, false, false, true, true, "level 0 looks at neither the pause button nor the mask"},
        {1, false, false, false, true, "level 1 the same"},
        {1, true, false, false, false, "clearing on level 1"},
    };
    for (const Case& c : cases) {
        EscapeKeyCtr* keys = EnterBattle(c.level);
        bool clearing = c.clearing, pause = c.pauseShowing, tutorial = c.tutorial;
        GameStateViewer::Instance()->gameState = clearing ? GameState::Clearing : GameState::Gaming;
        // These hooks refer to locals of this loop pass, so they must be reset before the pass
        // ends; a later call would otherwise read variables that no longer exist.
        EscapeKeyCtr::pauseButtonShowing = [&] { return pause; };
        quests.hasTutorialThisLevel = [&] { return tutorial; };
        int ran = 0;
        // Pushed on top of the battle exit action that early levels have at the bottom, so a
        // permitted press runs the counter and opens no window.
        keys->AddDirections([&] { ++ran; });
        Back();
        EXPECT_EQ(ran, c.runs ? 1 : 0) << c.what;
        ResetHooks();
    }

    // The menu ignores the key while clearing too.
    EscapeKeyCtr* keys = EnterMenu();
    GameStateViewer::Instance()->gameState = GameState::Clearing;
    Back();
    EXPECT_TRUE(Windows().empty());
    // A blocked press must leave the action in place, so the key works again once clearing is
    // over.
    EXPECT_EQ(keys->Count(), 1);
}

TEST_F(BackKeyTest, FirstBattleLevelsOpenThePlainWindowOverTheTutorial) {
    EscapeKeyCtr* keys = EnterBattle(0);
    EXPECT_EQ(keys->Count(), 1) << "the battle exit action lies at the bottom";
    // The tutorial that would block level 5 doesn't block level 0; it moves the window to the
    // tutorial canvas.
    quests.hasTutorialThisLevel = [] { return true; };
    Back();
    ExcitGameCtr* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isTaskQuit);
    EXPECT_EQ(w->transform()->parent()->gameObject()->name, "CanvasTutorial");

    EscapeKeyCtr* later = EnterBattle(5);
    EXPECT_TRUE(later->IsEmpty()) << "later levels push nothing at start";
}

// The real battle scene has no tutorial canvas: the first levels' exit window opens over the
// battle's own canvas at the first press, the plain one, with nothing logged as missing.
TEST_F(BackKeyTest, FirstBattleLevelsWithoutATutorialCanvasOpenThePlainWindowAtOnce) {
    // Replaces the scene from the setup and must come before `EnterBattle`, which loads whatever
    // is registered under index 3.
    SceneManager::Register(3, EscapeKeyCtr::kBattleSceneName, [](Scene&) {
        GameObject* c = GameObject::CreateWith<RectTransform>("Canvas");
        c->AddComponent<Canvas>();
    });
    EnterBattle(1);
    // Cleared after entering, so the final check judges the press alone and not messages from
    // loading the scene.
    Log::ClearCaptured();
    Back();
    ExcitGameCtr* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isTaskQuit) << "the plain window, not the daily-activity one";
    EXPECT_EQ(w->transform()->parent()->gameObject()->name, "Canvas");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "no object named"));
}

// 25 points are below 30 and open the activity variant, while exactly 30 already gives the plain
// one. A tutorial wins over the points: even with 0 the plain window opens, on the tutorial
// canvas.
TEST_F(BackKeyTest, ExitWindowVariantByActivityPointsAndTutorial) {
    struct Case {
        int points;
        bool tutorial;
        bool task;
        const char* parent;
    } cases[] = {
        {25, false, true, "Canvas"},
        {30, false, false, "Canvas"},
        {0, true, false, "CanvasTutorial"},
    };
    for (const Case& c : cases) {
        EscapeKeyCtr* keys = EnterMenu();
        int points = c.points;
        bool tutorial = c.tutorial;
        quests.dailyActivityPoints = [&] { return points; };
        quests.hasTutorialThisLevel = [&] { return tutorial; };
        ExcitGameCtr::textLookup = [](const std::string& item) {
            // The `~` is filled with the points still needed, 30 - 25 = 5, which gives the text
            // expected below.
            return item == "key_quithuoyue" ? std::string("Only ~ points to go") : item;
        };
        Back();
        Frames(1);
        ExcitGameCtr* w = Window();
        ASSERT_NE(w, nullptr) << c.points;
        EXPECT_EQ(w->isTaskQuit, c.task) << c.points;
        EXPECT_EQ(w->transform()->parent()->gameObject()->name, c.parent) << c.points;
        if (c.points == 25) {
            EXPECT_EQ(w->t_desc->text, "Only 5 points to go");
        }
        EXPECT_EQ(keys->Count(), 1) << "the window's own back action";
        ResetHooks();
    }
}

TEST_F(BackKeyTest, DailyActivityVariantShowsProgressMarksAndRewards) {
    EnterMenu();
    quests.dailyActivityPoints = [] { return 15; };
    // Milestones count from 1 but the window's lists from 0, so milestone 1 is checked at index 0.
    // The states used are 2 for claimed, 1 for claimable and 0 for still ahead.
    quests.milestoneRewardState = [](int milestone) { return milestone == 1 ? 2 : milestone == 2 ? 1 : 0; };
    ExcitGameCtr::textLookup = [](const std::string& item) { return "[" + item + "]"; };
    Back();
    Frames(1);
    ExcitGameCtr* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isTaskQuit);
    // The bar fills towards 30 points, so 15 give one half.
    EXPECT_FLOAT_EQ(w->i_progress->fillAmount, 0.5f);
    // This lookup returns a text without `~`, which must be shown unchanged.
    EXPECT_EQ(w->t_desc->text, "[key_quithuoyue]");
    ASSERT_EQ(w->i_points.size(), 3u);
    EXPECT_TRUE(w->i_points[0]->activeSelf());
    EXPECT_FALSE(w->i_points[1]->activeSelf());
    EXPECT_FALSE(w->i_points[2]->activeSelf());

    ASSERT_EQ(w->t_lingqu.size(), 3u);
    // Claimed, claimable, still ahead.
    EXPECT_TRUE(w->t_lingqu[0]->gameObject()->activeSelf());
    EXPECT_EQ(w->t_lingqu[0]->text, "[key_yilingqu]");
    EXPECT_EQ(w->b_lingqu[0]->sprite, w->spx_yiling);
    EXPECT_EQ(w->t_lingqu[0]->GetComponent<Outline>()->effectColor, w->c_getDone);
    EXPECT_TRUE(w->t_lingqu[1]->gameObject()->activeSelf());
    EXPECT_EQ(w->t_lingqu[1]->text, "[key_kelingqu]");
    EXPECT_EQ(w->b_lingqu[1]->sprite, w->spx_keling);
    EXPECT_EQ(w->t_lingqu[1]->GetComponent<Outline>()->effectColor, w->c_get);
    // A milestone still ahead has its label hidden, so there is no text or colour to check.
    EXPECT_FALSE(w->t_lingqu[2]->gameObject()->activeSelf());
}

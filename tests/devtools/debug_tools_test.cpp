// The developer panels: in the menu only with the host's debug answer, each field changing
// the live records once and saved; the battle's volley speed kept above 0.
#include <gtest/gtest.h>

#include "battle/turn_loop.h"
#include "devtools/debug_panel.h"
#include "devtools/debug_test.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host_names.h"
#include "platform/ui/text.h"
#include "tests/menu/menu_support.h"

namespace {
using namespace qv;
using menutest::MenuTest;

struct DebugToolsTest : MenuTest {
    // The menu of a game whose host answered the debug query with `answer`.
    GameUIController& MenuWithDebugAnswer(const char* answer) {
        sandbox.host->AnswerWithMessage(host::kActivityClass, host::kQueryDebugMode, host::kContextObject,
                                        host::kOnDebug, answer);
        return LoadMenu();
    }
    static DebugTest& Panel() { return *FindObjectsOfType<DebugTest>(true).at(0); }
    // A field's amount typed in and applied by its button.
    bool Apply(const std::string& name, Ref<Text> DebugTest::*field, const std::string& amount) {
        (Panel().*field)->text = amount;
        return Press(name + "ApplyBtn");
    }
};

TEST_F(DebugToolsTest, ThePanelIsThereOnlyWhenTheHostSaysDebug) {
    for (const char* answer : {"false", "true"}) {
        const bool debug = std::string(answer) == "true";
        Engine::Shutdown();
        ResetShared();
        MenuWithDebugAnswer(answer);
        Frames(2);
        EXPECT_EQ(Context().isDebug, debug) << answer;
        EXPECT_EQ(Shown(Panel().b_debug), debug) << answer;
        EXPECT_EQ(Press("DebugBtn"), debug) << answer;
        EXPECT_EQ(Shown(Panel().Scroll), debug) << answer;
        // Without the answer no apply button is reachable either.
        if (!debug) {
            EXPECT_FALSE(Press("coinApplyBtn"));
        }
    }
}

// The desktop game's own host: --debug is its debug answer.
TEST_F(DebugToolsTest, TheDesktopHostShowsThePanelWithTheDebugFlagOnly) {
    for (bool flag : {false, true}) {
        Engine::Shutdown();
        ResetShared();
        DesktopHostOptions options;
        options.debug = flag;
        options.purchase = DesktopHostOptions::Purchase::Cancel;
        Host::Set(std::make_unique<DesktopHost>(options));
        LoadMenu();
        Frames(2);
        EXPECT_EQ(Shown(Panel().b_debug), flag) << flag;
        EXPECT_EQ(Press("DebugBtn"), flag) << flag;
    }
}

TEST_F(DebugToolsTest, EachFieldChangesTheLiveRecordsOnceAndSaves) {
    MenuWithDebugAnswer("true");
    Frames(2);
    ASSERT_TRUE(Press("DebugBtn"));
    Profile().gold = 500;
    Profile().diamond = 30;
    const int gainedBefore = Context().achievementProfiles.gainGold;

    ASSERT_TRUE(Apply("coin", &DebugTest::coinInput, "100"));
    EXPECT_EQ(Profile().gold, 600);
    EXPECT_EQ(Context().achievementProfiles.gainGold, gainedBefore + 100);
    // Refused: a negative amount, letters, an empty field; nothing changes.
    for (const char* bad : {"-20", "12abc", "", "1e3"}) {
        ASSERT_TRUE(Apply("diamond", &DebugTest::diamondInput, bad));
        EXPECT_EQ(Profile().diamond, 30) << bad;
    }
    ASSERT_TRUE(Apply("stone", &DebugTest::stoneInput, "7"));
    const int hp = Profile().hpStone;

    // Unlock: levels 0..5 with three stars, 6 open; an index outside the table is refused.
    ASSERT_TRUE(Apply("unlockN", &DebugTest::unlockNInput, "5"));
    EXPECT_EQ(Profile().curLevelIndex, 6);
    EXPECT_EQ(Profile().encodedLevelResult.substr(0, 7), "7777770");
    const std::string results = Profile().encodedLevelResult;
    const std::string tooFar = std::to_string(results.size() - 1);
    ASSERT_TRUE(Apply("unlockN", &DebugTest::unlockNInput, tooFar));
    EXPECT_EQ(Profile().encodedLevelResult, results);
    EXPECT_EQ(Profile().curLevelIndex, 6);

    // Saved: a new process reads each change.
    PlayerPrefs::Close();
    Engine::Shutdown();
    ResetShared();
    ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
    EXPECT_EQ(Profile().gold, 600);
    EXPECT_EQ(Profile().diamond, 30);
    EXPECT_EQ(Profile().hpStone, hp);
    EXPECT_EQ(Profile().curLevelIndex, 6);
}

TEST_F(DebugToolsTest, TheVolleySpeedStepsBy50AndStaysAbove0) {
    GameObject* battle = GameObject::Create("TestGameManager");
    TestGameManager* gm = battle->AddComponent<TestGameManager>();
    GameObject* g = GameObject::Create("DebugPanel");
    auto* panel = g->AddComponent<DebugPanel>();
    panel->ballSpeedText = GameObject::Create("SpeedText", g->transform())->AddComponent<Text>();
    Frames(1);
    EXPECT_EQ(panel->ballSpeedText->text, "球速度:\n600");
    for (int i = 0; i < 3; ++i) panel->IncreaseBallSpeed();
    EXPECT_EQ(panel->ballSpeedText->text, "球速度:\n750");
    for (int i = 0; i < 30; ++i) panel->ReduceBallSpeed();
    EXPECT_FLOAT_EQ(gm->BallSpeed, 50);
    EXPECT_EQ(panel->ballSpeedText->text, "球速度:\n50");
}

}  // namespace

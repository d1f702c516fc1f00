// A first launch on a device of each language but English (German and Chinese first), from
// a fresh data folder: the loading
// screen, the opening story, the first battle and its win panel, the menu, the chapter map,
// the before-fight panel, level 1 and its win panel, and the exit window. Every other frame
// the texts the interface draws are read through the tree; each one must be a text of the
// device language's sheets (or hold no letter at all: numbers, signs).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battle/input/aim_line.h"
#include "battle/turn_loop.h"
#include "core/backkey/excit_game_ctr.h"
#include "core/texts/language_id_record.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/host/host_names.h"
#include "platform/render/renderer.h"
#include "scenes/scenes.h"
#include "tests/road/drawn_texts.h"
#include "tests/road/touch_player.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;

struct Device {
    const char* language;
    const char* country;
    int lanId;
    const char* tag;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.language << "_" << d.country; }

class LanguageRoadTest : public ::testing::TestWithParam<Device> {
protected:
    qvtest::GameSandbox sandbox;
    std::unique_ptr<roadtest::SheetTexts> own;
    std::map<std::string, std::string> foreign;  // text -> where and when it was first drawn
    int frame = 0;
    int readHook = -1;
    std::set<std::string> seen;  // every text drawn

    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("langroad"));
        scenes::RegisterAll();
        qvtest::ResetProcessStatics();
        sandbox.host->Answer(host::kLocaleClass, host::kGetLanguage, std::string(GetParam().language));
        sandbox.host->Answer(host::kLocaleClass, host::kGetCountry, std::string(GetParam().country));
        own = std::make_unique<roadtest::SheetTexts>(GetParam().lanId);
        // The drawn texts are read where the frame is drawn, every other frame.
        readHook = Engine::AddHook(FramePhase::Render, [this] {
            if (++frame % 2 == 0) Read();
        }, 1000);
    }
    void TearDown() override {
        Engine::RemoveHook(readHook);
        Time::timeScale = 1;
        sandbox.Leave();
        qvtest::ResetProcessStatics();
    }

    void Read() {
        for (const auto& t : roadtest::DrawnTexts()) {
            seen.insert(t.text);
            const bool typedGuide = t.where.find("GuideText") != std::string::npos && own->HoldsTypedGuide(t.text);
            if (roadtest::HasLetters(t.text) && !own->Holds(t.text) && !typedGuide)
                foreign.emplace(t.text, t.where + " (" + Active() + ", frame " + std::to_string(frame) + ")");
        }
    }
    // The content of an item in the device's language.
    std::string Sheet(const std::string& item) const {
        for (const auto& row : LanguageSheets::StaticText(GetParam().lanId)->dataArray)
            if (row.item == item) return StaticTextLanguageSelector::ConvertLineBreaks(row.content);
        return "(no " + item + ")";
    }
    // Frames of the fake clock.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Clock::Advance(qvtest::kDt);
            Engine::Frame(qvtest::kDt);
        }
    }
    static std::string Active() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name : std::string();
    }
    bool RunUntilScene(const std::string& name, double limit = 20) {
        for (int i = 0; i < int(limit / qvtest::kDt) && Active() != name; ++i) Step();
        return Active() == name;
    }
    // A picture of the screen for a person to look at (QV_SHOT_DIR keeps them), and a read.
    void Capture(const std::string& name) {
        Read();
        EXPECT_TRUE(SceneRenderer::CapturePng(qvtest::ShotPath(sandbox.dir, std::string(GetParam().tag) + "_" + name + ".png")));
    }
    bool Press(const std::string& name) {
        if (!qvtest::Press(name, 0)) return false;
        Step(3);
        return true;
    }

    // The player's part of each turn: a finger down on the lowest monster in sight (straight
    // up after a refused aim), the frame that aims, then release. True once won.
    bool PlayUntilWon(double limitSeconds = 300) {
        bool refused = false;
        for (int f = 0; f < int(limitSeconds / qvtest::kDt); ++f) {
            TestGameManager* gm = TestGameManager::instance.get();
            if (!gm) return false;
            if (gm->isWin) return true;
            if (gm->isLose) return false;
            if (!roadtest::CanAim(gm)) {
                Step();
                continue;
            }
            Vector2 at = roadtest::Target(!refused);
            Input::FeedDown(0, at);
            Step();
            AimLine* line = gm->aimLine.get();
            refused = !(line && line->IsDirLegal());
            Input::FeedUp(0, at);
            Step(2);
        }
        return false;
    }
    // The battle won, then its win panel with its stars, reward and buttons.
    void WinAndShowThePanel(const std::string& name) {
        ASSERT_TRUE(PlayUntilWon()) << name;
        WinLosePaneCallBack* win = nullptr;
        for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
            if (p->PanelID == WinLosePaneCallBack::kWinPanel) win = p;
        ASSERT_TRUE(win);
        for (int i = 0; i < 900 && !win->gameObject()->activeInHierarchy(); ++i) Step();
        ASSERT_TRUE(win->gameObject()->activeInHierarchy()) << name;
        Step(7 * 60);
        Capture(name);
    }
    std::string Report() const {
        std::string out;
        for (const auto& [text, where] : foreign) out += "\n  \"" + text + "\" at " + where;
        return out;
    }
};

TEST_P(LanguageRoadTest, EveryDrawnTextComesFromTheDeviceLanguagesSheets) {
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("qv1_LoadingScene", 2));
    Step(30);
    Capture("loading");
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), GetParam().lanId);

    ASSERT_TRUE(RunUntilScene("qv6_ComicScene"));
    Step(60);
    Capture("story");
    // A tap a second through both parts of the story lets the battle in.
    bool inBattle = false;
    for (int i = 0; i < 40 && !inBattle; ++i) {
        Input::FeedDown(0, {360, 640});
        Input::FeedUp(0, {360, 640});
        inBattle = RunUntilScene("qv3_battleScene", 1);
    }
    ASSERT_TRUE(inBattle);
    Step(60);
    Capture("first_battle_intro");
    WinAndShowThePanel("first_win_panel");
    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(120);
    Capture("menu");

    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    Capture("map");
    ASSERT_TRUE(Press("LevelBtn1"));
    Step(30);
    Capture("before_fight");
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv4_EnterGameLoading", 2));
    Step(20);
    Capture("enter_game_loading");
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    Step(60);
    Capture("battle_intro");
    WinAndShowThePanel("win_panel");
    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
    Step(20);
    Capture("back_from_game");
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    Capture("map_after");
    // The newbie award of the tutorial, read and tapped away.
    Step(60);
    Capture("newbie_award");
    ASSERT_TRUE(Press("ScreenBtn"));
    Step(30);

    // The back key leaves the map, a second one asks whether to quit.
    Input::FeedBack();
    Step(30);
    Input::FeedBack();
    Step(30);
    Capture("exit_window");

    // The reading saw the screens it went through.
    for (const char* item : {"key_loading", "key_comic_start_0", "key_comic_opening_1", "key_victory", "key_battle", "key_fight", "key_quitGame"})
        EXPECT_TRUE(seen.count(Sheet(item))) << item << ": " << Sheet(item);
    EXPECT_TRUE(foreign.empty()) << foreign.size() << " texts are not from the sheets of language "
                                 << GetParam().lanId << ":" << Report();
}

INSTANTIATE_TEST_SUITE_P(Devices, LanguageRoadTest,
                         ::testing::Values(Device{"de", "DE", 4, "German"}, Device{"zh", "CN", 1, "Chinese"},
                                           Device{"zh", "TW", 2, "TraditionalChinese"}, Device{"fr", "FR", 3, "French"},
                                           Device{"es", "ES", 5, "Spanish"}, Device{"pt", "BR", 6, "Portuguese"},
                                           Device{"tr", "TR", 7, "Turkish"}, Device{"ru", "RU", 8, "Russian"}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Every label of every scene and of the exit windows that takes a sheet text names an item
// the sheets hold, also on the screens no road reaches (a misspelt item shows no text).
TEST(SceneTexts, EverySelectorNamesAnItemOfTheSheets) {
    qvtest::GameSandbox sandbox;
    ASSERT_TRUE(sandbox.Enter("scenetexts"));
    scenes::RegisterAll();
    qvtest::ResetProcessStatics();
    std::set<std::string> items;
    for (const auto& row : LanguageSheets::StaticText(0)->dataArray) items.insert(row.item);
    int selectors = 0;
    auto check = [&](const std::string& where) {
        for (StaticTextLanguageSelector* s : FindObjectsOfType<StaticTextLanguageSelector>(true)) {
            ++selectors;
            EXPECT_TRUE(items.count(s->languagePackageMemberName))
                << where << ": " << roadtest::PathOf(s->gameObject()) << " asks for '" << s->languagePackageMemberName << "'";
        }
    };
    for (int scene : {1, 2, 3, 4, 5, 6}) {
        SceneManager::LoadScene(scene);
        qvtest::Frames(1);
        check("scene " + std::to_string(scene));
    }
    for (const std::string& window : {ExcitGameCtr::kPlainWindowPath, ExcitGameCtr::kTaskWindowPath}) {
        Instantiate(Resources::Load(window));
        check(window);
    }
    EXPECT_GT(selectors, 100);
    sandbox.Leave();
    qvtest::ResetProcessStatics();
}

}  // namespace

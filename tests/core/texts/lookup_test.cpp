// Text lookup, the label selector and the change of language.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "tests/support/service_doubles.h"
#include "core/context/game_context.h"
#include "core/texts/language_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "lang_support.h"
#include "platform/engine/scene.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
using namespace langtest;
using namespace qv;

// A formatter whose value the test sets.
class FixedFormatter : public ITextFormatter {
public:
    // Left unset, it carries no parameter, and {0} is then replaced by nothing. The tests also
    // give it a number and a string.
    TextParameter value;
    TextParameter GetParameterAtStart() override { return value; }
};

// A formatter that wants its selector.
class DynamicFormatter : public ITextFormatter, public ITextFormatterDynamic {
public:
    StaticTextLanguageSelector* selector = nullptr;
    void SetLanguageSelector(StaticTextLanguageSelector* s) override { selector = s; }
    TextParameter GetParameterAtStart() override { return 5; }
};

class RecordingSwitch : public ILanguageSwitch {
public:
    // -1 is no language id, so a switch that was never told stands out.
    int told = -1;
    void SwitchLanguageTo(Language language) override { told = int(language); }
};

// Each row is item, text, then an optional font and font size, separated by tabs. UseSheetsFrom
// replaces @ with the language id. The doubled backslash puts a backslash and an n into the sheet,
// not a line break; the selector has to convert them. "impact" and "Impact" differ only in case,
// to test exact font names.
const char* kFixture =
    "key_title\tTitle @\n"
    "key_level\tLevel {0}\tSuperCell\n"
    "key_lines\tLine one\\nLine two\timpact\t30\n"
    "key_upper\tUpper\tImpact\n"
    "key_odd\tBad {1} brace\n";

struct LookupTest : LangTest {
    // A label built as a scene would: the selector's designer values set before it wakes.
    Text* MakeLabel(const std::string& item, bool hasFormatter = false, ITextFormatter* formatter = nullptr,
                    const std::string& designed = "designed") {
        // The counter gives each label its own resource path, so one label's recipe does not take
        // the place of another's.
        static int n = 0;
        const std::string path = "Test/Label" + std::to_string(++n);
        // The values are captured by copy because the registered recipe outlives this call. The
        // formatter is copied only as a pointer, so its object must live as long as the label uses
        // it.
        Resources::Register(path, [=](GameObject& root) {
            Text* t = root.AddComponent<Text>();
            t->text = designed;
            t->fontSize = 22;
            auto* sel = root.AddComponent<StaticTextLanguageSelector>();
            sel->languagePackageMemberName = item;
            sel->hasFormatter = hasFormatter;
            sel->textFormatter = formatter;
        });
        return Instantiate(Resources::Load(path))->GetComponent<Text>();
    }
};

TEST_F(LookupTest, ATextResolvesInEachOfTheNineLanguages) {
    // Drops sheets parsed by earlier tests, so this one reads the shipped files itself.
    LanguageSheets::ClearCache();
    StaticTextLanguagePackageManager* m = MakeShippedManager();
    std::set<std::string> seen;
    for (int lan = 0; lan < 9; ++lan) {
        // Setting the id is enough to change the language: the same manager serves all nine
        // rounds, since each lookup goes by the current id.
        LanguageIDRecord::LanguageID = lan;
        auto data = m->GetLanguageItemData("key_loading");
        ASSERT_TRUE(data) << lan;
        EXPECT_EQ(data->item, "key_loading");
        EXPECT_EQ(data->index, 0);
        // Read from that language's own sheet, at the position the English map gave.
        const StaticTextSheet* sheet = m->SheetOf(lan);
        // The row is searched by name here, while the manager goes by position. A sheet whose rows
        // were in another order than the English one would therefore fail the comparison.
        auto row = std::find_if(sheet->dataArray.begin(), sheet->dataArray.end(), [](auto& r) { return r.item == "key_loading"; });
        ASSERT_NE(row, sheet->dataArray.end());
        EXPECT_EQ(data->content, row->content);
        EXPECT_EQ(data->font, row->font);
        seen.insert(data->content);
    }
    // Nine languages, nine different texts (traditional and simplified Chinese included).
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(LookupTest, TheMapIsBuiltOnceAndReadsTheCurrentSheetByPosition) {
    LanguageIDRecord::LanguageID = 3;
    StaticTextLanguagePackageManager* m = MakeManager([](auto& mgr) { UseSheetsFrom(mgr, kFixture); });
    EXPECT_EQ(m->GetLanguageItemData("key_title")->content, "Title 3");
    LanguageIDRecord::LanguageID = 4;
    EXPECT_EQ(m->GetLanguageItemData("key_title")->content, "Title 4");
    // The fixture has five items, and the map holds them once, not once per language.
    EXPECT_EQ(m->NameToIndexDic.size(), 5u);

    // A later copy removes itself and changes nothing.
    StaticTextLanguagePackageManager* second = MakeManager([](auto& mgr) { UseSheetsFrom(mgr, "other\tx\n"); });
    EXPECT_EQ(StaticTextLanguagePackageManager::Instance.get(), m);
    EXPECT_EQ(second, nullptr);  // its object is on its way out
    Frames(1);
    EXPECT_EQ(StaticTextLanguagePackageManager::Instance.get(), m);
    EXPECT_FALSE(m->GetLanguageItemData("other"));

    // The manager outlives scene loads.
    SceneManager::Register(7, "Test/Other", [](Scene&) { GameObject::Create("x"); });
    SceneManager::LoadScene(7);
    Frames(1);
    EXPECT_EQ(StaticTextLanguagePackageManager::Instance.get(), m);
}

TEST_F(LookupTest, LookupFailuresAreLoggedAndGiveNothing) {
    StaticTextLanguagePackageManager* m = MakeManager([](auto& mgr) {
        UseSheetsFrom(mgr, kFixture);
        // Only the Russian sheet is cut down to one row; the map still comes from the full English
        // sheet with five.
        mgr.russian = std::make_shared<const StaticTextSheet>(LanguageSheets::ParseStaticText("Short", "key_title\tT\n"));
    });
    EXPECT_FALSE(m->GetLanguageItemData("key_missing"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'key_missing' not found"));
    // Id 8 is the Russian sheet. key_lines sits at position 2 in the map, past the end of a sheet
    // with a single row, so the lookup must log an error and return nothing.
    LanguageIDRecord::LanguageID = 8;  // a shorter sheet than the map
    EXPECT_FALSE(m->GetLanguageItemData("key_lines"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "beyond sheet Short"));
    // 9 is the first id past the nine sheets. The item exists, but there is no sheet to read it
    // from.
    LanguageIDRecord::LanguageID = 9;
    EXPECT_FALSE(m->GetLanguageItemData("key_title"));
}

TEST_F(LookupTest, ARepeatedItemStopsTheMapAtIt) {
    // The third row repeats "a". The map already has "a" at 0 and "b" at 1 and stops there, so the
    // first "a" keeps its text and "c" is never entered.
    StaticTextLanguagePackageManager* m = MakeManager([](auto& mgr) { UseSheetsFrom(mgr, "a\t1\nb\t2\na\t3\nc\t4\n"); });
    EXPECT_TRUE(m->GetLanguageItemData("b"));
    EXPECT_EQ(m->GetLanguageItemData("a")->content, "1");
    EXPECT_FALSE(m->GetLanguageItemData("c"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'a' appears twice"));
}

TEST_F(LookupTest, FontsByExactName) {
    StaticTextLanguagePackageManager* m = MakeManager([](auto& mgr) { UseSheetsFrom(mgr, kFixture); });
    EXPECT_EQ(m->GetFont("SuperCell"), "font0");
    // Names are compared with their case: "impact" finds the second font, while "Impact" and an
    // empty name fall back to the built-in one.
    EXPECT_EQ(m->GetFont("impact"), "font1");
    EXPECT_EQ(m->GetFont("FangZhengCuYuan"), "font2");
    EXPECT_EQ(m->GetFont("MicroYaHei"), "font3");
    EXPECT_EQ(m->GetFont("abd"), "font4");
    EXPECT_EQ(m->GetFont("Impact"), StaticTextLanguagePackageManager::kBuiltinFont);
    EXPECT_EQ(m->GetFont(""), StaticTextLanguagePackageManager::kBuiltinFont);
}

TEST_F(LookupTest, SelectorAppliesLineBreaksFormatterFontAndSize) {
    MakeManager([](auto& mgr) { UseSheetsFrom(mgr, kFixture); });
    GameObject* host = GameObject::Create("formatters");
    auto* twelve = host->AddComponent<FixedFormatter>();
    twelve->value = 12;
    auto* none = host->AddComponent<FixedFormatter>();

    Text* level = MakeLabel("key_level", true, twelve);
    // This label is given a formatter, but its hasFormatter flag is off, so the flag decides and
    // {0} stays in the text.
    Text* raw = MakeLabel("key_level", false, twelve);
    Text* empty = MakeLabel("key_level", true, none);
    Text* lines = MakeLabel("key_lines");
    Text* upper = MakeLabel("key_upper");
    Text* odd = MakeLabel("key_odd", true, twelve);
    // The texts are checked after one frame, which gives the selectors time to apply their
    // records.
    Frames(1);
    EXPECT_EQ(level->text, "Level 12");
    EXPECT_EQ(raw->text, "Level {0}");
    EXPECT_EQ(empty->text, "Level ");
    EXPECT_EQ(lines->text, "Line one\nLine two");
    EXPECT_EQ(lines->font, "font1");
    EXPECT_EQ(lines->fontSize, 30);
    EXPECT_EQ(level->font, "font0");
    EXPECT_EQ(level->fontSize, 22);  // -1 keeps the designed size
    EXPECT_EQ(upper->font, StaticTextLanguagePackageManager::kBuiltinFont);
    // A brace other than {0} is logged and the text is shown unformatted, although the formatter
    // had a value to give.
    EXPECT_EQ(odd->text, "Bad {1} brace");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "brace other than {0}"));

    // The panels' events apply the kept record again with the formatter's new value.
    twelve->value = std::string("3/3");
    // A new value in the formatter does not show by itself: the label keeps "Level 12" through
    // this frame until one of the two events is invoked.
    Frames(1);
    EXPECT_EQ(level->text, "Level 12");
    level->GetComponent<StaticTextLanguageSelector>()->textInit.Invoke();
    EXPECT_EQ(level->text, "Level 3/3");
    twelve->value = 7;
    level->GetComponent<StaticTextLanguageSelector>()->buyHpDeduct.Invoke();
    EXPECT_EQ(level->text, "Level 7");
}

TEST_F(LookupTest, SelectorFailuresLeaveTheDesignedText) {
    MakeManager([](auto& mgr) { UseSheetsFrom(mgr, kFixture); });
    // The two failures differ: a selector without an item name disables itself, while an unknown
    // item is looked up and logged. In both cases the label keeps the text it was designed with.
    Text* unnamed = MakeLabel("");
    Text* unknown = MakeLabel("key_missing");
    Frames(2);
    EXPECT_FALSE(unnamed->GetComponent<StaticTextLanguageSelector>()->enabled());
    EXPECT_EQ(unnamed->text, "designed");
    EXPECT_EQ(unknown->text, "designed");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "'key_missing' not found"));
}

TEST_F(LookupTest, ADynamicFormatterLearnsItsSelector) {
    MakeManager([](auto& mgr) { UseSheetsFrom(mgr, kFixture); });
    auto* panel = GameObject::Create("panel")->AddComponent<DynamicFormatter>();
    Text* label = MakeLabel("key_level", true, panel);
    // Checked before any frame has run, so the selector must hand itself over while the label is
    // being instantiated. The formatted text is checked only after the frame.
    EXPECT_EQ(panel->selector, label->GetComponent<StaticTextLanguageSelector>());
    Frames(1);
    EXPECT_EQ(label->text, "Level 5");
}

struct LanguageChangeTest : LookupTest {
    int reloads = 0;
    qvtest::QuestsDouble quests;
    void SetUp() override {
        LookupTest::SetUp();
        reloads = 0;
        quests.Install();
        // Counts the requests to reload the tutorial lines, which both a repeated and a new
        // language choice must make.
        quests.reloadTutorialLanguage = [this] { ++reloads; };
        // The recipe runs at each load of scene 1, so a reload brings a new manager and new
        // switches. One switch is hidden, to show that inactive objects are found too.
        SceneManager::Register(1, "Test/Loading", [](Scene&) {
            GameObject* g = GameObject::Create("LanguageManager");
            g->AddComponent<LanguageManager>();
            GameObject::Create("switch", g->transform())->AddComponent<RecordingSwitch>();
            GameObject* hidden = GameObject::Create("hidden switch", g->transform());
            hidden->AddComponent<RecordingSwitch>();
            hidden->SetActive(false);
        });
    }
    void TearDown() override {
        LookupTest::TearDown();
    }
};

TEST_F(LanguageChangeTest, ChoosingAnotherLanguageStoresItAndReloadsTheLoadingScene) {
    LanguageIDRecord::LanguageID = 5;
    SceneManager::LoadScene(1);
    Frames(2);
    auto* lm = FindObjectOfType<LanguageManager>();
    ASSERT_TRUE(lm);
    // Before the first frame it stored the current id and told every switch, hidden ones too.
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LAN_ID", -1), 5);
    ASSERT_EQ(lm->languageSwitches.size(), 2u);
    for (auto& s : lm->languageSwitches) EXPECT_EQ(static_cast<RecordingSwitch*>(s.get())->told, 5);

    // The same language again: only the tutorial lines are reloaded.
    GameContext::enterGame = true;
    lm->OnLanguageChanged(5);
    Frames(1);
    EXPECT_FALSE(GameContext::enterGame);
    EXPECT_EQ(reloads, 1);
    // Finding the same manager after a frame shows that choosing the current language did not
    // reload the scene.
    EXPECT_EQ(FindObjectOfType<LanguageManager>(), lm);

    const uint64_t firstId = lm->instanceId();  // its memory may hold the next one
    lm->OnLanguageChanged(7);
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LAN_ID", -1), 7);
    EXPECT_EQ(reloads, 2);
    // The scene is replaced during this frame, so lm must not be used after it. That is why its id
    // was saved beforehand.
    Frames(1);
    auto* reloaded = FindObjectOfType<LanguageManager>();
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded->instanceId(), firstId);  // a new scene 1
    // The new manager needs a frame of its own before its switches have been told.
    Frames(1);
    EXPECT_EQ(static_cast<RecordingSwitch*>(reloaded->languageSwitches[0].get())->told, 7);

    // Ids outside the nine languages are refused.
    LanguageManager::ChangeToThisLan(9);
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), 7);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "language id 9"));
}

// The stored language as a new process reads it, on a French device.
struct StoredLanguageCase {
    std::optional<int> stored;  // nothing: no "CURRENT_LAN_ID" at all (a first launch)
    int read;
    bool logged;  // the stored value was refused
    // Empty means that the key must still be missing after the run, not that it goes unchecked.
    std::optional<int> storedAfter;
};
// GoogleTest finds this by its name and uses it to show a case as "stored_42" or "stored_nothing"
// instead of raw bytes.
void PrintTo(const StoredLanguageCase& c, std::ostream* os) {
    *os << "stored_" << (c.stored ? std::to_string(*c.stored) : std::string("nothing"));
}

class StoredLanguageTest : public LangTest, public ::testing::WithParamInterface<StoredLanguageCase> {
protected:
    void SetUp() override {
        LangTest::SetUp();
        // The device language comes from the host, so its answers are prepared before it is
        // installed and long before the test body reads the language.
        auto host = std::make_unique<ScriptedHost>();
        host->Answer(host::kLocaleClass, host::kGetLanguage, std::string("fr"));
        host->Answer(host::kLocaleClass, host::kGetCountry, std::string("FR"));
        Host::Set(std::move(host));
    }
    void TearDown() override {
        Host::Set(nullptr);
        LangTest::TearDown();
    }
};

TEST_P(StoredLanguageTest, AnIdOutsideTheNineLanguagesFallsBackToTheDeviceLanguage) {
    const StoredLanguageCase c = GetParam();
    // The stored value must be in place before Reset. SetUp had assigned language 0, and Reset
    // drops that so that the id is worked out again as at a fresh start.
    if (c.stored) PlayerPrefs::SetInt(LanguageIDRecord::CURRENT_LAN_ID, *c.stored);
    LanguageIDRecord::Reset();
    // Cleared after the set-up steps, so the warning and error checks below cover the reading of
    // the language and the loading of the texts.
    Log::ClearCaptured();
    LanguageSheets::ClearCache();
    StaticTextLanguagePackageManager* m = MakeShippedManager();

    EXPECT_EQ(int(LanguageIDRecord::LanguageID), c.read);
    EXPECT_EQ(Log::Contains(LogLevel::Warning, "CURRENT_LAN_ID"), c.logged);
    EXPECT_EQ(PlayerPrefs::HasKey(LanguageIDRecord::CURRENT_LAN_ID), c.storedAfter.has_value());
    if (c.storedAfter) {
        EXPECT_EQ(PlayerPrefs::GetInt(LanguageIDRecord::CURRENT_LAN_ID, -1), *c.storedAfter);
    }
    // Texts are found for the whole run.
    auto data = m->GetLanguageItemData("key_loading");
    ASSERT_TRUE(data);
    // key_loading is the first row of the sheets, so row 0 of the expected language's sheet holds
    // the text to compare with.
    EXPECT_EQ(data->content, m->SheetOf(c.read)->dataArray[0].content);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}
// Id 3 is French, the device's language. 42, -1 and 9 are outside 0 to 8, so each is logged and
// overwritten with 3. 8 and 0 are the two ends of the valid range and are kept without a warning.
INSTANTIATE_TEST_SUITE_P(Stored, StoredLanguageTest,
                         ::testing::Values(StoredLanguageCase{42, 3, true, 3}, StoredLanguageCase{-1, 3, true, 3},
                                           StoredLanguageCase{9, 3, true, 3}, StoredLanguageCase{8, 8, false, 8},
                                           StoredLanguageCase{0, 0, false, 0},
                                           // Nothing stored: the device decides; the context's
                                           // first-run set-up stores it.
                                           StoredLanguageCase{std::nullopt, 3, false, std::nullopt}));

}  // namespace

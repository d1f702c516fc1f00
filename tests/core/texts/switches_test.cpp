// The per-component language switches on objects of a real world, for every language id.
#include <gtest/gtest.h>

#include "core/texts/language_id_record.h"
#include "core/texts/language_switches.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/game_sandbox.h"

using namespace qv;

namespace {
// Runs its cases once per language id. The id is a static value, so it is set before any component
// exists and reset afterwards, before the sandbox is left.
struct SwitchesTest : ::testing::TestWithParam<int> {
    qvtest::GameSandbox sandbox;
    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("switches"));
        LanguageIDRecord::LanguageID = GetParam();
    }
    void TearDown() override {
        LanguageIDRecord::Reset();
        sandbox.Leave();
    }
    static GameObject* Ui(const std::string& name) { return GameObject::CreateWith<RectTransform>(name, nullptr); }
};

// Ids 1 and 2 take the Chinese form; the others share the English one.
bool Chinese(int id) { return id == 1 || id == 2; }
}  // namespace

// Builds one object for each kind of switch, lets a single frame apply them all, then checks each
// against the id. A new switch belongs before that frame.
TEST_P(SwitchesTest, EachSwitchShowsTheFormOfItsScript) {
    const int id = GetParam();
    // A picture with words drawn in.
    GameObject* picture = Ui("Banner");
    picture->AddComponent<Image>();
    auto* sprite = picture->AddComponent<LanguageSpriteSwitch>();
    // The order carries the meaning: the first picture is for English, the second for Chinese.
    sprite->sprites = {Sprite("ui_panel"), Sprite("ui_window_panel")};
    // A pair of objects.
    GameObject* en = Ui("en");
    GameObject* zh = Ui("zh");
    auto* pair = Ui("Pair")->AddComponent<SpineSwitch>();
    pair->en = en;
    pair->zh = zh;
    // A title's font, size and two outlines.
    GameObject* title = Ui("Title");
    Text* titleText = title->AddComponent<Text>();
    // Stands for a font already set from a sheet. The switch below is given sizes but no font, so
    // it must leave this one alone.
    titleText->font = "SheetFont";
    Outline* o0 = title->AddComponent<Outline>();
    Outline* o1 = title->AddComponent<Outline>();
    auto* dynamic = title->AddComponent<LanguageSwitchDynamic>();
    dynamic->fontZhSize = 40;
    dynamic->fontEnSize = 36;
    dynamic->isTitle = true;
    // A label's outline, with no second one yet.
    GameObject* label = Ui("Label");
    label->AddComponent<Text>();
    Outline* first = label->AddComponent<Outline>();
    auto* adjust = label->AddComponent<FontAdjust>();
    adjust->zhOutLineColor = Color{1, 0, 0, 1};
    adjust->effectDistanceEn = {3, -3};
    // The switches do their work in this frame, so their fields have to be filled in before it.
    qvtest::Frames(1);

    SCOPED_TRACE(id);
    EXPECT_EQ(picture->GetComponent<Image>()->sprite.name, Chinese(id) ? "ui_window_panel" : "ui_panel");
    EXPECT_EQ(zh->activeSelf(), Chinese(id));
    EXPECT_EQ(en->activeSelf(), !Chinese(id));
    EXPECT_EQ(titleText->fontSize, Chinese(id) ? 40 : 36);
    EXPECT_EQ(titleText->font, "SheetFont");  // the sheet's font stays when the switch names none
    EXPECT_EQ(o0->effectDistance, Chinese(id) ? LanguageSwitchDynamic::kTitleOutline0 : Vector2(1, -1));
    EXPECT_EQ(o1->effectDistance, Chinese(id) ? LanguageSwitchDynamic::kTitleOutline1 : Vector2(1, -1));
    const auto outlines = label->GetComponents<Outline>();
    if (Chinese(id)) {
        ASSERT_EQ(outlines.size(), 2u);
        // The second outline was added by FontAdjust itself and takes the red of zhOutLineColor.
        EXPECT_EQ(adjust->zhOutLinePlus->effectColor, (Color{1, 0, 0, 1}));
        EXPECT_FALSE(adjust->zhOutLinePlus->useGraphicAlpha);
        EXPECT_EQ(first->effectDistance, FontAdjust::kZhDistance);
        // Applied again (a second start), the same outline is switched on, not another added.
        adjust->Apply(id);
        EXPECT_EQ(label->GetComponents<Outline>().size(), 2u);
        // Going back to English switches the added outline off but leaves it on the object, and
        // the first one returns to effectDistanceEn.
        adjust->Apply(0);
        EXPECT_FALSE(adjust->zhOutLinePlus->enabled());
        EXPECT_EQ(first->effectDistance, Vector2(3, -3));
    } else {
        // With an English form from the start, no second outline is created at all.
        EXPECT_EQ(outlines.size(), 1u);
        EXPECT_EQ(first->effectDistance, Vector2(3, -3));
    }
}

// The upper bound is excluded, so the ids are 0 to 8.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, SwitchesTest, ::testing::Range(0, 9));

// With one picture there is no pair to choose from. The image must keep what it had, ui_panel, and
// not take the single entry of the list.
TEST(LanguageSpriteSwitchAlone, OnePictureIsKeptAndSaysWhy) {
    qvtest::GameSandbox sandbox;
    ASSERT_TRUE(sandbox.Enter("switches"));
    GameObject* g = GameObject::CreateWith<RectTransform>("Banner", nullptr);
    g->AddComponent<Image>()->sprite = Sprite("ui_panel");
    g->AddComponent<LanguageSpriteSwitch>()->sprites = {Sprite("ui_window_panel")};
    qvtest::Frames(1);
    EXPECT_EQ(g->GetComponent<Image>()->sprite.name, "ui_panel");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "needs two pictures"));
    sandbox.Leave();
}

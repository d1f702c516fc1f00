// Toast tips by number.
#include <string>

#include "core/texts/game_pop_out_tips.h"
#include "lang_support.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
using namespace langtest;
using namespace qv;

// Expected texts come straight from the shipped sheets, so the tests hold no wording and survive a
// change of translation.
struct TipsTest : LangTest {
    // The tips object as its template builds it: shipped sheets and a hidden toast.
    static void RegisterTemplate() {
        // The function runs when the tips object is built, not here, so each test has to register
        // before its first call of Instance().
        Resources::Register(GamePopOutTips::kTemplatePath, [](GameObject& root) {
            auto* tips = root.AddComponent<GamePopOutTips>();
            tips->UseShippedSheets();
            GameObject* toast = GameObject::CreateWith<RectTransform>("Tip", root.transform());
            GameObject::CreateWith<RectTransform>("Text", toast->transform())->AddComponent<Text>();
            // The toast stays hidden as a pattern; the one CreatTip returns is active.
            toast->SetActive(false);
            tips->tip = toast;
        });
    }
    // No range check: n must be a row of that sheet.
    static std::string Row(int lan, int n) { return LanguageSheets::Tips(lan)->dataArray[size_t(n)].tips; }
};

TEST_F(TipsTest, ATipIsTheRowOfTheCurrentLanguageAndFollowsAChangeOfLanguage) {
    RegisterTemplate();
    LanguageIDRecord::LanguageID = 4;
    // Created while German (4) is current. The later changes of language reach this same object,
    // so it has to look its text up at each call.
    GamePopOutTips* tips = GamePopOutTips::Instance();
    EXPECT_EQ(tips->GetTips(4), Row(4, 4));
    LanguageIDRecord::LanguageID = 3;
    // The same tips object: no text of the old language is kept.
    EXPECT_EQ(GamePopOutTips::Instance(), tips);
    EXPECT_EQ(tips->GetTips(4), Row(3, 4));
    // Shows that the rows really differ. If they were equal, a text kept from the old language
    // would pass the check above.
    EXPECT_NE(Row(3, 4), Row(4, 4));
    LanguageIDRecord::LanguageID = 1;
    EXPECT_EQ(tips->GetTips(11), Row(1, 11));
}

TEST_F(TipsTest, AToastShowsItsTextUnderTheTipsLocation) {
    RegisterTemplate();
    // There is no GameUITipsLocation object in this case, so the toast is expected directly under
    // the canvas.
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    GameObject* toast = GamePopOutTips::Instance()->CreatTip(0);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->transform()->parent(), canvas->transform());
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(toast->GetComponentInChildren<Text>()->text, Row(0, 0));
}

TEST_F(TipsTest, ATipNumberOutsideTheSheetShowsNothing) {
    RegisterTemplate();
    GameObject::CreateWith<RectTransform>("GameUITipsLocation");
    GamePopOutTips* tips = GamePopOutTips::Instance();
    // Valid numbers run from 0 to rows - 1. Both sides are tried: rows and -1 give an empty text,
    // and the last row at the end still makes a toast.
    const int rows = int(LanguageSheets::Tips(0)->dataArray.size());
    EXPECT_EQ(tips->GetTips(rows), "");
    EXPECT_EQ(tips->GetTips(-1), "");
    EXPECT_EQ(tips->CreatTip(rows), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "tip " + std::to_string(rows) + " is outside the tips sheet"));
    EXPECT_TRUE(tips->CreatTip(rows - 1));
}

TEST_F(TipsTest, WithoutItsTemplateTheTipsStillReadButShowNoToast) {
    // A template without the tips component stands for a missing one.
    Resources::Register(GamePopOutTips::kTemplatePath, [](GameObject&) {});
    GamePopOutTips* tips = GamePopOutTips::Instance();
    ASSERT_TRUE(tips);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "GameTipsPool has no GamePopOutTips"));
    EXPECT_EQ(tips->GetTips(4), Row(0, 4));
    // With a canvas present, a missing parent cannot be the reason for the null below; only the
    // absent toast template is left.
    GameObject::CreateWith<RectTransform>("Canvas");
    EXPECT_EQ(tips->CreatTip(4), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no toast template"));
}

}  // namespace

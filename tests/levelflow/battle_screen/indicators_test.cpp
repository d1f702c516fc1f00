// The battle screen's small indicators: round label, hurt flash, shot-count label and the
// interface hub.
#include "levelflow/battle_ui/battle_scene_ui.h"
#include "levelflow/battle_ui/faqiu_context.h"
#include "levelflow/battle_ui/full_screen_image_effect.h"
#include "levelflow/battle_ui/leve_progress_ctrl.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/levelflow/battle_screen/battle_screen_support.h"

using namespace screentest;
using namespace qv;

namespace {

// Checks small parts of the battle interface one at a time, on objects built by hand instead of a
// loaded scene. The round text and the flash size are pure functions and are tried with tables of
// values. The other parts are components that prepare themselves in their first frame, so each
// test creates them, fills their fields, runs one frame and only then calls them and looks at the
// result.
struct IndicatorTest : BattleUiTest {};

TEST(RoundLabel, NeverShowsARoundPastTheTotal) {
    // The current round is cut down to the total: 11 of 10 reads 10/10, and with a total of 0
    // round 1 reads 0/0.
    struct Case { int cur, total; const char* text; } cases[] = {
        {0, 10, "0/10"}, {3, 10, "3/10"}, {10, 10, "10/10"}, {11, 10, "10/10"}, {1, 0, "0/0"}};
    for (const Case& c : cases) EXPECT_EQ(LeveProgressCtrl::RoundText(c.cur, c.total), c.text) << c.cur;
}

TEST(HurtFlash, CoversTheScreenAspect) {
    // The base size is 640 by 1136, and one side grows to cover other shapes. At 9/16 the width
    // stays 640 and the height is 640 / 0.5625 = 1137.8, cut to 1137; at 3/4 the height stays 1136
    // and the width becomes 1136 * 0.75 = 852.
    struct Case { float aspect; Vector2 size; } cases[] = {
        {9.f / 16.f, {640, 1137}}, {3.f / 4.f, {852, 1136}}, {640.f / 1136.f, {640, 1136}}};
    for (const Case& c : cases) {
        Vector2 s = FullScreenImageEffect::SizeFor(c.aspect);
        EXPECT_EQ(s.x, c.size.x) << c.aspect;
        EXPECT_EQ(s.y, c.size.y) << c.aspect;
    }
}

TEST_F(IndicatorTest, FlashFadesAndHidesAfterItsFirstShow) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = GameObject::CreateWith<RectTransform>("flash", canvas->transform());
    auto* fx = g->AddComponent<FullScreenImageEffect>();
    fx->image = g->AddComponent<Image>();
    Frames(1);
    EXPECT_FALSE(fx->image->enabled());
    // 1137 is the height SizeFor gives for a 9/16 screen, so the component has sized itself by the
    // end of its first frame.
    EXPECT_EQ(static_cast<RectTransform*>(g->transform())->sizeDelta().y, 1137);
    fx->Show();
    EXPECT_TRUE(fx->image->enabled());
    Frames(21);
    fx->Show();  // a second flash restarts at full alpha; the first Hide still ends it
    EXPECT_TRUE(fx->image->enabled());
    // This ends 42 frames after the first Show but only 21 after the second.
    Frames(21);
    EXPECT_FALSE(fx->image->enabled());
}

TEST_F(IndicatorTest, ShotLabelAndCancelButtonWaitForTheirObjects) {
    FaqiuContext::SetText("3/6");  // nothing there yet: no effect, no fault
    FaqiuContext::ShowCancelBtn(true);
    GameObject* cancel = GameObject::Create("cancel_btn");
    GameObject* cam = GameObject::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 11;
    GameObject* target = GameObject::Create("hero");
    target->transform()->SetPosition({1, -4, 0});
    GameObject* label = GameObject::Create("faqiu");
    label->transform()->SetPosition({0, 0, 7});
    label->AddComponent<Text>()->text = "old";
    auto* f = label->AddComponent<FaqiuContext>();
    f->Target = target->transform();
    f->Offset = {0, 1, 0};
    Frames(1);
    // The first frame hides the button and empties the label, whatever they held before. The same
    // static calls that did nothing above work from here on.
    EXPECT_FALSE(cancel->activeSelf());
    EXPECT_EQ(label->GetComponent<Text>()->text, "");
    FaqiuContext::SetText("3/6");
    FaqiuContext::ShowCancelBtn(true);
    EXPECT_EQ(label->GetComponent<Text>()->text, "3/6");
    EXPECT_TRUE(cancel->activeSelf());
    Frames(1);
    Vector3 p = label->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1);
    // The target at (1, -4) plus the offset (0, 1) gives (1, -3). Only y is scaled, by 5.5 over
    // the camera's size of 11, which makes -1.5; x stays 1 and z stays the label's own 7.
    EXPECT_FLOAT_EQ(p.y, -3 * 5.5f / 11);
    EXPECT_FLOAT_EQ(p.z, 7);
}

TEST_F(IndicatorTest, DeveloperPanelOnlyWithTheHostsDebugAnswer) {
    for (bool debug : {false, true}) {
        // Each pass starts from an engine that has been shut down, so nothing of the previous hub
        // is left. The debug answer is set before the hub's first frame, since the panel is
        // already shown or hidden when that frame ends.
        Engine::Shutdown();
        Context().isDebug = debug;
        GameObject* hub = GameObject::Create("BattleSceneUI");
        auto* ui = hub->AddComponent<BattleSceneUI>();
        ui->debugPanel = GameObject::Create("debugPanel", hub->transform());
        ui->tips = GameObject::Create("tips", hub->transform());
        ui->warning = GameObject::Create("warningTemplate");
        // The template is switched off, so a marker that comes back active must have been switched
        // on by Warning itself.
        ui->warning->SetActive(false);
        Frames(1);
        EXPECT_EQ(ui->debugPanel->activeSelf(), debug);
        EXPECT_FALSE(ui->tips->activeSelf());
        ui->Flicker();
        EXPECT_TRUE(ui->tips->activeSelf());
        ui->StopFlicker();
        EXPECT_FALSE(ui->tips->activeSelf());
        GameObject* parent = GameObject::Create("mob");
        GameObject* marker = ui->Warning({2, 3, 0}, parent->transform());
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_EQ(marker->transform()->parent(), parent->transform());
        EXPECT_FLOAT_EQ(marker->transform()->position().x, 2);
    }
}

}  // namespace

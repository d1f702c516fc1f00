// Pictures of the battle screen's intro, play and end banner, written to the folder named by
// QV_SHOT_DIR for a person to look at. The checks are only that they were made.
#include <filesystem>

#include "tests/support/game_sandbox.h"

#include "core/flow/game_state_viewer.h"
#include "battle/potions/potion_effect_ctrl.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "levelflow/battle_ui/do_tween_animation_zarn.h"
#include "levelflow/battle_ui/game_time_all_ui_ctr.h"
#include "levelflow/battle_ui/ignore_this_image.h"
#include "levelflow/battle_ui/leve_progress_ctrl.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/levelflow/battle_screen/battle_screen_support.h"

using namespace screentest;
using namespace qv;

namespace {

// Builds a battle screen from coloured boxes and labels, runs it through the intro, play and the
// end banner, and saves one picture of each. Rect creates a placed object, and Label and Box put a
// text or a plain image on it. The layout only has to look right, but some names and components
// matter: the intro clears and restores the graphics, and its buttons and the round label are
// found again by name. Each picture is taken at a moment when its stage is sure to be on screen.
RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* g = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}
Text* Label(const char* name, Transform* parent, Vector2 pos, const std::string& s, int size, Color c) {
    // Each label gets the same 600 by 80 rectangle with its text centred, so pos gives the middle
    // of the text, not its left edge.
    RectTransform* rt = Rect(name, parent, pos, {600, 80});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}
Image* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color c) {
    auto* img = Rect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    img->color = c;
    return img;
}

struct ScreenPng : BattleUiTest {};

TEST_F(ScreenPng, IntroPlayAndEndBanner) {
    qvtest::ShotDir shots("battle_screen_shots");
    // A reference into shots, so shots has to stay alive until the last file has been checked.
    const std::filesystem::path& out = shots.path;
    Profile().curLevelIndex = 8;
    Profile().curGameLevelIndex = 8;
    Context();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->localPosition = {0, 0, -10};
    GameObject* canvasObj = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObj->AddComponent<Canvas>();
    Transform* canvas = canvasObj->transform();

    // Positions are measured from the middle of the 720 by 1280 area, with y going up. The top bar
    // at y 590 and 100 high therefore ends at 590 + 50 = 640, the upper edge.
    RectTransform* ui = Rect("BattleUI", canvas, {0, 0}, {720, 1280});
    // Marked so that the intro leaves it visible; without the mark the first picture would lose
    // its background along with the rest of the interface.
    Box("background", ui, {0, 0}, {720, 1280}, {0.12f, 0.14f, 0.2f, 1})->gameObject()->AddComponent<IgnoreThisImage>();
    Box("topBar", ui, {0, 590}, {720, 100}, {0.25f, 0.3f, 0.45f, 1});
    // Left empty here, since UpdateprogressText writes the text once the component has been given
    // its label.
    Label("rounds", ui, {-250, 590}, "", 36, Color::white())->gameObject()->AddComponent<LeveProgressCtrl>();
    Box("starBar", ui, {120, 590}, {300, 30}, {0.9f, 0.75f, 0.2f, 1});
    Box("pauseBtn", ui, {310, 590}, {70, 70}, {0.8f, 0.8f, 0.8f, 1});
    Box("GZButton", ui, {-240, -560}, {140, 140}, {0.8f, 0.3f, 0.2f, 1});
    Box("SpellButton", ui, {240, -560}, {140, 140}, {0.3f, 0.5f, 0.9f, 1});
    Label("hp", ui, {0, -470}, "HP 120/120", 32, {0.4f, 1, 0.4f, 1});
    GameObject* blocker = Rect("FullScreenBlockUI", ui, {0, 0}, {720, 1280})->gameObject();

    RectTransform* b = Rect("BeforeFightingUI", canvas, {0, 0}, {720, 1280});
    RectTransform* bannerRt = Rect("banner", b, {0, 100}, {720, 240});
    bannerRt->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    Text* title = Label("title", bannerRt, {0, 0}, "LEVEL 8", 64, {1, 0.9f, 0.4f, 1});
    title->gameObject()->AddComponent<DoTweenAnimationZarn>()->ID = 0;
    // Lies on the same spot as the title, so the two would cover each other if both were drawn.
    // Their animations carry different IDs, 0 and 1, and the end text has 2.
    Text* go = Label("start", bannerRt, {0, 0}, "FIGHT!", 72, {1, 0.4f, 0.3f, 1});
    go->gameObject()->AddComponent<DoTweenAnimationZarn>()->ID = 1;
    Text* end = Label("EndText", b, {0, 100}, "VICTORY", 72, {1, 1, 0.6f, 1});
    end->gameObject()->AddComponent<DoTweenAnimationZarn>()->ID = 2;
    auto* banner = b->gameObject()->AddComponent<BeforeFightingUI>();
    banner->EndText = end->gameObject();

    GameObject* p = GameObject::CreateWith<RectTransform>("PotionEffect", canvas);
    // Its panel and icons are left unset: this test chooses no potion and loads no advert, so the
    // step has nothing to show.
    p->AddComponent<PotionEffectCtrl>();
    auto* intro = ui->gameObject()->AddComponent<GameTimeAllUICtr>();
    intro->FullScreenBlockUI = blocker;
    // Looked up by the names given to the boxes above; renaming a box there means changing it here
    // too.
    intro->GZButton = ui->Find("GZButton")->gameObject();
    intro->SpellButton = ui->Find("SpellButton")->gameObject();

    Frames(1);
    // The label is bound by hand before the first update, because that is the text
    // UpdateprogressText writes to.
    ui->Find("rounds")->gameObject()->GetComponent<LeveProgressCtrl>()->textProgress =
        ui->Find("rounds")->gameObject()->GetComponent<Text>();
    ui->Find("rounds")->gameObject()->GetComponent<LeveProgressCtrl>()->UpdateprogressText(1, 10);
    // 73 frames have run after this, well inside the 210 frames for which the interface is held
    // clear, so the picture shows the banner without the bars and buttons.
    Frames(72);  // 1.2 s: the title banner
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_intro.png").string()));

    // Waits for the state instead of a fixed number of frames, so a change in the length of the
    // intro or the potion step does not spoil the second picture.
    FramesUntil([] { return GameStateViewer::Instance()->gameState == GameState::Gaming; });
    ui->Find("rounds")->gameObject()->GetComponent<LeveProgressCtrl>()->UpdateprogressText(3, 10);
    Frames(10);
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_play.png").string()));

    // No action is given. The picture comes 40 frames later, while the banner stands for 180, so
    // the test is over before an action would be due.
    banner->ShowGameEnd(nullptr);
    Frames(40);
    ASSERT_TRUE(SceneRenderer::CapturePng((out / "battle_end_banner.png").string()));
    // file_size throws when a file is missing, but the ASSERTs above have already ended the test
    // in that case. The limit of 1000 bytes catches an empty or broken picture.
    for (const char* f : {"battle_intro.png", "battle_play.png", "battle_end_banner.png"})
        EXPECT_GT(std::filesystem::file_size(out / f), 1000u) << f;
}

}  // namespace

/*
 * Builds small scenes, turns them into a DrawList with BuildFrame and checks the commands and
 * vertices that come out. The order tests reduce a frame to a list of names, while the geometry
 * and material tests pick out one mesh command and read the vertices it points to. BuildFrame is
 * called directly, so a changed component shows in the next list without running a frame. Fill
 * polygons, rich text parsing and sprite sizes and paths are checked on their own, without a draw
 * list.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ui/draw_list.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sorting_layer.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace qv;
using namespace qv::test;

namespace {
// The sprite names of the frame's meshes and the texts' strings, in drawing order.
std::vector<std::string> DrawnNames() {
    DrawList list;
    BuildFrame(list);
    std::vector<std::string> names;
    // Commands of other kinds are skipped, so the expected lists hold only meshes and texts.
    for (auto& c : list.cmds) {
        // A mesh command without a sprite name is a plain coloured rectangle; the null check keeps
        // it from being dereferenced.
        if (c.kind == DrawKind::Mesh) names.push_back(c.sprite ? *c.sprite : "<solid>");
        // A text command carries an index into list.texts, and that entry points at the Text
        // component holding the string.
        if (c.kind == DrawKind::Text) names.push_back("text:" + list.texts[c.text].text->text);
    }
    return names;
}
// The object and its sprite share one name, so a test can look the object up with GameObject::Find
// by the name it expects in the drawing order. The object owns the returned component.
SpriteRenderer* MakeSprite(const std::string& name, const std::string& layer, int order) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = name;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}
}  // namespace

using DrawingTest = UiTest;

// Layers compare before orders: grass has order 5 but sits in the first layer, so it comes before
// hero with order 0. Canvases follow the world sprites by their own sorting number, so base (0)
// precedes top (3) although it was created later. Within a canvas a parent comes first, then its
// children, then its next sibling.
TEST_F(DrawingTest, WorldByLayerAndOrderThenCanvasesInHierarchyOrder) {
    SortingLayer::SetLayers({"Default", "battle"});
    MakeSprite("hero", "battle", 0);
    MakeSprite("grass", "Default", 5);
    MakeSprite("mob", "battle", 2);
    MakeSprite("mob2", "battle", 2);  // same order: creation decides
    RectTransform* top = MakeCanvas("top", 3);
    MakeImage(top, "popup", {}, {10, 10})->sprite = "popup";
    RectTransform* base = MakeCanvas("base", 0);
    Image* panel = MakeImage(base, "panel", {}, {10, 10});
    panel->sprite = "panel";
    Image* icon = MakeImage(panel->transform(), "icon", {}, {10, 10});
    icon->sprite = "icon";
    MakeImage(base, "tint", {}, {10, 10});  // no sprite: a solid rectangle
    auto* label = MakeRect(base, "label", {}, {100, 30})->gameObject()->AddComponent<Text>();
    label->text = "hi";
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"grass", "hero", "mob", "mob2", "panel", "icon", "<solid>",
                                                      "text:hi", "popup"}));

    // Inactive objects, disabled components and transparent graphics are left out.
    GameObject::Find("mob")->SetActive(false);
    // The icon is a child of the panel, so switching it off here means its absence does not depend
    // on the group added below.
    icon->SetEnabled(false);
    label->color.a = 0;
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;  // hides the panel, not its sibling
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"grass", "hero", "mob2", "<solid>", "popup"}));
}

// The main camera keeps its default depth and the UI camera gets 1, so the world's board comes
// before the bar on the UI camera's canvas. The board is expected once, although there are two
// cameras.
TEST_F(DrawingTest, CamerasDrawInDepthOrderWithTheirCanvases) {
    GameObject* main = GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    main->AddComponent<Camera>();
    GameObject* ui = GameObject::Create("UI Camera");
    auto* uiCam = ui->AddComponent<Camera>();
    uiCam->depth = 1;
    uiCam->clearFlags = CameraClearFlags::Depth;
    MakeSprite("board", "Default", 0);
    // The sorting number -10 would put this canvas first if it were compared with the camera
    // canvas.
    RectTransform* overlay = MakeCanvas("overlay", -10);
    MakeImage(overlay, "toast", {}, {10, 10})->sprite = "toast";
    GameObject* cg = GameObject::CreateWith<RectTransform>("hud");
    auto* hud = cg->AddComponent<Canvas>();
    hud->renderMode = RenderMode::ScreenSpaceCamera;
    hud->worldCamera = uiCam;
    MakeImage(cg->transform(), "bar", {}, {10, 10})->sprite = "bar";
    // Overlay canvases come after every camera whatever their order.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"board", "bar", "toast"}));
}

// The view is 2 * 6.4 = 12.8 units high on a 1280 pixel screen, which gives 100 pixels per unit.
// The sprite is 0.765 * 2 = 1.53 units wide after scaling, or 153 pixels, and its centre lies at x
// 360 + 100 = 460. The quad therefore spans x 383.5 to 536.5, and 76.5 pixels in height, as y is
// not scaled.
TEST_F(DrawingTest, SpriteQuadFollowsTheCameraAndTheTransform) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;  // 100 pixels per unit
    SpriteRenderer* s = MakeSprite("mob", "Default", 0);
    s->size = {0.765f, 0.765f};
    s->transform()->localPosition = {1, 2, 0};
    s->transform()->localScale = {2, 1, 1};
    DrawList list;
    BuildFrame(list);
    const DrawCmd* mesh = nullptr;
    // Keeps the last mesh; the scene has a single sprite, so that is its quad.
    for (auto& c : list.cmds)
        if (c.kind == DrawKind::Mesh) mesh = &c;
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->label);
    // The bounds start inside out, so the first vertex replaces them whatever its position. Taking
    // the extremes makes the check independent of how the quad is split and in which order its
    // corners are written.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (uint32_t i = 0; i < mesh->count; ++i) {
        Vector2 p = list.vertices[mesh->first + i].pos;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(x0, 360 + 100 - 76.5f, 0.01f);
    EXPECT_NEAR(x1, 360 + 100 + 76.5f, 0.01f);
    // Drawing space has y down: world y 2 is 200 pixels above the centre.
    EXPECT_NEAR((y0 + y1) / 2, 640 - 200, 0.01f);
    EXPECT_NEAR(y1 - y0, 76.5f, 0.01f);
}

// Each material value ends up in a different place: _Color in the vertex colours, _Black in the
// command's add colour, and _Range in the width of the geometry.
TEST_F(DrawingTest, MaterialValuesReachTheDrawing) {
    SpriteRenderer* s = MakeSprite("mob", "Default", 0);
    auto shared = std::make_shared<Material>("Spine");
    s->sharedMaterial = shared;
    // Asking for material() gives the renderer its own copy. Colours set on it must not reach the
    // shared material, which other renderers may use.
    Material* own = s->material();
    EXPECT_NE(own, shared.get());
    own->SetColor("_Color", Color::red());
    own->SetColor("_Black", {0.58f, 0.58f, 0.58f, 0});
    own->SetFloat("_Range", 0.25f);
    EXPECT_FALSE(shared->HasColor("_Color"));
    DrawList list;
    BuildFrame(list);
    const DrawCmd* mesh = nullptr;
    for (auto& c : list.cmds)
        if (c.kind == DrawKind::Mesh) mesh = &c;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(list.vertices[mesh->first].color, Color::red());
    EXPECT_NEAR(mesh->add.r, 0.58f, 1e-6f);
    float x0 = 1e9f, x1 = -1e9f;
    for (uint32_t i = 0; i < mesh->count; ++i) {
        x0 = std::min(x0, list.vertices[mesh->first + i].pos.x);
        x1 = std::max(x1, list.vertices[mesh->first + i].pos.x);
    }
    // The screen's 1280 pixels cover twice the orthographic size in units, so this is the width of
    // one unit in pixels. A _Range of 0.25 leaves a quarter of it.
    float full = 1.f * 1280 / (2 * Camera::kDefaultOrthographicSize);  // a 1-unit placeholder
    EXPECT_NEAR(x1 - x0, full * 0.25f, 0.01f);
    // A grey material marks the drawing grey.
    auto grey = std::make_shared<Material>("UI_Gray");
    Image* img = MakeImage(MakeCanvas(), "icon", {}, {10, 10});
    img->material = grey;
    BuildFrame(list);
    // Canvas drawing follows the world sprites, so the last command belongs to the image and not
    // to the mob.
    EXPECT_TRUE(list.cmds.back().gray);
}

// Points are fractions of the image rectangle, with (0, 0) at the bottom left and y up. The order
// of the points matters too, since they are compared one by one.
TEST_F(DrawingTest, FillPolygons) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool cw;
        float amount;
        std::vector<Vector2> want;
    };
    using M = Image::FillMethod;
    // Origin 1 mirrors the horizontal fill: 0.3 from the right starts at x 1 - 0.3 = 0.7. Radial
    // shapes begin with their pivot, and pass through a corner of the rectangle when the sweep
    // crosses it. Half of a Radial90 is 45 degrees, which ends exactly in the corner (1, 1), so
    // three points are enough.
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.3f, {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}},
        {M::Horizontal, 1, true, 0.3f, {{0.7f, 0}, {1, 0}, {1, 1}, {0.7f, 1}}},
        {M::Vertical, 0, true, 0.5f, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
        // A quarter clockwise from the top: centre, top middle, top right corner, right middle.
        {M::Radial360, 2, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        // Half counter-clockwise from the bottom: to the left edge's corners... the right side.
        {M::Radial360, 0, false, 0.5f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
        {M::Radial90, 0, true, 0.5f, {{0, 0}, {0, 1}, {1, 1}}},
        {M::Radial180, 0, true, 1.f, {{0.5f, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        Vector2 pts[8];
        int n = Image::FillPolygon(c.method, c.origin, c.cw, c.amount, pts);
        // Stops the test on a wrong count, because the loop below indexes the expected points with
        // n.
        ASSERT_EQ(n, int(c.want.size())) << int(c.method) << " " << c.origin;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(pts[i].x, c.want[size_t(i)].x, 1e-4f) << int(c.method) << " point " << i;
            EXPECT_NEAR(pts[i].y, c.want[size_t(i)].y, 1e-4f) << int(c.method) << " point " << i;
        }
    }
    Vector2 pts[8];
    // An amount of zero gives no polygon at all, not one with zero area.
    EXPECT_EQ(Image::FillPolygon(M::Radial360, 0, true, 0, pts), 0);
}

// The text is cut wherever the style changes, so the plain pieces between tags are runs of their
// own: "Get ", "500", " gold, ", "now", " ", "big" and " <nope>" make seven.
TEST_F(DrawingTest, RichTextRuns) {
    std::vector<TextRun> runs;
    ParseRichText("Get <color=#FF8000>500</color> gold, <b>now</b> <size=30>big</size> <nope>", true, runs);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "500");
    EXPECT_TRUE(runs[1].hasColor);
    // The hex pair 80 is 128, scaled to the range 0 to 1.
    EXPECT_NEAR(runs[1].color.g, 128 / 255.f, 1e-4f);
    EXPECT_EQ(runs[3].text, "now");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[5].text, "big");
    EXPECT_EQ(runs[5].size, 30);
    EXPECT_EQ(runs[6].text, " <nope>");  // unknown tags show as written
    ParseRichText("<color=green>定位</color>", true, runs);
    // One run after the seven above: the parser replaces what the vector held instead of adding to
    // it.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, (Color{0, 0.5f, 0, 1}));
    // With the rich flag off the tags are ordinary characters and stay in the text.
    ParseRichText("<b>x</b>", false, runs);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    // The closing b has no opening tag to match, so it is kept as text while the matched colour
    // pair is removed.
    EXPECT_EQ(StripRichText("<color=red>a</color>b</b>"), "ab</b>");
}

TEST_F(DrawingTest, NativeSizeComesFromThePngAndNamesCannotEscape) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("qv_ui_assets_" + std::to_string(::getpid()));
    // An ofstream does not create missing directories, so this has to come before the file is
    // written.
    std::filesystem::create_directories(dir / "sprites");
    {
        // Just the signature and the header chunk: all the size reader needs.
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 0, 0, 64, 0, 0, 0, 32};
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its size is read.
        std::ofstream(dir / "sprites" / "coin.png", std::ios::binary).write(reinterpret_cast<const char*>(png), 24);
    }
    Assets::SetRoot(dir.string());
    EXPECT_EQ(Sprite("coin").nativeSize(), (Vector2{64, 32}));
    // A name without a file still has a usable size, 100 x 100.
    EXPECT_EQ(Sprite("missing").nativeSize(), (Vector2{100, 100}));
    Image* img = MakeImage(MakeCanvas(), "icon", {}, {10, 10});
    img->sprite = "coin";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), (Vector2{64, 32}));
    // Names that climb up, start at the root or contain a dot segment give an empty path; an
    // ordinary subfolder is allowed.
    EXPECT_EQ(Assets::SpritePath("../secret"), "");
    EXPECT_EQ(Assets::SpritePath("/etc/passwd"), "");
    EXPECT_EQ(Assets::SpritePath("ui/./x"), "");
    EXPECT_EQ(Assets::SpritePath("ui/coin"), dir.string() + "/sprites/ui/coin.png");
    // The root is set by a static call and would outlast this test, leaving later ones pointing at
    // a directory that is removed below.
    Assets::SetRoot("");
    Assets::ClearCache();
    std::filesystem::remove_all(dir);
}

/*
 * Builds small scenes out of game objects, renders them to an RGBA buffer and judges the result by
 * reading pixels back. A test first creates a canvas and its graphics, then calls CaptureRgba, and
 * afterwards maps rectangles or world points to image positions. Screen coordinates start at the
 * bottom left while image rows start at the top, so the lookups flip y before indexing four bytes
 * per pixel. The fixture shuts the engine down on both sides of a test, because scene, log and
 * assets are static state shared by the process. The gradient test also inspects the draw list,
 * the step between the scene and its pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mask.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/glyph_gradient.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
// The tests use canvas coordinates directly as pixel positions, so one canvas unit has to be one
// image pixel. Literals such as 360 below are half of the 720 pixel width and go wrong if the size
// changes.
constexpr int W = SceneRenderer::kWidth, H = SceneRenderer::kHeight;

struct RenderTest : ::testing::Test {
    void SetUp() override {
        // Objects left over from another test in the same process would be drawn into this one's
        // image, so the scene is emptied before anything is built.
        Engine::Shutdown();
        // Captured messages outlive a scene. Without clearing them, a later Log::Contains could
        // match an error from an earlier test.
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Engine::Shutdown(); }
    static void Frames(int n) {
        // The time step is a fixed sixtieth of a second, so the result doesn't depend on how fast
        // the machine runs.
        for (int i = 0; i < n; ++i) Engine::Frame(1.0 / 60);
    }

    RectTransform* MakeCanvas() {
        GameObject* g = GameObject::CreateWith<RectTransform>("Canvas");
        g->AddComponent<Canvas>();
        return static_cast<RectTransform*>(g->transform());
    }
    // Anchor and pivot sit at the top left, so top is the distance in pixels from the parent's
    // upper edge down to the text's upper edge. The 680 width with a 20 offset leaves equal
    // margins on a 720 canvas. Callers may change size, font size or anchors afterwards, as long
    // as they do so before the capture.
    Text* MakeText(RectTransform* parent, const std::string& name, const std::string& s, float top, const std::string& font = "DejaVuSans") {
        GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(g->transform());
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({680, 110});
        rt->SetAnchoredPosition({20, -top});
        auto* t = g->AddComponent<Text>();
        t->text = s;
        t->font = font;
        t->fontSize = 56;
        t->color = Color::white();
        return t;
    }
};

// Pixels of the image inside a screen rectangle (origin bottom left) that differ from bg.
int CountInk(const std::vector<uint8_t>& px, Rect r, const uint8_t bg[3]) {
    int n = 0;
    // The rectangle is clamped to the image, so callers may pass one that reaches past an edge; a
    // rectangle wholly outside gives an empty range and a count of 0.
    int x0 = std::max(0, int(r.x)), x1 = std::min(W, int(r.x + r.width));
    // Flips the rectangle into image rows. A text made with top 40 and height 110 has its bottom
    // at 1130 and its top at 1240, which gives rows 40 up to but not including 150.
    int y0 = std::max(0, int(H - (r.y + r.height))), y1 = std::min(H, int(H - r.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &px[(size_t(y) * W + x) * 4];
            // The three channel differences are added and must exceed 60, so faint edges count as
            // background. Against 24, 26, 38 a pixel of 44, 46, 58 sums to exactly 60 and is not
            // ink.
            if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 60) ++n;
        }
    return n;
}

// Corner 0 is the bottom left and corner 2 the top right, so their difference gives width and
// height. This holds for unrotated texts only; a rotated one would need the extremes of all four
// corners.
Rect ScreenRect(const Text* t) {
    Vector3 c[4];
    t->rectTransform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
}  // namespace

TEST_F(RenderTest, MultilingualTextsShowEveryGlyph) {
    RectTransform* canvas = MakeCanvas();
    // The tops are 140 apart and the rectangles 110 high, which leaves 30 pixels between
    // neighbours, so ink counted for one text is not borrowed from the next.
    std::vector<Text*> texts = {
        MakeText(canvas, "en", "Hello, brave hero", 40),
        MakeText(canvas, "ru", "Привет, герой", 180),
        MakeText(canvas, "tr", "Şişli ğüç İı", 320),
        MakeText(canvas, "zhs", "简体中文", 460),
        MakeText(canvas, "zht", "繁體中文", 600),
        MakeText(canvas, "zh_font", "简体中文", 740, "wqy-microhei"),
    };
    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    // When the variable is set, its value is the path of a PNG written for viewing; the checks use
    // the buffer captured above and don't depend on it.
    const char* out = std::getenv("QV_CAPTURE");
    if (out) SceneRenderer::CapturePng(out);
    // This has to match the colour the renderer leaves where nothing is drawn. If the clear colour
    // moves by more than the ink threshold, empty areas count as ink.
    const uint8_t bg[3] = {24, 26, 38};
    for (Text* t : texts) EXPECT_GT(CountInk(px, ScreenRect(t), bg), 400) << t->gameObject()->name;
}

TEST_F(RenderTest, ChineseGlyphsAreRealShapesNotBoxes) {
    // Missing glyphs would draw the same box for every character; real ones differ.
    RectTransform* canvas = MakeCanvas();
    Text* a = MakeText(canvas, "a", "简", 40);
    Text* b = MakeText(canvas, "b", "體", 200);
    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    const uint8_t bg[3] = {24, 26, 38};
    Rect ra = ScreenRect(a), rb = ScreenRect(b);
    int differ = 0, inkA = 0;
    // Both texts have the same size, font and left edge, so equal offsets inside their rectangles
    // compare the same part of each glyph. Two identical boxes would give a difference of 0.
    for (int y = 0; y < int(ra.height); ++y)
        for (int x = 0; x < int(ra.width); ++x) {
            auto ink = [&](Rect r) {
                // Here y counts down from the rectangle's top edge: for the first text the row is
                // 1280 - 1240 + y, so it starts at 40, and for the second at 200.
                const uint8_t* p = &px[(size_t(H - int(r.y + r.height) + y) * W + int(r.x) + x) * 4];
                return std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 60;
            };
            bool ia = ink(ra), ib = ink(rb);
            inkA += ia;
            differ += ia != ib;
        }
    EXPECT_GT(inkA, 200);
    // The bound scales with the first glyph's ink, so it keeps its meaning if the font size
    // changes. The check on inkA before it stops two blank texts from being judged by a bound of
    // 0.
    EXPECT_GT(differ, inkA / 3);
}

TEST_F(RenderTest, BattleLikeSceneDrawsWorldAndInterface) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    // The board: 9 rows of 6 placeholder monsters.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 6; ++c) {
            // Leaves holes in the board: row 0 column 0 gives 0 and row 1 column 3 gives 16, both
            // divisible by 4, so those cells stay empty.
            if ((r * 7 + c * 3) % 4 == 0) continue;
            GameObject* m = GameObject::Create("mob");
            // Six columns 0.765 apart span 3.825, and starting at minus half of that, -1.9125,
            // centres the board on x = 0. Rows run downwards from 4.2 to -1.92.
            m->transform()->localPosition = {-1.9125f + 0.765f * c, 4.2f - 0.765f * r, 0};
            auto* sr = m->AddComponent<SpriteRenderer>();
            sr->sprite = (r + c) % 3 == 0 ? "slime" : (r + c) % 3 == 1 ? "bat" : "golem";
            sr->size = {0.7f, 0.7f};
            sr->sortingLayerName = "battle";
            sr->sortingOrder = r;
        }
    GameObject* hero = GameObject::Create("hero");
    hero->transform()->localPosition = {0, -3.6f, 0};
    auto* hs = hero->AddComponent<SpriteRenderer>();
    hs->sprite = "hero_aoshu";
    hs->size = {1.2f, 1.2f};
    auto* line = hero->AddComponent<LineRenderer>();
    line->positions = {{0, -3.6f, 0}, {1.5f, 0, 0}};
    line->startWidth = line->endWidth = 0.06f;
    line->startColor = {1, 1, 1, 0.9f};
    line->endColor = {1, 1, 0.3f, 0.2f};

    RectTransform* canvas = MakeCanvas();
    // A hit-point bar: a plain frame and a horizontal fill.
    GameObject* bar = GameObject::CreateWith<RectTransform>("hpBar", canvas);
    auto* brt = static_cast<RectTransform*>(bar->transform());
    brt->SetAnchors({0.5f, 0}, {0.5f, 0});
    brt->SetSizeDelta({500, 36});
    brt->SetAnchoredPosition({0, 130});
    bar->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    GameObject* fill = GameObject::CreateWith<RectTransform>("fill", brt);
    static_cast<RectTransform*>(fill->transform())->Stretch();
    auto* fi = fill->AddComponent<Image>();
    fi->color = {0.85f, 0.15f, 0.2f, 1};
    fi->type = Image::Type::Filled;
    fi->fillMethod = Image::FillMethod::Horizontal;
    fi->fillAmount = 0.6f;
    Text* hp = MakeText(brt, "hpText", "<b>60</b>/100", 0);
    // Replaces the top left placement from MakeText, so the caption fills the bar and its centre
    // alignment refers to the bar's centre.
    hp->rectTransform()->Stretch();
    hp->fontSize = 26;
    hp->alignment = TextAnchor::MiddleCenter;
    hp->gameObject()->AddComponent<Outline>()->effectColor = {0, 0, 0, 1};
    // A round skill button with a radial cool-down and a wrapped caption.
    GameObject* skill = GameObject::CreateWith<RectTransform>("skillBtn", canvas);
    auto* srt = static_cast<RectTransform*>(skill->transform());
    srt->SetAnchors({1, 0}, {1, 0});
    srt->SetSizeDelta({140, 140});
    srt->SetAnchoredPosition({-100, 100});
    skill->AddComponent<Image>()->sprite = "skill_fire";
    GameObject* cd = GameObject::CreateWith<RectTransform>("cooldown", srt);
    static_cast<RectTransform*>(cd->transform())->Stretch();
    auto* cdi = cd->AddComponent<Image>();
    cdi->color = {0, 0, 0, 0.55f};
    cdi->type = Image::Type::Filled;
    // The fill method is left at its default, which is the radial one the wedge check below relies
    // on.
    cdi->fillAmount = 0.35f;
    Text* top = MakeText(canvas, "banner", "<color=#FFD24A>Round 3</color> — a long caption that wraps onto a second line", 20);
    top->fontSize = 30;
    top->alignment = TextAnchor::UpperCenter;
    Frames(1);

    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    if (const char* out = std::getenv("QV_CAPTURE_SCENE")) SceneRenderer::CapturePng(out);
    const uint8_t bg[3] = {24, 26, 38};
    auto at = [&](Vector3 world) {
        // The projected point counts up from the bottom, so screen y 0 is image row H - 1. There
        // is no bounds check: a world point outside the camera's view would index outside the
        // buffer.
        Vector3 s = cam->WorldToScreenPoint(world);
        const uint8_t* p = &px[(size_t(H - 1 - int(s.y)) * W + int(s.x)) * 4];
        return std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]);
    };
    EXPECT_GT(at({0, -3.6f, 0}), 60);    // the hero
    EXPECT_GT(at({1.0f, -1.2f, 0}), 60); // on the aim line, between cells
    // The bar's fill ends at 60 percent: red before, the dark frame after.
    int y = H - 1 - 130;
    // The bar is 500 wide and centred on 360, so it begins at x 110 and its 60 percent fill ends
    // at 410. This sample lies at 210, inside the fill; the next lies at 510, beyond it. Both stay
    // clear of the small caption in the middle.
    const uint8_t* red = &px[(size_t(y) * W + 360 - 250 + 100) * 4];
    const uint8_t* frame = &px[(size_t(y) * W + 360 + 150) * 4];
    EXPECT_GT(red[0], 150);
    EXPECT_LT(frame[0], 60);
    // The cool-down darkens a wedge from the bottom going clockwise (the lower left).
    const uint8_t* shaded = &px[(size_t(H - 1 - 60) * W + 570) * 4];
    const uint8_t* clear = &px[(size_t(H - 1 - 60) * W + 670) * 4];
    EXPECT_LT(shaded[0] + shaded[1] + shaded[2] + 60, clear[0] + clear[1] + clear[2]);
}

TEST_F(RenderTest, CapturePngWritesAFile) {
    MakeText(MakeCanvas(), "t", "png", 40);
    std::string path = ::testing::TempDir() + "/qv_capture_test.png";
    // A file left by an earlier run would let the open below succeed even if nothing had been
    // written.
    std::remove(path.c_str());
    ASSERT_TRUE(SceneRenderer::CapturePng(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // The second to fourth bytes of a PNG signature spell the format's name, so one letter tells
    // it from an empty or raw file.
    EXPECT_EQ(sig[1], 'P');
    std::remove(path.c_str());
    // A path whose folder doesn't exist has to give false and an error in the log, not a crash or
    // a silent success.
    EXPECT_FALSE(SceneRenderer::CapturePng("/nonexistent-dir/x.png"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot write"));
}

TEST_F(RenderTest, ArtFromAssetsReplacesThePlaceholder) {
    // Make a sprite file with the renderer itself: a frame that is all one colour.
    auto dir = std::filesystem::temp_directory_path() / ("qv_render_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    {
        RectTransform* canvas = MakeCanvas();
        GameObject* g = GameObject::CreateWith<RectTransform>("fill", canvas);
        static_cast<RectTransform*>(g->transform())->Stretch();
        g->AddComponent<Image>()->color = {0.1f, 0.9f, 0.2f, 1};
        ASSERT_TRUE(SceneRenderer::CapturePng((dir / "sprites" / "leaf.png").string()));
        // The full-screen green image must be gone before the second scene is built, or it would
        // still be drawn there and colour the samples below.
        Engine::Shutdown();
    }
    // A sprite name is looked up as sprites/name.png under this root, so "leaf" finds the file
    // just written.
    Assets::SetRoot(dir.string());
    RectTransform* canvas = MakeCanvas();
    GameObject* withArt = GameObject::CreateWith<RectTransform>("art", canvas);
    auto* img = withArt->AddComponent<Image>();
    img->sprite = "leaf";
    img->SetNativeSize();
    // The file is a capture of the whole screen, so its native size is the screen's. The image is
    // then shrunk to 200 by 200 to leave room for the placeholder.
    EXPECT_EQ(img->rectTransform()->size(), (Vector2{720, 1280}));
    img->rectTransform()->SetSizeDelta({200, 200});
    img->rectTransform()->SetAnchoredPosition({-200, 0});
    GameObject* noArt = GameObject::CreateWith<RectTransform>("none", canvas);
    auto* ph = noArt->AddComponent<Image>();
    ph->sprite = "no_such_leaf";
    ph->rectTransform()->SetSizeDelta({200, 200});
    ph->rectTransform()->SetAnchoredPosition({200, 0});
    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    // The art is centred at (160, 640) and spans x 60 to 260, so x 190 is well inside. The fill
    // colour 0.1, 0.9, 0.2 times 255 gives about 26, 230, 51; the tolerance of 3 allows for
    // rounding and filtering.
    const uint8_t* art = &px[(size_t(640) * W + 160 + 30) * 4];
    EXPECT_NEAR(art[0], 26, 3);
    EXPECT_NEAR(art[1], 230, 3);
    EXPECT_NEAR(art[2], 51, 3);
    // The placeholder is opaque and not the art's colour.
    const uint8_t* ph1 = &px[(size_t(600) * W + 560 - 60) * 4];
    EXPECT_EQ(ph1[3], 255);
    EXPECT_GT(std::abs(ph1[1] - 230) + std::abs(ph1[0] - 26), 40);
    // Root and cache are static and outlive the scene, so they are reset here before the folder
    // they refer to is deleted.
    Assets::SetRoot("");
    Assets::ClearCache();
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, WrappedAndBestFitTextsStayInTheirRectangles) {
    RectTransform* canvas = MakeCanvas();
    Text* para = MakeText(canvas, "para", "Tap a monster to see its skills. Heroes grow stronger with every upgrade card.", 100);
    para->fontSize = 30;
    para->rectTransform()->SetSizeDelta({300, 400});
    Text* fit = MakeText(canvas, "fit", "A title far too long for its box", 600);
    fit->rectTransform()->SetSizeDelta({250, 60});
    fit->resizeTextForBestFit = true;
    fit->resizeTextMinSize = 8;
    fit->resizeTextMaxSize = 60;
    // With overflow the line isn't wrapped, so the title can only stay inside its 250 pixels by
    // taking a smaller size between the two limits.
    fit->horizontalOverflow = HorizontalWrapMode::Overflow;
    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    if (const char* out = std::getenv("QV_CAPTURE_WRAP")) SceneRenderer::CapturePng(out);
    const uint8_t bg[3] = {24, 26, 38};
    for (Text* t : {para, fit}) {
        Rect r = ScreenRect(t);
        int inside = CountInk(px, r, bg);
        // Counts again with 40 more pixels on each side; equal counts mean the margin holds no
        // ink. The paragraph ends at y 780 and the title starts at 680, so neither enlarged
        // rectangle reaches the other text.
        int all = CountInk(px, {r.x - 40, r.y - 40, r.width + 80, r.height + 80}, bg);
        EXPECT_GT(inside, 500) << t->name();
        EXPECT_EQ(all, inside) << t->name();
    }
    // The paragraph needs several lines: its wrapped height is well above one line.
    EXPECT_GT(para->preferredHeight(), 3 * 30);
    // More than twice the 300 pixel box: the preferred width measures the text unwrapped, while
    // the preferred height above follows the wrapping.
    EXPECT_GT(para->preferredWidth(), 600);
}

TEST_F(RenderTest, ScrollViewMaskClipsItsContent) {
    RectTransform* canvas = MakeCanvas();
    GameObject* view = GameObject::CreateWith<RectTransform>("view", canvas);
    auto* vrt = static_cast<RectTransform*>(view->transform());
    vrt->SetSizeDelta({400, 300});
    // This colour is about 51, 51, 77, which differs from the background by 91 in total, so the
    // bare view counts as ink in the last check.
    view->AddComponent<Image>()->color = {0.2f, 0.2f, 0.3f, 1};
    view->AddComponent<RectMask2D>();
    // A tall column of rows, most of it below the view.
    for (int i = 0; i < 8; ++i) {
        GameObject* row = GameObject::CreateWith<RectTransform>("row" + std::to_string(i), vrt);
        auto* rrt = static_cast<RectTransform*>(row->transform());
        rrt->SetSizeDelta({360, 80});
        // The view covers y 490 to 790. Row 0 is centred at 750 and touches its top edge; row 2
        // still fits; row 3 spans 410 to 490 and starts exactly below it. Row 7 is centred at 50,
        // still on screen, so it is missing from the image only if the mask clips it.
        rrt->SetAnchoredPosition({0, 110 - 100.f * i});
        row->AddComponent<Image>()->sprite = "level_" + std::to_string(i + 1);
        // The wheel turns: a rotated badge on each row.
        GameObject* badge = GameObject::CreateWith<RectTransform>("badge", rrt);
        auto* brt = static_cast<RectTransform*>(badge->transform());
        brt->SetSizeDelta({40, 40});
        brt->SetAnchoredPosition({150, 0});
        // Rotated quads have to be clipped as well as upright ones, so a badge of a hidden row
        // must vanish along with the row.
        brt->SetLocalEulerAngles({0, 0, 30});
        badge->AddComponent<Image>()->color = {1, 0.8f, 0.1f, 1};
    }
    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    if (const char* out = std::getenv("QV_CAPTURE_CLIP")) SceneRenderer::CapturePng(out);
    const uint8_t bg[3] = {24, 26, 38};
    // Rows reach below the view (y 490 on screen) but nothing is drawn there.
    EXPECT_EQ(CountInk(px, {0, 0, float(W), 485}, bg), 0);
    // The area holds 400 times 290, or 116000 pixels, so more than 100000 means nearly all of the
    // view is painted and the mask hasn't removed its own contents.
    EXPECT_GT(CountInk(px, {160, 495, 400, 290}, bg), 100000);
}

namespace {
// A text's gradient as the game's effect supplies it: fixed edges.
struct FixedGradient : GlyphGradientSource {
    GlyphGradient g;
    // Hands out the address of the member, not a copy. It stays valid while the component lives,
    // and the draw list check compares against this same address.
    const GlyphGradient* Current() const override { return &g; }
};

struct Ink {
    // Starts inverted, so the first ink pixel sets all four bounds. Without ink x1 stays below x0,
    // and Letters then finds no columns. All bounds are inclusive.
    int x0 = W, x1 = -1, y0 = H, y1 = -1;  // the ink's box, image rows from the top
};
// Bright pixels (the text) inside a screen rectangle.
bool IsInk(const uint8_t* p) { return std::max({p[0], p[1], p[2]}) > 100; }
// Ink here means a channel above 100, not a distance from the background: the background peaks at
// 38, while pure red, green or blue text reaches 255.
Ink InkBox(const std::vector<uint8_t>& px, Rect r) {
    Ink b;
    for (int y = std::max(0, int(H - (r.y + r.height))); y < std::min(H, int(H - r.y)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(W, int(r.x + r.width)); ++x)
            if (IsInk(&px[(size_t(y) * W + x) * 4])) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}
// The mean colour of the ink in columns [x0, x1) and rows [y0, y1).
Color MeanInk(const std::vector<uint8_t>& px, int x0, int x1, int y0, int y1) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (const uint8_t* p = &px[(size_t(y) * W + x) * 4]; IsInk(p)) r += p[0], g += p[1], b += p[2], ++n;
    // A region without ink would divide by zero, so it gives transparent black instead.
    return n ? Color{r / n / 255, g / n / 255, b / n / 255, 1} : Color{0, 0, 0, 0};
}
// The column spans of each letter (ink columns separated by empty ones).
std::vector<std::pair<int, int>> Letters(const std::vector<uint8_t>& px, const Ink& box) {
    std::vector<std::pair<int, int>> out;
    int start = -1;
    // Runs one column past the box. The inner loop reads no pixels there, so the column counts as
    // empty and closes the last letter without leaving the image.
    for (int x = box.x0; x <= box.x1 + 1; ++x) {
        bool any = false;
        for (int y = box.y0; y <= box.y1 && x <= box.x1; ++y) any = any || IsInk(&px[(size_t(y) * W + x) * 4]);
        if (any && start < 0) start = x;
        // Spans are half open: ink in columns 10 to 14 is stored as {10, 15}, so the width is the
        // plain difference.
        if (!any && start >= 0) out.push_back({start, x}), start = -1;
    }
    return out;
}
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
}  // namespace

// Each letter runs through the whole gradient on its own: top to bottom, or left to right;
// one colour paints the letters in it; multiplying keeps the text's own colour.
TEST_F(RenderTest, GradientTextsPaintEachGlyphThroughItsBands) {
    struct Case {
        const char* what;
        bool vertical, multiply;
        Color textColor;
        std::vector<GlyphGradient::Edge> edges;
        // Expected dominant channel (0 r, 1 g, 2 b) at each letter's start (top or left) and end.
        int atStart, atEnd;
        // A negative value means no middle check. Two edges at 0.7 make a hard step, so the probe
        // at 0.8 must be blue and the one at 0.6 still red.
        float midAt = -1;  // and at this fraction of the height, when set
        int atMid = 0;
    } cases[] = {
        {"top to bottom", true, false, Color::white(), {{0, kRed}, {1, kBlue}}, 0, 2},
        {"left to right, letter by letter", false, false, Color::white(), {{0, kRed}, {1, kBlue}}, 0, 2},
        {"edges at their own fractions", true, false, Color::white(), {{0, kRed}, {0.7f, kRed}, {0.7f, kBlue}, {1, kBlue}}, 0, 2, 0.8f, 2},
        {"edges at their own fractions, above", true, false, Color::white(), {{0, kRed}, {0.7f, kRed}, {0.7f, kBlue}, {1, kBlue}}, 0, 2, 0.6f, 0},
        {"one colour", true, false, Color::white(), {{0, kGreen}, {1, kGreen}}, 1, 1},
        {"replacing ignores the text's colour", true, false, kRed, {{0, kGreen}, {1, kGreen}}, 1, 1},
        {"multiplying keeps it", true, true, Color{1, 1, 0, 1}, {{0, kGreen}, {1, kRed}}, 1, 0},
    };
    for (const Case& c : cases) {
        // Drops the previous case's text, or the draw list would hold more than the one entry
        // expected below.
        Engine::Shutdown();
        RectTransform* canvas = MakeCanvas();
        // The crossbar joins the two legs of an H, so each letter is one unbroken run of columns.
        // Its legs also give ink at the top, bottom, left and right, where the samples are taken.
        Text* t = MakeText(canvas, "word", "HH", 400);
        t->fontSize = 96;
        t->color = c.textColor;
        auto* fx = t->gameObject()->AddComponent<FixedGradient>();
        fx->g.vertical = c.vertical;
        fx->g.multiply = c.multiply;
        fx->g.count = int(c.edges.size());
        for (size_t k = 0; k < c.edges.size(); ++k) fx->g.edges[k] = c.edges[k];

        // The draw list carries the gradient to the backend.
        DrawList list;
        BuildFrame(list);
        ASSERT_EQ(list.texts.size(), 1u) << c.what;
        // The same address has to come through, which shows that the text took its gradient from
        // the component beside it.
        EXPECT_EQ(list.texts[0].gradient, &fx->g) << c.what;

        std::vector<uint8_t> px;
        ASSERT_TRUE(SceneRenderer::CaptureRgba(px)) << c.what;
        if (const char* dir = std::getenv("QV_CAPTURE_GRADIENT")) SceneRenderer::CapturePng(std::string(dir) + "/" + c.what + ".png");
        const Ink box = InkBox(px, ScreenRect(t));
        // With at least 42 rows of ink, the sixth sampled at each end is no fewer than 7 rows,
        // enough for a steady mean.
        ASSERT_GT(box.y1 - box.y0, 40) << c.what;
        const auto letters = Letters(px, box);
        ASSERT_EQ(letters.size(), 2u) << c.what;
        // Checking both letters separately shows that the gradient restarts: stretched over the
        // whole word, the second H would begin near the middle of the blend instead of at the
        // first colour.
        for (auto [x0, x1] : letters) {
            const int h = box.y1 - box.y0 + 1, w = x1 - x0;
            Color first = c.vertical ? MeanInk(px, x0, x1, box.y0, box.y0 + h / 6) : MeanInk(px, x0, x0 + w / 6, box.y0, box.y1);
            // The box is inclusive at the bottom, hence the + 1, while a letter's x1 is already
            // one past its last column.
            Color last = c.vertical ? MeanInk(px, x0, x1, box.y1 - h / 6, box.y1 + 1) : MeanInk(px, x1 - w / 6, x1, box.y0, box.y1);
            // Ties go to the earlier channel, red before green before blue.
            auto dominant = [](Color k) { return k.r >= k.g && k.r >= k.b ? 0 : k.g >= k.b ? 1 : 2; };
            EXPECT_EQ(dominant(first), c.atStart) << c.what << " letter at " << x0 << " " << first.r << "," << first.g << "," << first.b;
            EXPECT_EQ(dominant(last), c.atEnd) << c.what << " letter at " << x0;
            if (c.midAt >= 0) {
                // For a height of 70 and 0.8 this is 56 rows down, and the five rows 54 to 58 all
                // lie below the step at 49.
                const int y = box.y0 + int(c.midAt * float(h));
                EXPECT_EQ(dominant(MeanInk(px, x0, x1, y - 2, y + 3)), c.atMid) << c.what << " letter at " << x0;
            }
            if (c.multiply) {
                EXPECT_LT(last.b, 0.1f) << c.what;  // yellow text times red: no blue
            }
        }
    }
    // Without a usable gradient the text is drawn plainly.
    Engine::Shutdown();
    Text* t = MakeText(MakeCanvas(), "plain", "HH", 400);
    auto* fx = t->gameObject()->AddComponent<FixedGradient>();
    // A single edge gives nothing to blend between, so the draw list must carry no gradient.
    fx->g.count = 1;
    DrawList list;
    BuildFrame(list);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].gradient, nullptr);
    fx->g.count = 2;
    // Two edges would be enough again, so the null below can only come from the component being
    // disabled.
    fx->SetEnabled(false);
    BuildFrame(list);
    // The list is reused, and the last entry is the text from the newest build.
    EXPECT_EQ(list.texts.back().gradient, nullptr);
}

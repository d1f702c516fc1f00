/*
 * Checks how anchors, pivots, sizes and cameras turn into positions, mostly against numbers worked
 * out by hand. The first tests set up a bare parent at the origin, so its local and world
 * coordinates agree; later ones use canvases on the 720 x 1280 screen and cameras that map between
 * world and screen. Positions are read back right after a setter, without running a frame, so the
 * rectangles have to be up to date at once.
 */
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/screen.h"
#include "ui_fixture.h"

using namespace qv;
using namespace qv::test;

namespace {
// World corners are Vector3 and convert on the way in, so z is not compared.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct RectCase {
    const char* what;
    // The size delta is added to the span between the anchors: -20 with anchors 0 and 1 in a 400
    // wide parent gives 380. The anchored position is the pivot's offset from the point of the
    // anchor area that matches the pivot.
    Vector2 amin, amax, pivot, sizeDelta, anchored;
    Rect wantRect;       // local rect
    Vector2 wantLocal;   // localPosition in the 400 x 200 parent (pivot centre)
};
}  // namespace

using RectTest = UiTest;

// In the top-left case the anchor lies at (-200, 100) in the parent, and adding (5, -5) gives the
// local position (-195, 95). In the right half case the anchor area spans x 0 to 200 and the pivot
// sits on its right edge, so an offset of 0 still means a local x of 200.
TEST_F(RectTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, {0, -50, 100, 50}, {-195, 95}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {0, 0}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0}, {-200, 0, 400, 40}, {0, -100}},
        {"right half", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 200, 200}, {200, 0}},
    };
    RectTransform* parent = MakeRect(nullptr, "parent", {}, {400, 200});
    for (const auto& c : cases) {
        RectTransform* rt = RT(GameObject::CreateWith<RectTransform>(c.what, parent));
        rt->SetAnchors(c.amin, c.amax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        // Set last, so the value read back below does not depend on what the other setters do to
        // it.
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.wantRect) << c.what;
        ExpectNear(rt->localPosition, c.wantLocal);
        ExpectNear(rt->anchoredPosition(), c.anchored);
    }
}

// Offsets are distances from the anchors to the rectangle's corners, so with stretched anchors the
// size is 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140.
TEST_F(RectTest, OffsetsAndSizeSettersKeepTheOtherEdges) {
    RectTransform* parent = MakeRect(nullptr, "parent", {}, {400, 200});
    RectTransform* rt = RT(GameObject::CreateWith<RectTransform>("child", parent));
    rt->Stretch();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->rect().width, 360);
    EXPECT_EQ(rt->rect().height, 140);
    ExpectNear(rt->offsetMin(), {10, 20});
    ExpectNear(rt->offsetMax(), {-30, -40});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corner 0 is the bottom left, 1 the top left and 2 the top right.
    ExpectNear(c[0], {-190, -80});  // parent spans -200..200, -100..100
    ExpectNear(c[2], {170, 60});
    // The anchors stay stretched, so a width of 100 has to be reached through a size delta of 100
    // - 400 = -300.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rt->rect().width, 100);
    // Measured from the parent's upper edge at y 100: the top lands on 95, and with a height of 30
    // the bottom on 65.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 30);
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 95, 1e-3f);
    EXPECT_NEAR(c[0].y, 65, 1e-3f);
}

TEST_F(RectTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform* parent = MakeRect(nullptr, "parent", {}, {400, 200});
    RectTransform* corner = RT(GameObject::CreateWith<RectTransform>("corner", parent));
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = RT(GameObject::CreateWith<RectTransform>("fill", parent));
    fill->Stretch();
    RectTransform* inner = RT(GameObject::CreateWith<RectTransform>("inner", fill));
    inner->SetAnchors({0, 0}, {0, 0});
    inner->SetAnchoredPosition({5, 5});

    // The parent's corners move to (300, 150) and (-300, -150). The change has to pass through the
    // stretched child to reach the inner one, two levels down.
    parent->SetSizeDelta({600, 300});
    ExpectNear(corner->anchoredPosition(), {-10, -10});
    ExpectNear(corner->localPosition, {290, 140});
    EXPECT_EQ(fill->rect().width, 600);
    ExpectNear(inner->position(), {-295, -145});
    // A pivot change moves the rectangle around a fixed anchored position.
    parent->SetPivot({0, 0});
    // The parent's pivot point stays in place and its rectangle now spans 0 to 600 and 0 to 300,
    // so the corner child lies at (600, 300) minus 10 each way.
    ExpectNear(corner->position(), {590, 290});
}

// A plain Transform has no rectangle to stretch against, so the panel takes the size of the canvas
// above it.
TEST_F(RectTest, PlainTransformBetweenRectanglesPassesTheRectangleThrough) {
    RectTransform* canvas = MakeCanvas();
    GameObject* group = GameObject::Create("prefabRoot", canvas);
    RectTransform* panel = RT(GameObject::CreateWith<RectTransform>("panel", group->transform()));
    panel->Stretch();
    EXPECT_EQ(panel->rect().width, 720);
    EXPECT_EQ(panel->rect().height, 1280);
}

TEST_F(RectTest, CopiesStayRectangles) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "box", {30, 40}, {120, 60});
    GameObject* copy = Instantiate(rt->gameObject(), canvas);
    // The cast tells whether the copy was made with a RectTransform and not a plain Transform.
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->sizeDelta(), (Vector2{120, 60}));
    ExpectNear(crt->anchoredPosition(), {30, 40});
}

// On an overlay canvas one world unit is one pixel, with the origin at the screen's bottom left.
// No camera is involved, hence the null argument, and the screen's centre becomes local (0, 0).
TEST_F(RectTest, OverlayCanvasCoversTheScreen) {
    RectTransform* canvas = MakeCanvas();
    Vector3 c[4];
    canvas->GetWorldCorners(c);
    ExpectNear(c[0], {0, 0});
    ExpectNear(c[2], {720, 1280});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, {360, 640}, nullptr, local));
    ExpectNear(local, {0, 0});
}

TEST_F(RectTest, CameraCanvasMapsScreenPointsThroughItsCamera) {
    GameObject* camGo = GameObject::Create("UI Camera");
    camGo->transform()->localPosition = {100, 50, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->clearFlags = CameraClearFlags::Depth;
    GameObject* cg = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = cg->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // Fits the canvas to the camera now, as no frame runs before the box's world position is read.
    canvas->UpdateRootTransform();
    RectTransform* box = MakeRect(cg->transform(), "box", {100, -200}, {50, 50});

    // A canvas point lands on the screen through the camera and comes back.
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, box->position());
    // The box is 100 right of and 200 below the screen's centre, which gives (460, 440) although
    // the camera itself stands at (100, 50). The tolerance is wider because the values pass
    // through the camera's scale.
    ExpectNear(screen, {460, 440}, 0.01f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(cg), screen, cam, local));
    ExpectNear(local, {100, -200}, 0.01f);
    // The box reaches 25 pixels from its centre, so an offset of 20 is inside and one of 30 is
    // not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, screen + Vector2{20, 20}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, screen + Vector2{30, 0}, cam));
}

TEST_F(RectTest, WorldCameraConversionsAndTheBoardFits) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->localPosition = {1, 2, -10};
    auto* cam = g->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);
    // The camera looks straight at this point, so it lands on the screen's centre; z is the
    // distance from the camera, 0 - (-10) = 10.
    Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(s.x, 360, 1e-3f);
    EXPECT_NEAR(s.y, 640, 1e-3f);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    // The screen's top left corner, 10 units in front of the camera, which brings z back to 0.
    Vector3 w = cam->ScreenToWorldPoint({0, 1280, 10});
    EXPECT_NEAR(w.y, 2 + cam->orthographicSize, 1e-3f);
    EXPECT_NEAR(w.x, 1 - cam->orthographicSize * cam->aspect(), 1e-3f);
    EXPECT_NEAR(w.z, 0, 1e-3f);
    // Viewport coordinates run from 0 to 1, so (1, 0) is the bottom right corner.
    Vector3 v = cam->ViewportToWorldPoint({1, 0, 10});
    EXPECT_NEAR(v.x, 1 + cam->orthographicSize * Screen::aspect(), 1e-3f);
    EXPECT_NEAR(v.y, 2 - cam->orthographicSize, 1e-3f);
    // 6 columns and 9 rows of 0.765 fit the default view with room to spare.
    EXPECT_LT(6 * 0.765f, 2 * cam->orthographicSize * cam->aspect());
    // Nine rows take 6.885 units and must fit in 70 percent of the view's height.
    EXPECT_LT(9 * 0.765f, 2 * cam->orthographicSize * 0.7f);
    // A camera without the tag is not the main one.
    g->tag = "Untagged";
    // The main camera is found by its current tag, so taking the tag away is enough to lose it.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RectTest, ViewportRectShiftsTheScreenMapping) {
    GameObject* g = GameObject::Create("cam");
    auto* cam = g->AddComponent<Camera>();
    // The viewport starts at 0.1 * 1280 = 128 and is 0.8 * 1280 = 1024 pixels high. The camera's
    // centre is at 128 + 512 = 640, its upper edge at 1152, and the aspect follows the viewport
    // and not the screen.
    cam->rect = {0, 0.1f, 1, 0.8f};
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.y, 640, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, cam->orthographicSize, 0}).y, 128 + 1024, 1e-2f);
    EXPECT_NEAR(cam->aspect(), 720.f / 1024.f, 1e-4f);
}

TEST_F(RectTest, CanvasScalerFitsAReferenceResolution) {
    struct Case {
        Vector2 reference;
        float match;
        float scale;
    };
    // Match 0 scales by width, 720 / 640 = 1.125, and match 1 by height, 1280 / 1136. In the last
    // case both ratios are 0.5, so the blend in between gives the same.
    const Case cases[] = {{{720, 1280}, 0, 1}, {{640, 1136}, 0, 1.125f}, {{640, 1136}, 1, 1280.f / 1136}, {{1440, 2560}, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        // Each case starts from a fresh engine, so the canvas of the previous one does not carry
        // over.
        Engine::Shutdown();
        GameObject* g = GameObject::CreateWith<RectTransform>("Canvas");
        auto* scaler = g->AddComponent<CanvasScaler>();
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        auto* canvas = g->AddComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        Vector3 w[4];
        RT(g)->GetWorldCorners(w);
        // Whatever the design size, the canvas covers the screen.
        EXPECT_NEAR(w[2].x, 720, 1e-2f);
        EXPECT_NEAR(w[2].y, 1280, 1e-2f);
        // The canvas measures itself in design units: at a scale of 1.125 its width is 720 / 1.125
        // = 640, and scaling brings it back to 720 pixels.
        EXPECT_NEAR(RT(g)->rect().width, 720 / c.scale, 1e-2f);
    }
}

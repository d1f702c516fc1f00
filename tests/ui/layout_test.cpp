/*
 * Builds small rectangle trees with layout groups and fitters, triggers a layout and compares
 * child positions and sizes with sums worked out by hand. A layout is run either at once through
 * Canvas::ForceUpdateCanvases or by letting a frame pass. Groups place their children, and a
 * ContentSizeFitter resizes its own rectangle to the preferred size reported by the group or text
 * beside it. Positions are compared in the parent's space, whose origin is the parent's pivot.
 */
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace qv;
using namespace qv::test;

namespace {
// Centre of a child in its parent's space.
Vector2 Centre(RectTransform* rt) {
    Rect r = rt->rect();
    Vector3 p = rt->localPosition;
    return {p.x + r.x + r.width / 2, p.y + r.y + r.height / 2};
}
}  // namespace

using LayoutTest = UiTest;

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsideItsPadding) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas, "list", {}, {300, 500});
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom: the first two leave 300 - 20 = 280 for the width
    // checked below.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    // Without expansion the children keep their heights and stack from the top instead of
    // spreading over the free space.
    v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = MakeRect(list, "a", {}, {100, 50});
    RectTransform* b = MakeRect(list, "b", {}, {200, 80});
    RectTransform* off = MakeRect(list, "off", {}, {100, 50});
    off->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // The list spans y 250..-250 in its own space; content starts 20 below the top.
    EXPECT_NEAR(Centre(a).y, 250 - 20 - 25, 1e-3f);
    EXPECT_NEAR(Centre(b).y, 250 - 20 - 50 - 5 - 40, 1e-3f);
    EXPECT_NEAR(Centre(a).x, 0, 1e-3f);
    // Axis 1 is vertical. The inactive child adds neither its height nor a spacing; with it the
    // sum would be 210 instead of 155.
    EXPECT_NEAR(v->PreferredSize(1), 20 + 50 + 5 + 80, 1e-3f);

    // Sizes taken over by the group: children share the width and the free height.
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandHeight = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(a->rect().width, 280, 1e-3f);
    EXPECT_NEAR(a->rect().height + b->rect().height, 500 - 20 - 5, 1e-3f);
}

// A group that placed its children anew in each frame would undo a tween, so it leaves them alone
// until something it depends on changes.
TEST_F(LayoutTest, LayoutWaitsForAChangeSoTweenedChildrenStay) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, "row", {}, {400, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    h->spacing = 10;
    RectTransform* a = MakeRect(row, "a", {}, {50, 50});
    RectTransform* b = MakeRect(row, "b", {}, {50, 50});
    Frames(1);
    EXPECT_NEAR(Centre(b).x, -200 + 50 + 10 + 25, 1e-3f);
    // Written straight to the local position, which does not count as a change to the layout.
    b->localPosition.y += 30;  // a tween moves it
    Frames(3);
    EXPECT_NEAR(b->localPosition.y, Centre(a).y + 30, 1e-3f);
    // No explicit request follows the assignment; the next frame has to notice the new value by
    // itself. The new layout also takes back the 30 units the tween added.
    h->spacing = 20;  // a change lays the row out again
    Frames(1);
    EXPECT_NEAR(Centre(b).x, -200 + 50 + 20 + 25, 1e-3f);
    EXPECT_NEAR(Centre(b).y, Centre(a).y, 1e-3f);
}

// Seven cells in three columns need three rows, so the fitter turns the starting height of 10 into
// 230. The width stays 500, as only the vertical fit is set.
TEST_F(LayoutTest, GridFillsRowsAndFitsItsContent) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* grid = MakeRect(canvas, "grid", {}, {500, 10});
    // With the pivot at the top the rectangle grows downwards and its upper edge stays at y 0.
    grid->SetPivot({0.5f, 1});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 60};
    g->spacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(MakeRect(grid, "c" + std::to_string(i), {}, {1, 1}));
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(grid->rect().height, 5 + 3 * 60 + 2 * 20 + 5, 1e-3f);
    EXPECT_EQ(cells[4]->size(), (Vector2{100, 60}));
    // Cell 4 is row 1, column 1; the grid's top edge is y 0 in its space (pivot at the top).
    Vector2 c4 = Centre(cells[4]);
    EXPECT_NEAR(c4.x, -250 + 5 + 110 + 50, 1e-3f);
    EXPECT_NEAR(c4.y, -(5 + 80 + 30), 1e-3f);
    Vector2 c6 = Centre(cells[6]);
    EXPECT_NEAR(c6.x, -250 + 5 + 50, 1e-3f);
    EXPECT_NEAR(c6.y, -(5 + 160 + 30), 1e-3f);
}

TEST_F(LayoutTest, FitterSizesATextToItsContent) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "label", {}, {10, 10});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "a rather long line";
    t->fontSize = 20;
    // The rectangle starts only 10 wide. Overflow keeps the text on one line, so its width is
    // measured without wrapping to that.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    float w1 = rt->rect().width;
    // The limits are loose because the exact width depends on the font.
    EXPECT_GT(w1, 100);
    EXPECT_GT(rt->rect().height, 20);
    t->text = "a rather long line, now longer";
    Frames(1);
    EXPECT_GT(rt->rect().width, w1);
}

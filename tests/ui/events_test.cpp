/*
 * Feeds touches into Input, runs frames and checks which widgets react and in what order. Tap
 * covers a whole press and release, while the drag tests feed each step themselves and run a frame
 * after it so that the event system sees every position. Results are read from click counters
 * bound to buttons, from the Probe component's log, or from direct EventSystem queries. Positions
 * are given relative to the screen's centre with y up, and Screen turns them into pixels: (100,
 * -200) becomes (460, 440) on the 720 x 1280 screen.
 */
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace qv;
using namespace qv::test;

namespace {
// Records the pointer events it gets, in order.
struct Probe : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    // Grows until a test clears it. Comparing the whole list checks the order and also that no
    // further event arrived.
    std::vector<std::string> got;
    void OnPointerDown(PointerEventData&) override { got.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { got.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { got.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { got.push_back("begin"); }
    void OnDrag(PointerEventData&) override { got.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { got.push_back("end"); }
};
}  // namespace

using EventsTest = UiTest;

// The back button spans x -150 to 150 and the front one 0 to 100, so x 50 lies in both and x -100
// only in the back one. The counters show that a touch is not handed on to the widget underneath.
TEST_F(EventsTest, TouchGoesToTheTopWidgetOnly) {
    RectTransform* canvas = MakeCanvas();
    int back = 0, front = 0;
    MakeButton(canvas, "back", {0, 0}, {300, 300}, &back);
    MakeButton(canvas, "front", {50, 0}, {100, 100}, &front);  // later sibling: drawn on top
    Tap(Screen({50, 0}));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap(Screen({-100, 0}));  // only the back one is there
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);
}

// The pop-up canvas is created first and still gets the touch, because its sorting number 5 beats
// 0.
TEST_F(EventsTest, HigherCanvasSortingWinsOverCreationOrder) {
    RectTransform* top = MakeCanvas("popup", 5);
    RectTransform* base = MakeCanvas("main", 0);
    int onTop = 0, below = 0;
    MakeButton(top, "close", {}, {200, 200}, &onTop);
    MakeButton(base, "play", {}, {200, 200}, &below);
    Tap(Screen({}));
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(below, 0);
    // With the pop-up's touches off, the tap reaches the canvas below.
    top->gameObject()->AddComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap(Screen({}));
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(below, 1);
}

// Both buttons cover the same area, with the locked one on top as the later sibling. Refusing a
// click and letting a touch through are separate matters: interactable decides the first,
// raycastTarget and blocksRaycasts the second.
TEST_F(EventsTest, PanelsShieldWhatIsBehindThem) {
    RectTransform* canvas = MakeCanvas();
    int behind = 0, locked = 0;
    MakeButton(canvas, "behind", {}, {200, 200}, &behind);
    Button* lockedBtn = MakeButton(canvas, "locked", {}, {200, 200}, &locked);
    lockedBtn->interactable = false;
    Tap(Screen({}));
    EXPECT_EQ(locked, 0);  // not interactable
    EXPECT_EQ(behind, 0);  // but it still catches the touch

    // A graphic that does not catch touches lets them through; so does a group that blocks none.
    lockedBtn->image()->raycastTarget = false;
    Tap(Screen({}));
    EXPECT_EQ(behind, 1);
    // Catching touches is switched back on, so that only the group's setting can let the next tap
    // through.
    lockedBtn->image()->raycastTarget = true;
    lockedBtn->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(Screen({}));
    EXPECT_EQ(behind, 2);
}

// The group sits on the parent panel, while the button's own interactable flag is never changed.
// IsInteractable therefore has to look up the hierarchy, and it does so on each call, as the
// button works again once the group is switched back.
TEST_F(EventsTest, CanvasGroupInteractableOffStopsClicks) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "panel", {}, {400, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    Button* b = MakeButton(panel, "ok", {}, {100, 100}, &clicks);
    group->interactable = false;
    EXPECT_FALSE(b->IsInteractable());
    Tap(Screen({}));
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(Screen({}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, PointerOverInterfaceIsReportedPerFinger) {
    RectTransform* canvas = MakeCanvas();
    // The bar covers y 400 to 600, so a finger at y 500 is on it and one at y -300 is not.
    MakeImage(canvas, "bar", {0, 500}, {720, 200});
    std::vector<std::pair<bool, bool>> seen;  // (finger 0, finger 1) over interface, per frame
    struct Watch : Component {
        std::vector<std::pair<bool, bool>>* out;
        // The query is made from Update, where game code would ask. The first record is already
        // true for finger 0, so touches must be processed before Update runs in the same frame.
        void Update() override { out->push_back({EventSystem::IsPointerOverGameObject(0), EventSystem::IsPointerOverGameObject(1)}); }
    };
    // The pointer is set before the first frame, because Update uses it without a check.
    GameObject::Create("watch")->AddComponent<Watch>()->out = &seen;
    Input::FeedDown(0, Screen({0, 500}));   // on the bar
    Input::FeedDown(1, Screen({0, -300}));  // on the board
    Frames(1);
    // The answer follows the finger's present position, not the place where it went down.
    Input::FeedMove(0, Screen({0, -300}));
    Frames(1);
    Input::FeedUp(0, Screen({0, -300}));
    Input::FeedUp(1, Screen({0, -300}));
    Frames(2);
    // One record per frame: 1 + 1 + 2. The third, from the frame of the release, is not checked.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(true, false));  // first frame of each touch
    EXPECT_EQ(seen[1], std::make_pair(false, false)); // finger 0 slid off the bar
    EXPECT_EQ(seen[3], std::make_pair(false, false)); // no touches left
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1) == false);
}

// Unlike a touch, which goes to the top widget, the query lists each catching graphic under the
// point. A child comes before its parent, as it is drawn over it, and the ghost is left out
// although it is drawn last.
TEST_F(EventsTest, RaycastAllListsEveryGraphicTopFirst) {
    RectTransform* canvas = MakeCanvas();
    MakeImage(canvas, "bg", {}, {720, 1280});
    Image* panel = MakeImage(canvas, "panel", {}, {400, 400});
    MakeImage(panel->transform(), "icon", {}, {50, 50});
    Image* ghost = MakeImage(canvas, "ghost", {}, {50, 50});
    ghost->raycastTarget = false;
    auto hits = EventSystem::RaycastAll(Screen({}));
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"icon", "panel", "bg"}));
    // The panel reaches only to x 200, so at x 300 the background is alone.
    hits = EventSystem::RaycastAll(Screen({300, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name, "bg");

    // The canvas's own raycaster sees the same hits.
    auto* rc = canvas->gameObject()->AddComponent<GraphicRaycaster>();
    PointerEventData e;
    e.position = Screen({});
    std::vector<RaycastResult> own;
    rc->Raycast(e, own);
    ASSERT_EQ(own.size(), 3u);
    // Each result names the raycaster that produced it.
    EXPECT_EQ(own[0].module, rc);
}

// The probe and the dragged object are the same here, so the drag does not cancel the press and a
// click is still sent on release. The scroll view test below shows the other case, where a parent
// takes over the drag.
TEST_F(EventsTest, HandlersGetDownUpClickAndDragInOrder) {
    RectTransform* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "pad", {}, {300, 300});
    auto* probe = img->gameObject()->AddComponent<Probe>();
    // A child graphic without handlers passes its events up to the probe.
    MakeImage(img->transform(), "face", {}, {100, 100});
    Tap(Screen({}));
    EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up", "click"}));
    probe->got.clear();
    Input::FeedDown(0, Screen({}));
    Frames(1);
    Input::FeedMove(0, Screen({5, 0}));  // under the drag threshold
    Frames(1);
    // Crossing the threshold sends both the begin event and the first drag event in this frame,
    // which is why the list holds two drags for the two moves beyond it.
    Input::FeedMove(0, Screen({40, 0}));
    Frames(1);
    Input::FeedMove(0, Screen({60, 0}));
    Frames(1);
    Input::FeedUp(0, Screen({60, 0}));
    Frames(1);
    // The 5 pixel move leaves no trace. On release the order is up, click, then end.
    EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

// The button reaches 50 units from the centre, so the release at (300, 300) is far outside. The
// pressed state still has to end, even though the button is no longer under the finger.
TEST_F(EventsTest, ReleasingOutsideTheButtonIsNoClick) {
    RectTransform* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, "b", {}, {100, 100}, &clicks);
    Input::FeedDown(0, Screen({}));
    Frames(1);
    EXPECT_TRUE(b->IsPressed());
    Input::FeedUp(0, Screen({300, 300}));
    Frames(1);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(clicks, 0);
}

// The press starts on a button, but the drag belongs to the ScrollRect above it. Once the drag
// begins the button loses its press, and the release no longer counts as a click.
TEST_F(EventsTest, DraggingAScrollViewCancelsTheButtonPress) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "view", {}, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stays where the finger leaves it, so its position can be checked
    // exactly afterwards.
    scroll->inertia = false;
    RectTransform* content = RT(GameObject::CreateWith<RectTransform>("content", view));
    content->SetAnchors({0, 1}, {1, 1});
    // With anchors and pivot at the top edge, the anchored y is 0 at the top and grows as the
    // content is scrolled up.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    int first = 0, hidden = 0;
    Button* b = MakeButton(content, "first", {}, {200, 100}, &first);
    // The button is anchored to the content's top, so the position that follows is measured from
    // there: 200 - 100 puts its centre at y 100 in the view.
    RT(b->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(b->gameObject())->SetAnchoredPosition({0, -100});
    Button* far = MakeButton(content, "far", {}, {200, 100}, &hidden);
    RT(far->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(far->gameObject())->SetAnchoredPosition({0, -700});  // below the view: clipped
    Frames(1);

    Vector2 onFirst = Screen({0, 100});  // view top is at +200
    Tap(onFirst);
    EXPECT_EQ(first, 1);
    // The far button lies below the view: clipped away, it takes no touch.
    Tap(Screen({0, -500}));
    EXPECT_EQ(hidden, 0);

    Input::FeedDown(0, onFirst);
    Frames(1);
    // This move passes the threshold and starts the drag; the content moves by what follows, 150 -
    // 30 = 120.
    Input::FeedMove(0, onFirst + Vector2{0, 30});
    Frames(1);
    Input::FeedMove(0, onFirst + Vector2{0, 150});
    Frames(1);
    Input::FeedUp(0, onFirst + Vector2{0, 150});
    Frames(1);
    EXPECT_EQ(first, 1);  // the press became a scroll
    // The content follows the finger from where the drag began (past the threshold).
    EXPECT_NEAR(content->anchoredPosition().y, 120, 0.5f);
    // The content is 1200 high in a view of 400, leaving 800 to scroll. A move of 120 gives 1 -
    // 120 / 800 = 0.85.
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.1f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
}

// The scrollable length is 1400 - 400 = 1000. Position 1 is the top and 0 the bottom, so 0 puts
// the content at y 1000 and 0.5 at y 500.
TEST_F(EventsTest, ScrollViewNormalizedPositionAndElasticEdge) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "view", {}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = RT(GameObject::CreateWith<RectTransform>("content", view));
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1400});
    scroll->content = content;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 500, 1e-3f);
    // Pushed past the top, the content springs back.
    content->SetAnchoredPosition({0, -120});
    // The spring works over several frames, so the test lets it settle before looking.
    Frames(90);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

// Looks widgets up by name and returns a point in screen pixels, or nothing when the widget is
// missing, inactive or not interactable.
TEST_F(EventsTest, FindPressableGivesTheCentreOfActiveInteractableWidgets) {
    RectTransform* canvas = MakeCanvas();
    int clicks = 0;
    Button* fight = MakeButton(canvas, "Fight", {100, -200}, {160, 80}, &clicks);
    Button* closed = MakeButton(canvas, "Shop", {0, 0}, {80, 80}, nullptr);
    closed->interactable = false;
    GameObject* hidden = MakeButton(canvas, "Hidden", {0, 300}, {80, 80}, nullptr)->gameObject();
    hidden->SetActive(false);
    // A label inside a button presses its button.
    Image* label = MakeImage(fight->transform(), "FightLabel", {}, {60, 30});

    auto at = EventSystem::FindPressable("Fight");
    // An empty optional must not be dereferenced, so the test stops here if nothing was found.
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 460, 1e-3f);
    EXPECT_NEAR(at->y, 440, 1e-3f);
    EXPECT_FALSE(EventSystem::FindPressable("Shop").has_value());
    EXPECT_FALSE(EventSystem::FindPressable("Hidden").has_value());
    EXPECT_FALSE(EventSystem::FindPressable("Nothing").has_value());
    ASSERT_TRUE(EventSystem::FindPressable("FightLabel").has_value());
    (void)label;
    // The result goes to Tap as it is; it is already in screen pixels and needs no conversion
    // through Screen.
    Tap(*at);
    EXPECT_EQ(clicks, 1);
}

// The camera is moved aside and has its own size, yet the canvas must still line up with the
// screen. The button reaches 50 units from its centre: an offset of 40 hits it and one of 60
// misses, so the count stays at 1.
TEST_F(EventsTest, CameraCanvasTakesTouchesThroughItsCamera) {
    GameObject* camGo = GameObject::Create("UI Camera");
    camGo->transform()->localPosition = {50, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 3;
    GameObject* cg = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = cg->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    int clicks = 0;
    MakeButton(cg->transform(), "b", {-200, 300}, {100, 100}, &clicks);
    Tap(Screen({-200 + 40, 300 - 40}));
    EXPECT_EQ(clicks, 1);
    Tap(Screen({-200 + 60, 300}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ThrowingListenerIsLoggedAndOthersStillRun) {
    RectTransform* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, "b", {}, {100, 100}, nullptr);
    // Added first on purpose: the exception must not keep the counting listener after it from
    // running.
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    int id = b->onClick.AddListener([&] { ++clicks; });
    Tap(Screen({}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
    // The id from AddListener removes just that listener. The throwing one stays and runs again in
    // the next tap.
    b->onClick.RemoveListener(id);
    Tap(Screen({}));
    EXPECT_EQ(clicks, 1);
}

// A handler may destroy its own object while the event is still being delivered, so the event
// system cannot rely on the target existing after a call returns.
TEST_F(EventsTest, WidgetDestroyedByItsOwnClickIsSafe) {
    RectTransform* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "close", {}, {100, 100}, nullptr);
    GameObject* go = b->gameObject();
    // The lambda holds the GameObject and not the button, and runs once, as the object can no
    // longer be hit afterwards.
    b->onClick.AddListener([go] { DestroyImmediate(go); });
    Tap(Screen({}));
    EXPECT_EQ(GameObject::Find("close"), nullptr);
    Tap(Screen({}));  // nothing left to hit

    // Gone at once from its own pointer-down, with a drag handler above it.
    struct Vanish : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
    };
    RectTransform* pad = MakeRect(canvas, "pad", {}, {300, 300});
    pad->gameObject()->AddComponent<Image>();
    auto* probe = pad->gameObject()->AddComponent<Probe>();
    MakeImage(pad, "vanish", {}, {100, 100})->gameObject()->AddComponent<Vanish>();
    Input::FeedDown(0, Screen({}));
    Frames(1);
    Input::FeedMove(0, Screen({50, 0}));
    Frames(1);
    Input::FeedUp(0, Screen({50, 0}));
    Frames(1);
    EXPECT_EQ(GameObject::Find("vanish"), nullptr);
    // The down event went to the vanished child, so the probe sees neither down, up nor click. The
    // drag goes to the nearest handler above, the pad, and still gets its full begin, drag and
    // end.
    EXPECT_EQ(probe->got, (std::vector<std::string>{"begin", "drag", "end"}));
}

// The interface helpers and the menu widgets on small hand-made objects.
#include "menu/widgets/game_object_identifier.h"
#include "menu/widgets/game_ui_tool.h"
#include "menu/widgets/hp_text.h"
#include "menu/widgets/on_enable_ctr.h"
#include "menu/widgets/short_methond.h"
#include "menu/widgets/top_panel_instance.h"
#include "menu_support.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace qv;
using menutest::MenuTest;

namespace {

// The using-declaration re-exports the helper with this struct's public access, so a test can call
// it from outside on an ordinary component.
struct Flyer : GameUITool {
    using GameUITool::MoreFlyingGameobject;
};

// Every object made here carries a RectTransform, which is what makes the static_cast to
// RectTransform in the finders test valid.
GameObject* Ui(const std::string& name, Transform* parent = nullptr) { return GameObject::CreateWith<RectTransform>(name, parent); }

// The CanvasRoot component matters as much as the Canvas: GameUITool::Find searches for its
// anchors under that root, and the restore test reads it back through CanvasRoot::Instance.
GameObject* MakeCanvas() {
    GameObject* c = Ui("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasRoot>();
    return c;
}

// The text is set before any roll begins, because RollingNumber takes its starting value from what
// the label shows.
Text* Counter(const std::string& shown) {
    Text* t = Ui("counter")->AddComponent<Text>();
    t->text = shown;
    return t;
}

}  // namespace

using GameUIToolTest = MenuTest;

TEST_F(GameUIToolTest, RollingNumberStartsFromTheShownNumberAndEndsClamped) {
    struct Case {
        const char* shown;
        int end;
        int start;
        const char* last;
    };
    // A label that is not a plain number, such as "12/30" or an empty one, rolls from 0 and not
    // from its leading digits. The end is held within 0 to 999999, so 2000000 stops at 999999 and
    // -5 at 0. The last pair starts where it ends and must still leave the number standing.
    const Case cases[] = {
        {"250", 1000, 250, "1000"},       {"12/30", 40, 0, "40"},    {"", 7, 0, "7"},
        {"10", 2000000, 10, "999999"},    {"300", -5, 300, "0"},     {"999999", 999999, 999999, "999999"},
    };
    for (const Case& c : cases) {
        Text* t = Counter(c.shown);
        GameUITool::RollingNumber(t, c.end);
        Frames(1);
        // std::stoi throws on text without a leading number, so this also requires a number in the
        // label after one frame. The tolerance below is a tenth of the distance but at least 2:
        // from 250 to 1000 the first value may be up to 75 away, while from 0 to 7 it may be 2
        // away.
        int first = std::stoi(t->text);
        // One frame in, the roll is next to its start value.
        EXPECT_LE(std::abs(first - c.start), std::max(2, std::abs(c.end - c.start) / 10)) << c.shown;
        Frames(31);
        EXPECT_EQ(t->text, c.last) << c.shown;
    }
}

// Two rolls writing to the same label would fight over its text, so the second call has to end the
// first. The second target lies below the value already reached, which makes a leftover upward
// roll visible in the final text.
TEST_F(GameUIToolTest, ANewRollTakesOverFromTheOneRunning) {
    Text* t = Counter("0");
    GameUITool::RollingNumber(t, 1000);
    Frames(10);
    int midway = std::stoi(t->text);
    GameUITool::RollingNumber(t, 100);
    // Long enough for either roll to finish, so an older one still running would have had time to
    // write its 1000.
    Frames(40);
    EXPECT_GT(midway, 100);
    EXPECT_EQ(t->text, "100");
}

// The action is counted and not just flagged, so a second run would fail the test too. It must not
// have run after 20 frames and must have run exactly once after 35, with the icon on its target at
// half size.
TEST_F(GameUIToolTest, FlyToTargetMovesAndShrinksThenRunsItsAction) {
    GameObject* canvas = MakeCanvas();
    GameObject* icon = Ui("icon", canvas->transform());
    GameObject* target = Ui("bar", canvas->transform());
    target->transform()->localPosition = Vector3{200, 300, 0};
    int done = 0;
    GameUITool::FlyToTarget(icon->transform(), target->transform(), [&] { ++done; });
    Frames(20);
    EXPECT_EQ(done, 0);
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(icon->transform()->position(), target->transform()->position());
    EXPECT_FLOAT_EQ(icon->transform()->localScale.x, 0.5f);
}

TEST_F(GameUIToolTest, MoreFlyingGameobjectFliesCopiesOneByOneWithTheirSound) {
    GameObject* canvas = MakeCanvas();
    GameObject* coin = Ui("coinIcon", canvas->transform());
    // The label sits two levels down, under a frame, so the child lookup on the copies below is
    // GetChild(0) twice. The copies hide this label while the original keeps it active.
    GameObject* amount = Ui("amount", Ui("frame", coin->transform())->transform());
    coin->SetActive(false);
    Flyer* flyer = Ui("screen", canvas->transform())->AddComponent<Flyer>();
    Frames(1);
    NullAudio::Clear();

    // Three copies fly from the first position to the second in 0.5 s each. The original is
    // inactive, so the routine has to activate the copies itself without touching the original.
    flyer->MoreFlyingGameobject(coin, {10, 20, 0}, 3, {300, 400, 0}, 0.5f, 21, false);
    // The copies are collected before a frame passes, so all three must exist as soon as the call
    // returns, even though they arrive one after another. The name is compared in full to leave
    // the original "coinIcon" out.
    std::vector<GameObject*> copies;
    for (Transform* t : canvas->transform()->children())
        if (t->gameObject()->name == "coinIcon(Clone)") copies.push_back(t->gameObject());
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_FALSE(copies[0]->transform()->GetChild(0)->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(amount->activeSelf());  // the original keeps its label
    EXPECT_FALSE(coin->activeSelf());
    // The last copy is also the canvas's last child, so no sibling comes after it.
    EXPECT_EQ(copies[2]->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);

    Frames(31);  // 0.5 s: the first has arrived, the others are a few frames behind
    EXPECT_EQ(NullAudio::Count("Sound/assets_arrive"), 1);
    Frames(10);
    EXPECT_EQ(NullAudio::Count("Sound/assets_arrive"), 3);
    // One frame more after the last arrival, so that copies removed at the end of their flight are
    // gone from the child list before it is searched.
    Frames(1);
    for (Transform* t : canvas->transform()->children()) EXPECT_NE(t->gameObject()->name, "coinIcon(Clone)");

    // The window that sent them closed at once: every copy still arrives and goes.
    NullAudio::Clear();
    flyer->MoreFlyingGameobject(coin, {10, 20, 0}, 3, {300, 400, 0}, 0.5f, 21, false);
    // Switching the sender off must not stop the flights, or the copies would stay on the canvas
    // for good. The 45 frames that follow are more than the 42 the first batch was given.
    flyer->gameObject()->SetActive(false);
    Frames(45);
    EXPECT_EQ(NullAudio::Count("Sound/assets_arrive"), 3);
    for (Transform* t : canvas->transform()->children()) EXPECT_NE(t->gameObject()->name, "coinIcon(Clone)");
    flyer->gameObject()->SetActive(true);

    // None to fly: the routine ends at once, silent.
    NullAudio::Clear();
    // With a count of zero no sound at all may play, so the check is on the whole list of played
    // sounds and not only on the arrival sound.
    flyer->MoreFlyingGameobject(coin, {}, 0, {}, 0.5f, 21, true);
    Frames(40);
    EXPECT_EQ(NullAudio::Played().size(), 0u);
}

TEST_F(GameUIToolTest, FindersAndSmallHelpers) {
    // No match: null and a log line, for the caller to go on.
    EXPECT_EQ(GameUITool::FindObjectInScene<ShortMethond>(), nullptr);
    // This has to run before any ShortMethond is created; once one exists, even on a hidden
    // object, the search succeeds.
    EXPECT_TRUE(Log::Contains("FindObjectInScene: the scene holds no ShortMethond"));
    GameObject* canvas = MakeCanvas();
    GameObject* hidden = Ui("hidden", canvas->transform());
    ShortMethond* a = hidden->AddComponent<ShortMethond>();
    hidden->SetActive(false);
    ShortMethond* b = Ui("shown", canvas->transform())->AddComponent<ShortMethond>();
    // The hidden object comes first among the canvas's children. A search that skipped inactive
    // objects would return b here and a list of one below.
    EXPECT_EQ(GameUITool::FindObjectInScene<ShortMethond>(), a);
    EXPECT_EQ(GameUITool::FindObjectsInScene<ShortMethond>(), (std::vector<ShortMethond*>{a, b}));

    // Anchors under the canvas root, hidden ones included.
    EXPECT_EQ(GameUITool::Find(GameObjectIdentifier::IDName::achievment), nullptr);
    hidden->AddComponent<GameObjectIdentifier>()->m_name = GameObjectIdentifier::IDName::achievment;
    EXPECT_EQ(GameUITool::Find(GameObjectIdentifier::IDName::achievment), hidden->transform());
    EXPECT_EQ(GameUITool::Find(GameObjectIdentifier::IDName::characterBottom), nullptr);

    auto* rt = static_cast<RectTransform*>(Ui("rect", canvas->transform())->transform());
    rt->SetSizeDelta({120, 80});
    // A zero size means "keep the current one": the rect moves but stays 120 by 80. The second
    // call passes a real size and replaces it.
    GameUITool::SetRectPosAndSize(rt, {5, 6}, {0, 0});
    EXPECT_EQ(rt->localPosition, (Vector3{5, 6, 0}));
    EXPECT_EQ(rt->sizeDelta(), (Vector2{120, 80}));
    GameUITool::SetRectPosAndSize(rt, {1, 2}, {30, 40});
    EXPECT_EQ(rt->sizeDelta(), (Vector2{30, 40}));

    GameObject* x = Ui("x"), *y = Ui("y");
    // The null in the middle must be skipped without ending the loop, which is why an object after
    // it is checked as well.
    GameUITool::SetActive(false, std::vector<GameObject*>{x, nullptr, y});
    EXPECT_FALSE(x->activeSelf());
    EXPECT_FALSE(y->activeSelf());

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = Vector3{0, 0, -10};
    cam->AddComponent<Camera>();
    // The object stays at the origin, straight ahead of a camera at z -10, so it must project to
    // the middle of the screen: 360 and 640, half of 720 by 1280.
    GameObject* thing = GameObject::Create("thing");
    Vector2 centre = GameUITool::WorldPoint2ScreenPoint(thing->transform());
    EXPECT_NEAR(centre.x, 360, 0.01);
    EXPECT_NEAR(centre.y, 640, 0.01);
}

using MenuWidgetsTest = MenuTest;

TEST_F(MenuWidgetsTest, CanvasRootRestoresWhatWasShownWhenRecorded) {
    GameObject* canvas = MakeCanvas();
    GameObject* map = Ui("ChooseLevelMap", canvas->transform());
    GameObject* beforeFight = Ui("SelectSkillPanel", map->transform());
    GameObject* store = Ui("storePanel", canvas->transform());
    store->SetActive(false);
    CanvasRoot* root = CanvasRoot::Instance.get();
    ASSERT_EQ(root, canvas->GetComponent<CanvasRoot>());
    EXPECT_EQ(root->RestoreTotalUIState(), root);  // nothing recorded: nothing changes
    EXPECT_FALSE(root->FromEnterGame());

    root->StoreTotalUIState();
    EXPECT_TRUE(root->FromEnterGame());
    // The record covers the canvas, the map, its nested panel and the store, so inactive objects
    // and deeper levels are included.
    EXPECT_EQ(root->allChilds.size(), 4u);  // the root itself included
    // Each child's flag is turned round, so the restore has to hide as well as show. The nested
    // panel is then checked through the hierarchy, which needs its parent back too.
    map->SetActive(false);
    beforeFight->SetActive(false);
    store->SetActive(true);
    root->RestoreTotalUIState();
    EXPECT_TRUE(map->activeSelf());
    EXPECT_TRUE(beforeFight->activeInHierarchy());
    EXPECT_FALSE(store->activeSelf());
    root->ClearStates();
    EXPECT_FALSE(root->FromEnterGame());
}

TEST_F(MenuWidgetsTest, SwitchesAndMirrors) {
    GameObject* a = Ui("a"), *b = Ui("b");
    ShortMethond* sw = Ui("switch")->AddComponent<ShortMethond>();
    // The empty reference between the two objects must be passed over, so that b still follows a
    // on every switch.
    sw->gameObjects = {Ref<GameObject>(a), Ref<GameObject>(), Ref<GameObject>(b)};
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        sw->Switch();
        seen.push_back(a->activeSelf() && b->activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));

    GameObject* target = Ui("target");
    GameObject* holder = Ui("holder");
    // The target is touched only through the holder from here on, so its flag shows that the
    // component passes on both disabling and enabling.
    holder->AddComponent<OnEnableCtr>()->m_gameObject = target;
    holder->SetActive(false);
    EXPECT_FALSE(target->activeSelf());
    holder->SetActive(true);
    EXPECT_TRUE(target->activeSelf());

    GameObject* bar = Ui("TopPanel");
    // The children are made before the component is added, since nothing here assigns its hp,
    // diamond, coin and setting fields: it has to find them under the bar itself.
    for (const char* n : {"Hp", "diamond", "coin", "Setting"}) Ui(n, bar->transform());
    TopPanelInstance* top = bar->AddComponent<TopPanelInstance>();
    EXPECT_EQ(TopPanelInstance::Instance.get(), top);
    top->ComeInReady();
    EXPECT_TRUE(top->hp->activeSelf());
    EXPECT_FALSE(top->diamond->activeSelf() || top->coin->activeSelf() || top->setting->activeSelf());
    // Coming back shows the three entries again but hides the bar. The entries are therefore
    // checked by their own flags, as in the hierarchy they are inactive with their parent.
    top->BackFromReady();
    EXPECT_TRUE(top->diamond->activeSelf() && top->coin->activeSelf() && top->setting->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(MenuWidgetsTest, HpTextShowsTheUnlimitedSignTheFrameAfterItStarts) {
    GameContext* gc = GameContext::Instance();
    Frames(1);
    GameObject* number = Ui("HpNum"), *sign = Ui("HpInfinite");
    HpText* hp = Ui("Hp")->AddComponent<HpText>();
    // Both references are set after the component is added but before the next frame, so they are
    // in place when it first chooses between number and sign. Later changes of isInfinitePower
    // need no call: one frame is enough in either direction.
    hp->text = number;
    hp->textInifinite = sign;
    Frames(1);
    EXPECT_TRUE(number->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
    gc->userProfiles.isInfinitePower = 1;
    Frames(1);
    EXPECT_FALSE(number->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
    gc->userProfiles.isInfinitePower = 0;
    Frames(1);
    EXPECT_TRUE(number->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
}

/*
 * Drives sliders, toggles, buttons, image fades and UI events, then checks what they report and
 * what they draw. Touches are fed as screen points and their effect is read after Frames() has run
 * the engine. A frame lasts 1/60 s, so frame counts stand for durations in the fade test.
 * Positions are offsets from the canvas centre, which Screen() maps to (360, 640). Several
 * listeners append to local vectors, so the tests check the number and order of notifications as
 * well as the final value.
 */
#include <vector>

#include "platform/engine/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using namespace qv;
using namespace qv::test;

namespace {
// A 400-wide slider centred on the screen with a fill and a handle on a full-size track.
Slider* MakeSlider(RectTransform* canvas, std::vector<float>* changes) {
    RectTransform* root = UiTest::MakeRect(canvas, "slider", {}, {400, 40});
    auto* s = root->gameObject()->AddComponent<Slider>();
    RectTransform* back = UiTest::MakeRect(root, "Background", {}, {0, 0});
    // Stretched areas take the root's full width, so values 0 to 1 span x 160 to 560 on screen.
    back->Stretch();
    back->gameObject()->AddComponent<Image>();
    RectTransform* fillArea = UiTest::MakeRect(root, "Fill Area", {}, {0, 0});
    fillArea->Stretch();
    RectTransform* fill = UiTest::MakeRect(fillArea, "Fill", {}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handleArea = UiTest::MakeRect(root, "Handle Slide Area", {}, {0, 0});
    handleArea->Stretch();
    RectTransform* handle = UiTest::MakeRect(handleArea, "Handle", {}, {20, 0});
    auto* knob = handle->gameObject()->AddComponent<Image>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->targetGraphic = knob;
    // The listener keeps the raw pointer, so the vector must outlive every value change. Null
    // means no recording.
    if (changes) s->onValueChanged.AddListener([changes](float v) { changes->push_back(v); });
    return s;
}
}  // namespace

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, SliderFollowsTheTouch) {
    RectTransform* canvas = MakeCanvas();
    std::vector<float> changes;
    Slider* s = MakeSlider(canvas, &changes);
    // Screen x is 460, and (460 - 160) / 400 = 0.75.
    Input::FeedDown(0, Screen({100, 0}));  // 3/4 along the track
    Frames(1);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    Input::FeedMove(0, Screen({-100, 10}));
    Frames(1);
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    Input::FeedMove(0, Screen({-500, 0}));  // past the end clamps
    Frames(1);
    Input::FeedUp(0, Screen({-500, 0}));
    Frames(1);
    EXPECT_EQ(s->value(), 0);
    // The release at the same point adds no fourth entry: only changes of value are reported.
    EXPECT_EQ(changes, (std::vector<float>{0.75f, 0.25f, 0}));
    // The fill spans to the value and the handle sits on it.
    s->SetValue(0.5f);
    EXPECT_EQ(s->fillRect->anchorMax().x, 0.5f);
    Vector3 c[4];
    s->handleRect->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their mean is the handle's centre: 160 + 0.5 * 400 = 360.
    EXPECT_NEAR((c[0].x + c[2].x) / 2, 360, 1e-3f);
}

TEST_F(WidgetsTest, SliderRangeWholeNumbersAndSilentSet) {
    RectTransform* canvas = MakeCanvas();
    std::vector<float> changes;
    Slider* s = MakeSlider(canvas, &changes);
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->direction = Slider::Direction::RightToLeft;
    // 0.825 * 10 = 8.25, which whole numbers round to 8.
    Tap(Screen({-130, 0}));  // 0.175 from the left: 0.825 of a reversed track
    EXPECT_EQ(s->value(), 8);
    s->SetValue(42);
    EXPECT_EQ(s->value(), 10);
    s->SetValueWithoutNotify(3.4f);
    EXPECT_EQ(s->value(), 3);
    // The clamped 42 is reported as 10, while the silent set to 3 leaves no entry.
    EXPECT_EQ(changes, (std::vector<float>{8, 10}));
    // A locked slider ignores touches.
    s->interactable = false;
    // On an unlocked slider this touch would give 0.025 * 10, rounded to 0, so a value still at 3
    // shows that it was ignored.
    Tap(Screen({190, 0}));
    EXPECT_EQ(s->value(), 3);
}

TEST_F(WidgetsTest, ToggleFlipsByTapAndGroupsAreExclusive) {
    RectTransform* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> ts;
    for (int i = 0; i < 3; ++i) {
        Image* bg = MakeImage(canvas, "t" + std::to_string(i), {float(i * 150 - 150), 0}, {100, 100});
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        Image* check = MakeImage(bg->transform(), "check", {}, {60, 60});
        // Keeps the check mark, which covers the middle of the background, from being the graphic
        // that the tap hits.
        check->raycastTarget = false;
        t->graphic = check;
        // The starting state is set silently and before the listener is added, so the log holds
        // only what the taps cause.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        ts.push_back(t);
    }
    Frames(1);
    Tap(Screen({150, 0}));  // the third one
    EXPECT_TRUE(ts[2]->isOn());
    EXPECT_FALSE(ts[0]->isOn());
    // The order matters: the toggle losing its place reports off before the tapped one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(ts[0]->graphic->fadeAlpha, 0);
    EXPECT_EQ(ts[2]->graphic->fadeAlpha, 1);
    // The only one on stays on unless the group allows switching off.
    Tap(Screen({150, 0}));
    EXPECT_TRUE(ts[2]->isOn());
    group->allowSwitchOff = true;
    Tap(Screen({150, 0}));
    EXPECT_FALSE(ts[2]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Out of the group a toggle simply flips.
    ts[1]->SetGroup(nullptr);
    ts[1]->SetIsOn(true);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(ts[1]->isOn());
}

TEST_F(WidgetsTest, ButtonLooksFollowItsState) {
    RectTransform* canvas = MakeCanvas();
    Button* tint = MakeButton(canvas, "tint", {-200, 0}, {100, 100}, nullptr);
    Button* swap = MakeButton(canvas, "swap", {200, 0}, {100, 100}, nullptr);
    swap->transition = Transition::SpriteSwap;
    swap->image()->sprite = "btn_normal";
    swap->spriteState.pressedSprite = "btn_down";
    swap->spriteState.disabledSprite = "btn_grey";
    Frames(1);
    Input::FeedDown(0, Screen({-200, 0}));
    // Two fingers go down in the same frame, so each button must track its own press.
    Input::FeedDown(1, Screen({200, 0}));
    Frames(1);
    // Exact equality after a single frame works on tintColor, the colour set for the state;
    // drawColor() is what shows a fade in progress.
    EXPECT_EQ(tint->image()->tintColor, tint->colors.pressedColor);
    EXPECT_EQ(swap->image()->activeSprite().name, "btn_down");
    Input::FeedUp(0, Screen({-200, 0}));
    Input::FeedUp(1, Screen({200, 0}));
    Frames(1);
    EXPECT_EQ(tint->image()->tintColor, tint->colors.normalColor);
    // The pressed sprite only overrides what is shown; the sprite field still holds btn_normal to
    // return to.
    EXPECT_EQ(swap->image()->activeSprite().name, "btn_normal");
    tint->interactable = false;
    swap->interactable = false;
    Frames(1);
    EXPECT_EQ(tint->image()->tintColor, tint->colors.disabledColor);
    EXPECT_EQ(swap->image()->activeSprite().name, "btn_grey");
    // The designer colour stays the game's to animate.
    EXPECT_EQ(tint->image()->color, Color::white());
}

// Cross-fades take their time: the drawn alpha and tint move to the target over the
// duration (game time, or real time when asked), and a duration of 0 is at once. The hurt
// flash fades this way from full to clear.
TEST_F(WidgetsTest, CrossFadesMoveTheDrawnColourOverTheirDuration) {
    RectTransform* canvas = MakeCanvas();
    Image* flash = MakeImage(canvas, "flash", {0, 0}, {100, 100});
    // A duration of 0 sets the starting alpha at once, so the next fade runs from 1.
    flash->CrossFadeAlpha(1, 0, false);
    flash->CrossFadeAlpha(0, 0.6f, false);
    EXPECT_FLOAT_EQ(flash->fadeAlpha, 0) << "the field holds the target";
    struct Step {
        int frames;
        float alpha;
    } steps[] = {{0, 1.f}, {18, 0.5f}, {9, 0.25f}, {9, 0.f}, {30, 0.f}};
    for (const Step& st : steps) {
        Frames(st.frames);
        EXPECT_NEAR(flash->drawColor().a, st.alpha, 0.02f) << "after " << st.frames << " more frames";
    }
    // Paused game time holds a game-time fade; a real-time one goes on.
    flash->CrossFadeAlpha(1, 0.5f, false);
    Image* real = MakeImage(canvas, "real", {0, 0}, {10, 10});
    real->CrossFadeColor(Color{0, 0, 0, 1}, 0.5f, true, true);
    Time::timeScale = 0;
    // 15 frames are 0.25 s, half of the real-time fade, so red goes from 1 to 0.5 while the paused
    // fade stays at 0.
    Frames(15);
    EXPECT_NEAR(flash->drawColor().a, 0.f, 0.02f);
    EXPECT_NEAR(real->drawColor().r, 0.5f, 0.05f);
    Time::timeScale = 1;
    // 30 frames give the resumed fade its whole 0.5 s; the real-time one needed only the remaining
    // 15.
    Frames(30);
    EXPECT_NEAR(flash->drawColor().a, 1.f, 0.02f);
    EXPECT_NEAR(real->drawColor().r, 0.f, 0.02f);
}

TEST_F(WidgetsTest, ListenersAddedOrRemovedDuringACallWaitForTheNext) {
    UiEvent<int> ev;
    std::vector<int> got;
    int second = -1;
    ev.AddListener([&](int v) {
        got.push_back(v);
        // The guard lets only the first call add a listener; without it each Invoke would add
        // another.
        if (second < 0) second = ev.AddListener([&](int w) { got.push_back(w * 10); });
    });
    ev.Invoke(1);
    EXPECT_EQ(got, (std::vector<int>{1}));
    ev.Invoke(2);
    // The added listener runs after the first one, giving 2 and then 2 * 10.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 20}));
    // Removal goes by the id that AddListener returned. The variable keeps that id, so the guard
    // stays closed and Invoke(3) adds nothing.
    ev.RemoveListener(second);
    ev.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 20, 3}));
    ev.RemoveAllListeners();
    EXPECT_EQ(ev.listenerCount(), 0);
}

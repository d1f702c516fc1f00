/*
 * Runs the tween engine at a fixed frame length and checks values, callback order and handle
 * states at exact frames. The fixture gives each case an empty engine and one object, whose
 * transform is t. Callbacks made by mark() write to the shared events list with the frame they
 * fired in. Those expected frame numbers count from the start of the case, so they rely on the
 * frame counter having started over by then.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"

using namespace qv;

namespace {
// At this step the durations below are whole frames: 0.1 s is 6, 0.25 s is 15 and 0.5 s is 30.
constexpr double kDt = 1.0 / 60;
void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
}

struct TweenTest : ::testing::Test {
    std::vector<std::string> events;
    Transform* t = nullptr;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        // Cases search the captured log for messages, so those of an earlier case must not be left
        // in it.
        Log::ClearCaptured();
        Tween::KillAll();
        Engine::Shutdown();
        t = GameObject::Create("a")->transform();
    }
    void TearDown() override {
        // Runs while events still exists, since a kill callback made by mark() writes to it.
        Tween::KillAll();
        Engine::Shutdown();
    }
    // Records "name@frame".
    std::function<void()> mark(const std::string& name) {
        // The frame is read when the callback fires, not when mark() is called. The name is
        // captured by value because the argument is gone by then.
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount)); };
    }
};
}  // namespace

TEST_F(TweenTest, SequenceStepsAndCallbacksLandOnTheirFrames) {
    t->localScale = Vector3::zero();
    // Neither tween sets an ease, so both run on the default, OutQuad.
    Tweener grow = Tween::Scale(t, 1.f, 0.1f).OnStart(mark("grow.start")).OnComplete(mark("grow.done"));
    Tweener shrink = Tween::Scale(t, 0.f, 0.1f).OnStart(mark("shrink.start")).OnComplete(mark("shrink.done"));
    Sequence s = Tween::NewSequence()
                     .Append(grow)
                     .AppendInterval(0.5f)
                     .AppendCallback(mark("held"))
                     .Append(shrink)
                     .InsertCallback(0.05f, mark("inserted"))
                     .OnStart(mark("seq.start"))
                     .OnComplete(mark("seq.done"))
                     .OnKill(mark("seq.kill"));
    // 0.1 + 0.5 + 0.1. The callbacks take no time, and the one inserted at 0.05 s lies inside the
    // grow step, so it adds no length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);

    Frames(6);  // 0.1 s
    EXPECT_EQ(t->localScale, Vector3::one());
    Frames(33);  // 0.65 s: halfway through the shrink, which starts from the grown scale
    EXPECT_NEAR(t->localScale.x, 0.25f, 1e-4f);  // OutQuad at 0.5 is 0.75 of the way down
    Frames(3);
    EXPECT_EQ(t->localScale, Vector3::zero());
    // Times become frames at 60 a second: 0.05 s is frame 3, the hold ends at 0.6 s in frame 36,
    // and the shrink ends at 0.7 s in frame 42. Within one frame the outer sequence starts before
    // its first step and completes after its last, and its kill comes after its completion.
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start@1", "grow.start@1", "inserted@3", "grow.done@6", "held@36",
                                                "shrink.start@36", "shrink.done@42", "seq.done@42", "seq.kill@42"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(grow.IsActive());
    // Further frames must not fire a callback again after the automatic kill.
    Frames(5);
    EXPECT_EQ(events.size(), 9u);
}

TEST_F(TweenTest, LoopingSequencesReplayOrRetraceTheirSteps) {
    struct Case { LoopType type; Vector3 at15, at24; int calls; };
    // One loop is two steps of 6 frames. Frame 15 is 3 frames into the second loop: Restart is
    // back at the beginning with x halfway to 5, while Yoyo undoes the y step first, with y down
    // from 3 to 1.5 and x still 5. At frame 24 Restart ends at the far end and Yoyo at the origin.
    for (Case c : {Case{LoopType::Restart, {2.5f, 0, 0}, {5, 3, 0}, 2},
                   Case{LoopType::Yoyo, {5, 1.5f, 0}, {0, 0, 0}, 1}}) {
        t->localPosition = {};
        int calls = 0;
        Tween::NewSequence()
            .Append(Tween::LocalMoveX(t, 5, 0.1f).SetEase(Ease::Linear))
            .Append(Tween::LocalMoveY(t, 3, 0.1f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++calls; })
            .SetLoops(2, c.type);
        Frames(15);  // a quarter into the second loop
        EXPECT_NEAR(Vector3::Distance(t->localPosition, c.at15), 0, 1e-4f) << int(c.type);
        Frames(9);
        EXPECT_EQ(t->localPosition, c.at24) << int(c.type);
        EXPECT_EQ(calls, c.calls) << int(c.type);  // callbacks fire going forwards only
        EXPECT_EQ(Tween::activeCount(), 0);
    }
}

namespace {
// Starts a delayed call and a routine wait of the same length in its first Update.
struct Starter : Component {
    // Must be set before the waits end, as both of them use it without a null check.
    std::vector<std::string>* out = nullptr;
    bool done = false;
    Routine Wait() {
        co_await WaitForSeconds{0.1f};
        out->push_back("routine@" + std::to_string(Time::frameCount));
    }
    void Update() override {
        // Update runs each frame; without the flag a new pair of waits would start every time.
        if (done) return;
        done = true;
        Tween::DelayedCall(0.1f, [this] { out->push_back("tween@" + std::to_string(Time::frameCount)); });
        StartCoroutine(Wait());
    }
};
}  // namespace

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromThatFrameLikeARoutine) {
    Frames(2);
    auto* s = t->gameObject()->AddComponent<Starter>();
    s->out = &events;
    Frames(10);  // first Update in frame 3; 0.1 s later is frame 9
    // The routine is listed first although the delayed call was made before it: within a frame,
    // waiting routines resume before tweens advance.
    EXPECT_EQ(events, (std::vector<std::string>{"routine@9", "tween@9"}));
}

TEST_F(TweenTest, LoopTypesAfterOneAndAHalfAndTwoLoops) {
    // A loop lasts 30 frames, so frame 45 is the middle of the second one. Restart runs 0 to 10
    // again and Yoyo runs 10 back to 0, both passing 5; Incremental goes on from 10 to 20 and
    // passes 15.
    struct Case { LoopType type; float at45, at60; bool activeAfter; };
    for (Case c : {Case{LoopType::Restart, 5, 10, false}, Case{LoopType::Yoyo, 5, 0, false},
                   Case{LoopType::Incremental, 15, 20, false}}) {
        float v = 0;
        Tweener tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetLoops(2, c.type);
        Frames(45);
        EXPECT_NEAR(v, c.at45, 1e-3f) << int(c.type);
        Frames(15);
        EXPECT_EQ(v, c.at60) << int(c.type);
        EXPECT_EQ(tw.IsActive(), c.activeAfter);
    }
}

TEST_F(TweenTest, EndlessYoyoScaleComesBackToItsStartEveryOtherLoop) {
    int steps = 0;
    Tweener breath = Tween::Scale(t, 1.2f, 0.5f)
                         .SetEase(Ease::OutBack)
                         .SetLoops(-1, LoopType::Yoyo)
                         .OnStepComplete([&] { ++steps; });
    Frames(30);
    EXPECT_EQ(t->localScale, Vector3(1.2f, 1.2f, 1.2f));
    Frames(30);
    EXPECT_EQ(t->localScale, Vector3::one());
    Frames(60);
    EXPECT_EQ(t->localScale, Vector3::one());
    // One step for each 30-frame loop, in either direction: frames 30, 60, 90 and 120.
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(breath.IsPlaying());
    // A tween without an end reports -1 as its length.
    EXPECT_FLOAT_EQ(breath.Duration(), -1.f);
    // Stopping the breath: rewind to where it started, then kill without completing.
    Frames(10);
    // Ten frames into the fifth loop the scale is off its start, so the rewind has something to
    // undo.
    EXPECT_NE(t->localScale, Vector3::one());
    Tween::Rewind(t);
    // Comes after the rewind because a kill leaves the value where it is, and a killed tween can
    // no longer be rewound.
    Tween::Kill(t);
    EXPECT_EQ(t->localScale, Vector3::one());
    EXPECT_FALSE(breath.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    bool called = false;
    Tween::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 1.f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween run on unscaled time; the last argument of the DelayedCall
    // below does the same.
    Tween::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { called = true; }, true);
    Frames(15);
    Time::timeScale = 0;
    // During the hold the unscaled tween goes from 0.25 to 0.75, and the delayed call reaches its
    // 0.5 s in frame 30, while the scaled tween stays at 0.25.
    Frames(30);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
    EXPECT_TRUE(called);
    Time::timeScale = 1;
    // With the scale back at 1 the held tween resumes from 0.25 and gains another 0.25, without
    // catching up on the time it missed.
    Frames(15);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_EQ(unscaled, 1.f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform* other = GameObject::Create("b")->transform();
    Tweener move = Tween::Move(t, {10, 0, 0}, 1.f).OnComplete(mark("move.done")).OnKill(mark("move.kill"));
    Tween::Scale(t, 2.f, 1.f);
    Tweener otherMove = Tween::Move(other, {10, 0, 0}, 1.f);
    Frames(30);
    Vector3 held = t->position();
    // Counts the move and the scale, which share t as their target. The kill callback runs, the
    // completion callback does not.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"move.kill@30"}));
    Frames(30);
    EXPECT_EQ(t->position(), held);
    EXPECT_EQ(other->position(), Vector3(10, 0, 0));
    EXPECT_FALSE(otherMove.IsActive());  // completed and auto-killed
    // Calls on killed handles do nothing.
    move.SetEase(Ease::InBack).SetLoops(3).OnComplete(mark("late")).Complete();
    // On a live tween this would complete it and add events; here the list must stay at one entry.
    move.Kill(true);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteRunsEndStepsButEndlessTweensJustStop) {
    bool waited = false, seqDone = false;
    int interval = 0;
    Tween::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tween::DelayedCall(7.4f, [&] { waited = true; });
    Tween::NewSequence().AppendInterval(2).AppendCallback([&] { ++interval; }).OnComplete([&] { seqDone = true; });
    float v = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 3.f, 1.f);
    Frames(10);
    // The count covers the endless scale as well, though it has no end to jump to. The sequence
    // counts once, and completing it runs the callback at its 2 s mark before its own OnComplete.
    EXPECT_EQ(Tween::KillAll(true), 4);
    EXPECT_TRUE(waited);
    EXPECT_EQ(interval, 1);
    EXPECT_TRUE(seqDone);
    EXPECT_EQ(v, 3.f);
    EXPECT_EQ(Tween::activeCount(), 0);
    // 200 frames reach past the 2 s, or 120 frames, at which the sequence's callback would have
    // come, so a second run would show.
    Frames(200);
    EXPECT_EQ(interval, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    struct Holder : Component {
        float value = 0;
    };
    auto* go = GameObject::Create("doomed");
    auto* h = go->AddComponent<Holder>();
    int sets = 0, callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tweener move = Tween::Move(go->transform(), {5, 5, 0}, 1.f).OnComplete(count).OnKill(count);
    // The getter and setter do not tell the engine which object they use. SetTarget ties the tween
    // to the component, so that it ends with it instead of writing to a destroyed one.
    Tweener value = Tween::To([h] { return h->value; }, [h, &sets](float x) { h->value = x, ++sets; }, 1.f, 1.f)
                        .SetTarget(h)
                        .OnKill(count);
    // The sequence has no target of its own and is still in its interval when the object goes; the
    // appended scale's target is enough to end all of it.
    Sequence seq = Tween::NewSequence()
                       .AppendInterval(0.5f)
                       .Append(Tween::Scale(go->transform(), 3.f, 1.f))
                       .OnComplete(count)
                       .OnKill(count);
    Frames(10);
    int setsBefore = sets;
    Destroy(go);
    Frames(1);  // the object goes at the end of this frame
    // This reaches frame 91, past the natural end of the longest of them, the sequence with 1.5 s
    // or 90 frames, so a late callback would have been counted.
    Frames(80);
    EXPECT_EQ(sets, setsBefore + 1);  // the frame of the Destroy call still ran
    // Losing the target is neither a completion nor an ordinary kill: OnKill stays silent too.
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, IntRollUpLandsExactlyOnTheEnd) {
    struct Case { int from, to; float duration; };
    // Counting up, counting down, no distance at all, and no duration. The 60 frames outlast the
    // longest, 0.8 s or 48 frames.
    for (Case c : {Case{0, 999999, 0.5f}, Case{250, 3, 0.8f}, Case{17, 17, 0.3f}, Case{4, 9, 0.f}}) {
        int v = c.from;
        std::vector<int> seen;
        Tween::To([&] { return v; }, [&](int x) { v = x; }, c.to, c.duration).OnUpdate([&] { seen.push_back(v); });
        Frames(60);
        EXPECT_EQ(v, c.to) << c.from << "->" << c.to;
        // Even the tween with zero duration has to report at least one update.
        ASSERT_FALSE(seen.empty());
        // Rounding to whole numbers must not make a counter step back on its way.
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_TRUE(c.to >= c.from ? seen[i] >= seen[i - 1] : seen[i] <= seen[i - 1]);
    }
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Runs up to Ease::Count, so an ease added before that entry is tested here without a change.
    for (int i = 0; i < int(Ease::Count); ++i) {
        Ease e = Ease(i);
        std::string name(Easing::Name(e));
        EXPECT_EQ(Easing::FromName(name), e) << name;
        // Exact, not near: the cases above compare landed values with ==, which only works if the
        // ends are hit exactly.
        EXPECT_EQ(Easing::Evaluate(e, 0), 0.f) << name;
        EXPECT_EQ(Easing::Evaluate(e, 1), 1.f) << name;
        // Continuous into the ends (Expo jumps by 2^-10, Circ is steep there).
        EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0.f, 2e-3f) << name;
        // The tolerance covers both kinds: 2^-10 is about 0.00098, and a circular ease 1e-6 away
        // from its steep end is off by about the root of 2e-6, or 0.0014.
        EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-6f), 1.f, 2e-3f) << name;
    }
    // Names are matched with their case, and an unknown one gives an empty result.
    EXPECT_FALSE(Easing::FromName("outback").has_value());
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.f);  // the overshoot
}

TEST_F(TweenTest, CurveAndFunctionEasesShapeTheValue) {
    // A designer curve that goes out and comes back, over its own time span of 2.
    AnimationCurve there({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    float a = 0, b = 0;
    // The tween's progress is stretched over the curve's span, so half of 0.5 s reads the curve at
    // 1, its peak, and gives 0.8 * 1. At the end the curve is back at 0, and so the value lands on
    // its start, not on 0.8.
    Tween::To([&] { return a; }, [&](float x) { a = x; }, 0.8f, 0.5f).SetEase(there);
    Tween::To([&] { return b; }, [&](float x) { b = x; }, 1.f, 0.5f).SetEase([](float x) { return x * x * x; });
    Frames(15);
    EXPECT_NEAR(a, 0.8f, 1e-4f);  // curve peak at half time
    // 0.5 cubed.
    EXPECT_NEAR(b, 0.125f, 1e-4f);
    Frames(15);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 1.f);
}

TEST_F(TweenTest, FromAndRelativeResolveTheEnds) {
    t->localScale = Vector3(2, 2, 2);
    t->SetPosition({1, 1, 0});
    // From() turns the run round: the given 0 becomes the start and the current scale of 2 the
    // end.
    Tween::Scale(t, 0.f, 0.3f).From();
    EXPECT_EQ(t->localScale, Vector3::zero());  // set at once
    // Relative, so the end is the current position plus the offset: (1, 1, 0) + (0, 3, 0) = (1, 4,
    // 0).
    Tween::Move(t, {0, 3, 0}, 0.3f).SetRelative();
    Frames(18);
    EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
    EXPECT_EQ(t->position(), Vector3(1, 4, 0));
}

TEST_F(TweenTest, ShakeStaysWithinStrengthEndsAtStartAndRepeatsWithTheSeed) {
    auto run = [&] {
        // Each run reseeds, which is what makes the two recorded paths comparable point by point.
        Random::InitState(7);
        t->localPosition = {3, 4, 0};
        std::vector<Vector3> path;
        float farthest = 0;
        Tween::ShakePosition(t, 0.3f, 10.f, 50, 0).OnUpdate([&] {
            path.push_back(t->localPosition);
            farthest = std::max(farthest, Vector3::Distance(t->localPosition, {3, 4, 0}));
        });
        // 30 frames outlast the 18 of the shake, so its callback, which refers to locals of this
        // run, is finished before they go.
        Frames(30);
        EXPECT_EQ(t->localPosition, Vector3(3, 4, 0));
        EXPECT_LE(farthest, 10.f + 1e-3f);
        // Guards against a shake that passes the upper limit by hardly moving.
        EXPECT_GT(farthest, 2.f);
        return path;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(TweenTest, PlaybackControls) {
    float v = 0;
    // Auto-kill is off so that the same handle can be played back, restarted and rewound after it
    // has completed.
    Tweener tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetDelay(0.25f)
                     .SetAutoKill(false)
                     .OnStart(mark("start"));
    Frames(15);
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start@15"}));  // after the delay
    tw.Pause();
    Frames(10);
    EXPECT_EQ(v, 0.f);
    tw.Play();
    // The delay was used up before the pause, so the whole 0.5 s run fits into these 30 frames.
    Frames(30);
    EXPECT_EQ(v, 1.f);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive());  // auto-kill off
    tw.PlayBackwards();
    Frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // Only 15 of these are needed to get from 0.5 back to 0; the rest check that it stays there.
    Frames(30);
    EXPECT_EQ(v, 0.f);
    EXPECT_FALSE(tw.IsPlaying());  // stopped at the start
    tw.Restart();
    // Leaves room for the 15 frames of delay and the 30 of the run.
    Frames(45);
    EXPECT_EQ(v, 1.f);
    tw.Rewind();
    EXPECT_EQ(v, 0.f);
    EXPECT_FALSE(tw.IsPlaying());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensMidFrame) {
    float a = 0, b = 0;
    // Declared outside because the completion callback assigns it, and the test looks at the
    // handle afterwards.
    Tweener second;
    Tween::To([&] { return a; }, [&](float x) { a = x; }, 1.f, 0.1f).OnComplete([&] {
        // Kills every tween while the engine is still going through them, including the one whose
        // callback this is.
        Tween::KillAll();
        second = Tween::To([&] { return b; }, [&](float x) { b = x; }, 1.f, 0.1f).SetEase(Ease::Linear);
    });
    Tweener victim = Tween::Move(t, {9, 9, 0}, 1.f);
    Frames(6);
    EXPECT_EQ(a, 1.f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(b, 0.f);  // made in the tween phase: first advance next frame
    // Frames 7 to 9 are 3 of the new tween's 6, hence 0.5.
    Frames(3);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(b, 1.f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, MisuseIsLoggedNotFatal) {
    // A null target gives back a handle that is inactive but can still be asked.
    Tweener none = Tween::Move(nullptr, {1, 1, 0}, 1.f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Tween::Move"));
    Tweener running = Tween::Scale(t, 2.f, 1.f);
    // One frame is enough to count as started, which is what makes the Append below a misuse.
    Frames(1);
    Tween::NewSequence().Append(running);  // already started: refused
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has not started"));
    EXPECT_FALSE(running.IsNested());
    Sequence outer = Tween::NewSequence();
    Tweener inner = Tween::Scale(t, 3.f, 1.f);
    outer.Append(inner);
    inner.Kill();  // nested: only the sequence controls it
    EXPECT_TRUE(inner.IsActive());
    // An exception from a setter or a callback is caught within the frame and logged with its
    // text, so it does not reach the caller of Engine::Frame.
    Tween::To([] { return 0.f; }, [](float) { throw std::runtime_error("boom"); }, 1.f, 0.1f);
    Tween::DelayedCall(0.f, [] { throw std::runtime_error("bang"); });
    EXPECT_NO_THROW(Frames(2));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "bang"));
}

/*
 * Checks skeleton animation against the frame on which things happen. Watch turns state events
 * into pairs of text and frame number in seen, which a test compares with a full expected list, so
 * a missing, extra or reordered event fails it. Other tests use listeners of their own that store
 * the frame in a local, or read the current animation, time, skin or bone position directly. The
 * test table gives pop, attack and click 0.5 s and idle 1 s, which is 30 and 60 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/bone_follower.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"

using namespace qv;
using qv::test::AnimFixture;

namespace {
using Timeline = std::vector<std::pair<std::string, int>>;

struct SkeletonTest : AnimFixture {
    SkeletonAnimation* sa = nullptr;
    AnimationState* st = nullptr;
    Timeline seen;
    void SetUp() override {
        AnimFixture::SetUp();
        sa = GameObject::Create("hero")->AddComponent<SkeletonAnimation>();
        sa->skeletonName = "Hero";
        st = sa->animationState();
    }
    // Records every state event with the frame it happened in.
    void Watch() {
        st->Start += [this](TrackEntry& e) { seen.push_back({"start " + e.AnimationName(), frame}); };
        st->End += [this](TrackEntry& e) { seen.push_back({"end " + e.AnimationName(), frame}); };
        st->Complete += [this](TrackEntry& e) { seen.push_back({"complete " + e.AnimationName(), frame}); };
        st->Event += [this](TrackEntry&, const AnimEvent& ev) { seen.push_back({ev.name, frame}); };
    }
};
}  // namespace

TEST_F(SkeletonTest, EventsAndCompletionFireOnTheFramesOfTheirTableTimes) {
    Watch();
    TrackEntryPtr e = st->SetAnimation(0, "pop", false);
    int entryCompletes = 0;
    int dingValue = 0;
    // Attached after SetAnimation has returned, these entry listeners are too late for the start,
    // which is raised inside that call.
    e->Complete += [&](TrackEntry&) { ++entryCompletes; };
    e->Event += [&](TrackEntry&, const AnimEvent& ev) { dingValue = ev.intValue; };
    Frames(60);
    // 0.25 s is frame 15 and 0.5 s frame 30 at 60 fps; a finished one-shot stays on its track.
    EXPECT_EQ(seen, (Timeline{{"start pop", 0}, {"start", 1}, {"ding", 15}, {"complete pop", 30}}));
    EXPECT_EQ(entryCompletes, 1);
    EXPECT_EQ(dingValue, 3);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_EQ(sa->CurrentAnimationName(), "pop");
}

TEST_F(SkeletonTest, LoopingEntryCompletesAtEveryLoopEnd) {
    Watch();
    st->SetAnimation(0, "idle", true);
    Frames(180);
    // The step event of idle lies at 0.5 s, so each loop gives step at its 30th frame and complete
    // at its 60th.
    EXPECT_EQ(seen, (Timeline{{"start idle", 0},
                              {"step", 30},
                              {"complete idle", 60},
                              {"step", 90},
                              {"complete idle", 120},
                              {"step", 150},
                              {"complete idle", 180}}));
}

TEST_F(SkeletonTest, QueuedAnimationTakesOverWhenTheOneShotCompletes) {
    Watch();
    st->SetAnimation(0, "pop", false);
    TrackEntryPtr idle = st->AddAnimation(0, "idle", true, 0);
    ASSERT_TRUE(idle);
    Frames(29);
    EXPECT_EQ(sa->CurrentAnimationName(), "pop");
    Frames(1);
    EXPECT_EQ(sa->CurrentAnimationName(), "idle");
    Frames(60);
    // Frame 30 holds the whole handover in order: pop completes, pop ends, idle starts. The times
    // of idle then count from there, 30 + 30 = 60 and 30 + 60 = 90.
    EXPECT_EQ(seen, (Timeline{{"start pop", 0},
                              {"start", 1},
                              {"ding", 15},
                              {"complete pop", 30},
                              {"end pop", 30},
                              {"start idle", 30},
                              {"step", 60},
                              {"complete idle", 90}}));
}

TEST_F(SkeletonTest, PositiveDelayCountsFromTheStartOfThePreviousEntry) {
    Watch();
    st->SetAnimation(0, "click", false);
    st->AddAnimation(0, "idle", true, 0.3f);
    // Runs to frame 30, where click would have completed had it been left alone.
    Frames(30);
    // Taken over at 0.3 s (frame 18): the interrupted click never completes.
    EXPECT_EQ(seen, (Timeline{{"start click", 0}, {"end click", 18}, {"start idle", 18}}));
}

TEST_F(SkeletonTest, AddAnimationOnAnEmptyTrackWaitsItsDelay) {
    Watch();
    st->AddAnimation(0, "idle", false, 0.5f);
    Frames(90);
    // The start is reported at once, but the clock of the entry waits 30 frames: step comes at 30
    // + 30 and completion at 30 + 60.
    EXPECT_EQ(seen, (Timeline{{"start idle", 0}, {"step", 60}, {"complete idle", 90}}));
}

TEST_F(SkeletonTest, QueueAfterALoopWaitsForTheCurrentLoopToEnd) {
    st->SetAnimation(0, "idle", true);
    Frames(70);  // into the second loop
    // Queued at frame 70 with delay 0, pop waits for the next loop end at frame 120 rather than
    // cutting in.
    st->AddAnimation(0, "pop", false, 0);
    Frames(49);
    EXPECT_EQ(sa->CurrentAnimationName(), "idle");
    Frames(1);  // frame 120: the second loop ends
    EXPECT_EQ(sa->CurrentAnimationName(), "pop");
}

TEST_F(SkeletonTest, TimeScalesMultiply) {
    struct Case {
        const char* what;
        float skeleton, state, entry, global;
        bool unscaled;
        int completeFrame;
    };
    // At normal speed pop needs 30 frames, divided by the product of the scales: 2 * 2 * 2 gives
    // 3.75, so frame 4, and 0.5 gives 60. Unscaled time ignores the global 0.
    const Case cases[] = {
        {"skeleton 2", 2, 1, 1, 1, false, 15},  {"state 2", 1, 2, 1, 1, false, 15},
        {"entry 2", 1, 1, 2, 1, false, 15},     {"all three", 2, 2, 2, 1, false, 4},
        {"global 0.5", 1, 1, 1, 0.5f, false, 60}, {"paused game, unscaled", 1, 1, 1, 0, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Shutdown();
        frame = 0;
        auto* s = GameObject::Create("s")->AddComponent<SkeletonAnimation>();
        s->skeletonName = "Hero";
        s->timeScale = c.skeleton;
        s->unscaledTime = c.unscaled;
        s->animationState()->timeScale = c.state;
        int done = 0;
        s->animationState()->SetAnimation(0, "pop", false)->timeScale = c.entry;
        s->animationState()->Complete += [&](TrackEntry&) { done = frame; };
        Time::timeScale = c.global;
        Frames(70);
        EXPECT_EQ(done, c.completeFrame);
    }
}

TEST_F(SkeletonTest, FrozenSkeletonKeepsItsTime) {
    st->SetAnimation(0, "pop", false);
    Frames(10);
    sa->freeze = true;
    // Without the freeze these 60 frames would carry pop past its end; the time stays at 10
    // frames.
    Frames(60);
    EXPECT_NEAR(sa->CurrentAnimationTime(), 10 / 60.f, 1e-4);
    EXPECT_FALSE(st->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonTest, UnknownAnimationWarnsAndLeavesTheTrack) {
    st->SetAnimation(0, "pop", false);
    // The count below must cover just the two refused calls.
    Log::ClearCaptured();
    EXPECT_EQ(st->SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(st->AddAnimation(0, "", false, 0), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "nope"));
    EXPECT_EQ(sa->CurrentAnimationName(), "pop");
    EXPECT_EQ(st->GetCurrent(0)->next, nullptr);
    // Track indexes end at kMaxTracks - 1, so kMaxTracks itself is refused with null. The call
    // comes after the warning count and is not part of it.
    EXPECT_EQ(st->SetAnimation(AnimationState::kMaxTracks, "pop", false), nullptr);
}

TEST_F(SkeletonTest, UnknownSkeletonPlaysAnyAnimationForOneSecond) {
    auto* other = GameObject::Create("x")->AddComponent<SkeletonAnimation>();
    other->skeletonName = "Nobody";
    auto* again = GameObject::Create("y")->AddComponent<SkeletonAnimation>();
    again->skeletonName = "Nobody";
    const SkeletonData* d = other->skeleton()->Data();
    ASSERT_TRUE(d->isDefault);
    // Both skeletons share one default data object for the unknown name, which fits the single
    // warning.
    EXPECT_EQ(again->skeleton()->Data(), d);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);  // once per name
    EXPECT_FLOAT_EQ(d->FindAnimation("whatever")->Duration(), AnimData::kDefaultDuration);
    int done = 0;
    other->animationState()->SetAnimation(0, "run", false)->Complete += [&](TrackEntry&) { done = frame; };
    Frames(70);
    EXPECT_EQ(done, 60);
}

TEST_F(SkeletonTest, ListenersMaySetAnimationsWhileEventsAreRaised) {
    // Each completion on any track restarts a loop on track 1, as the logo does.
    st->Complete += [this](TrackEntry& e) {
        // Without this test the loop on track 1 would restart itself at each of its own
        // completions.
        if (e.trackIndex == 0) st->SetAnimation(1, "idle", true);
    };
    // This listener replaces the very entry whose completion is being raised; attack gets no
    // listener of its own, so it stays on the track once finished.
    st->SetAnimation(0, "pop", false)->Complete += [this](TrackEntry&) { st->SetAnimation(0, "attack", false); };
    Frames(30);
    EXPECT_EQ(sa->CurrentAnimationName(0), "attack");
    EXPECT_EQ(sa->CurrentAnimationName(1), "idle");
    Frames(30);
    EXPECT_EQ(sa->CurrentAnimationName(0), "attack");
    EXPECT_TRUE(st->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonTest, ReplacingAndClearingEndTheOldEntry) {
    Watch();
    // Held in a pointer of its own so that the entry can still be asked after pop has replaced it.
    TrackEntryPtr idle = st->SetAnimation(0, "idle", true);
    int interrupted = 0;
    idle->Interrupt += [&](TrackEntry&) { ++interrupted; };
    Frames(10);
    st->SetAnimation(0, "pop", false);
    EXPECT_EQ(interrupted, 1);
    EXPECT_TRUE(idle->isEnded());
    st->ClearTrack(0);
    EXPECT_EQ(st->GetCurrent(0), nullptr);
    EXPECT_EQ(sa->CurrentAnimationName(), "");
    // The last three share frame 10, since no frame runs between the calls; the old entry ends
    // before the new one starts.
    EXPECT_EQ(seen, (Timeline{{"start idle", 0}, {"end idle", 10}, {"start pop", 10}, {"end pop", 10}}));
    Frames(60);  // nothing more once cleared
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SkeletonTest, ZeroLengthAnimationCompletesOnItsFirstFrame) {
    int done = 0;
    st->SetAnimation(0, "zero", false)->Complete += [&](TrackEntry&) { done = frame; };
    Frames(3);
    // A later completion would overwrite done, so 1 also shows that it did not repeat in frames 2
    // and 3.
    EXPECT_EQ(done, 1);
}

TEST_F(SkeletonTest, SkeletonDataSkinsAndTint) {
    Skeleton* sk = sa->skeleton();
    ASSERT_TRUE(sk->Data()->FindAnimation("pop"));
    EXPECT_FLOAT_EQ(sk->Data()->FindAnimation("pop")->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(sk->Data()->FindAnimation("idle")->Duration(), 1.0f);  // from its base
    EXPECT_EQ(sk->Data()->FindAnimation("nope"), nullptr);
    // Hero lists no skins; gold comes from its base. Refusing silver keeps gold in place.
    EXPECT_TRUE(sk->SetSkin("gold"));
    EXPECT_FALSE(sk->SetSkin("silver"));
    EXPECT_EQ(sk->skinName(), "gold");
    sk->color = Color::black();
    // A() gives access to the alpha inside color, so the assignment shows up in the comparison
    // below.
    sk->A() = 0.5f;
    EXPECT_EQ(sk->color, Color(0, 0, 0, 0.5f));
}

TEST_F(SkeletonTest, StartingAnimationAndClonesHaveTheirOwnState) {
    sa->AnimationName = "idle";
    sa->loop = true;
    // Applies AnimationName and loop, which were set after the component was created.
    sa->Initialize(true);
    EXPECT_EQ(sa->CurrentAnimationName(), "idle");
    GameObject* copy = Instantiate(sa->gameObject());
    auto* csa = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(csa, sa);
    EXPECT_EQ(csa->CurrentAnimationName(), "idle");
    sa->animationState()->SetAnimation(0, "pop", false);
    EXPECT_EQ(csa->CurrentAnimationName(), "idle");
    EXPECT_EQ(csa->DisplayLabel(), "Hero:idle");
    const auto& all = SkeletonAnimation::All();
    EXPECT_NE(std::find(all.begin(), all.end(), csa), all.end());
}

TEST_F(SkeletonTest, BoneFollowerSitsOnTheBoneAndMirrorsWithTheFigure) {
    sa->transform()->SetPosition({1, 2, 0});
    auto* f = GameObject::Create("wand")->AddComponent<BoneFollower>();
    f->skeletonRenderer = sa;
    ASSERT_TRUE(f->SetBone("fazhang"));
    struct Case {
        const char* what;
        bool flip;
        float yTurn;
        Vector3 expect;
    };
    // The bone fazhang sits at (0.5, 1) and the figure at (1, 2), which gives (1.5, 3). Either
    // mirroring alone turns x into 1 - 0.5 = 0.5, and both together cancel out.
    const Case cases[] = {
        {"plain", false, 0, {1.5f, 3, 0}},
        {"flipX", true, 0, {0.5f, 3, 0}},
        {"half turn", false, 180, {0.5f, 3, 0}},
        {"both", true, 180, {1.5f, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sa->skeleton()->flipX = c.flip;
        sa->transform()->SetEulerAngles({0, c.yTurn, 0});
        // One frame lets the follower take up the new flip and turn before its position is read.
        Frames(1);
        Vector3 p = f->transform()->position();
        EXPECT_NEAR(p.x, c.expect.x, 1e-5);
        EXPECT_NEAR(p.y, c.expect.y, 1e-5);
    }
    Log::ClearCaptured();
    EXPECT_FALSE(f->SetBone("nope"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "nope"));
}

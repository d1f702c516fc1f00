/*
 * Checks the text typewriter, clip playback, the animator's records and the particle system by
 * stepping whole frames and comparing what they report. Components are created after the engine
 * has been reset, and callbacks write into fixture fields that the tests read back. Times are
 * chosen so that an effect is due on a known frame; several tests look one frame early and then on
 * the frame itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_animation.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/typewriter_effect.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

using namespace qv;
using qv::test::AnimFixture;

namespace {

// ---- typewriter ----

struct TypewriterTest : AnimFixture {
    TypewriterEffect* tw = nullptr;
    std::vector<std::string> shown;
    int completions = 0;
    void SetUp() override {
        AnimFixture::SetUp();
        tw = GameObject::Create("TutorialTipsText")->AddComponent<TypewriterEffect>();
        tw->setText = [this](const std::string& s) { shown.push_back(s); };
        tw->OnPrintCompleted += [this] { ++completions; };
    }
};

TEST_F(TypewriterTest, RevealsOneCodePointAtATimeAndCompletesOnce) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> chars;
    };
    // Each entry of chars is one code point, whatever its length in bytes: the mixed text has 5
    // characters in 11 bytes.
    const Case cases[] = {
        {"cyrillic", "Привет", {"П", "р", "и", "в", "е", "т"}},
        {"chinese", "你好，世界", {"你", "好", "，", "世", "界"}},
        {"mixed", "a\nЖ中😀", {"a", "\n", "Ж", "中", "😀"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        completions = 0;
        tw->TypeText(c.text, 0.1f);  // a character every 6 frames
        std::string expect;
        // Starting a text clears the label through setText, which is the extra entry in the size
        // check below.
        EXPECT_EQ(shown, std::vector<std::string>{""});
        for (size_t i = 0; i < c.chars.size(); ++i) {
            Frames(5);
            EXPECT_EQ(tw->visibleText(), expect);
            Frames(1);
            expect += c.chars[i];
            EXPECT_EQ(tw->visibleText(), expect);
            // Completion belongs to the frame that shows the last character, not to a later one.
            EXPECT_EQ(completions, i + 1 == c.chars.size() ? 1 : 0);
        }
        Frames(30);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tw->isPrinting());
        EXPECT_EQ(shown.size(), c.chars.size() + 1);  // only when the text grows
        EXPECT_EQ(tw->totalCharacters(), int(c.chars.size()));
    }
}

TEST_F(TypewriterTest, DefaultSpeedIsFiftyCharactersASecond) {
    tw->TypeText(std::string(10, 'x'));  // 10 × 0.02 s = 12 frames
    Frames(11);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TypewriterTest, SkipShowsEverythingAndCompletesOnlyOnce) {
    tw->TypeText("你好世界", 0.1f);
    Frames(7);
    EXPECT_EQ(tw->visibleText(), "你");
    tw->Skip();
    EXPECT_EQ(tw->visibleText(), "你好世界");
    EXPECT_EQ(shown.back(), "你好世界");
    EXPECT_EQ(completions, 1);
    tw->Skip();
    Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TypewriterTest, NewTextRestartsAndCompletesAgain) {
    // The fixture's listener was added first and has already counted, so the first completion
    // reads 1 here; the second reads 2 and starts nothing, which ends the chain.
    tw->OnPrintCompleted += [this] {
        if (completions == 1) tw->TypeText("ok", 0.1f);  // the next line from the listener
    };
    tw->TypeText("", 0.1f);
    Frames(1);
    EXPECT_EQ(completions, 1);  // an empty text is done at its first frame
    EXPECT_TRUE(tw->isPrinting());
    // Two characters at 6 frames each, counted from the frame after the restart.
    Frames(12);
    EXPECT_EQ(tw->visibleText(), "ok");
    EXPECT_EQ(completions, 2);
}

TEST(Utf8, InvalidBytesCountAsOneCharacterEach) {
    const std::string s = std::string("a") + char(0xFF) + char(0xE4) + "b";  // a stray byte, a cut sequence
    // 0xFF cannot occur in UTF-8 and 0xE4 opens a three-byte sequence that b does not continue, so
    // each takes one place; the results are end offsets in bytes.
    EXPECT_EQ(Utf8CodePointEnds(s), (std::vector<size_t>{1, 2, 3, 4}));
    EXPECT_EQ(Utf8CodePointEnds("Жx"), (std::vector<size_t>{2, 3}));
}

// ---- clip animation ----

struct Receiver : Component {
    std::vector<std::string> got;
    void OnAppearHalf(const std::string& arg) { got.push_back(arg); }
    // Makes the method callable by the name that the Appear clip's event carries.
    template <class M> static void Methods(M& m) { m.add("OnAppearHalf", &Receiver::OnAppearHalf); }
    QV_METHODS(Receiver)
};

struct ClipTest : AnimFixture {
    Animation* anim = nullptr;
    Receiver* rx = nullptr;
    void SetUp() override {
        AnimFixture::SetUp();
        GameObject* g = GameObject::Create("tips");
        anim = g->AddComponent<Animation>();
        anim->table = "Clips";
        rx = g->AddComponent<Receiver>();
    }
};

TEST_F(ClipTest, PlaysForTheTableLengthAndSendsItsEvents) {
    // 0.25 s is 15 frames, and the event at 0.125 s falls between frames 7 and 8, so it has
    // arrived by frame 14.
    anim->CrossFade("Appear", 0.2f);
    EXPECT_FLOAT_EQ(anim->lastFadeLength(), 0.2f);
    EXPECT_TRUE(anim->IsPlaying("Appear"));
    EXPECT_FALSE(anim->IsPlaying("Other"));
    Frames(14);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(rx->got, std::vector<std::string>{"half"});
    Frames(1);  // 0.25 s
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ClipTest, LengthsComeFromClipsThenTableThenDefault) {
    // The table gives Appear 0.25 s; the added clip's length wins over it.
    anim->AddClip("Appear", 0.5f);
    EXPECT_FLOAT_EQ(anim->ClipLength("Appear"), 0.5f);
    EXPECT_FLOAT_EQ(anim->ClipLength("Pulse"), 0.5f);
    EXPECT_TRUE(anim->ClipLoops("Pulse"));
    EXPECT_FLOAT_EQ(anim->ClipLength("Unlisted"), AnimData::kDefaultDuration);
    anim->Play("Unlisted");
    Frames(59);
    EXPECT_TRUE(anim->isPlaying());
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());
    anim->Play("Pulse");
    // 200 frames are more than six lengths of the 0.5 s clip, so only looping can keep it playing.
    Frames(200);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    anim->gameObject()->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimFixture, AnimatorRecordsParametersAndStates) {
    auto* a = GameObject::Create("CharacterPanel")->AddComponent<Animator>();
    a->SetBool("show", true);
    a->SetInteger("stars", 3);
    a->SetFloat("speed", 1.5f);
    a->SetTrigger("pop");
    a->Play("Open");
    EXPECT_TRUE(a->GetBool("show"));
    EXPECT_EQ(a->GetInteger("stars"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_TRUE(a->GetTrigger("pop"));
    a->ResetTrigger("pop");
    EXPECT_FALSE(a->GetTrigger("pop"));
    EXPECT_FALSE(a->GetBool("never set"));
    EXPECT_EQ(a->currentState(), "Open");
    // The history follows the order of the calls, and the getters in between leave no entry.
    EXPECT_EQ(a->history(), (std::vector<std::string>{"SetBool show true", "SetInteger stars 3", "SetFloat speed 1.5",
                                                      "SetTrigger pop", "Play Open", "ResetTrigger pop"}));
}

// ---- particles ----

struct ParticleTest : AnimFixture {
    ParticleSystem* Make(const char* name) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        return ps;
    }
};

TEST_F(ParticleTest, OneShotSystemPlaysItsDurationThenLetsParticlesDie) {
    Random::InitState(7);
    auto* ps = Make("Hit_a");  // plays on awake
    // Clears what the automatic start began, so that the settings below govern the whole run.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 30;
    ps->bursts = {{0, 5}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);  // the burst, before any rate emission adds up
    // Frame 60 completes the 1 s duration: emission is over, but the system still counts as
    // playing while particles live.
    Frames(59);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0);
    Frames(30);  // the last particles live 0.5 s more
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopLetsParticlesLiveAndClearRemovesThem) {
    auto* ps = Make("fx");
    ps->startLifetime = 1;
    ps->rateOverTime = 60;
    Frames(30);
    const int n = ps->particleCount();
    // 30 frames at 60 a second make 30 particles; one fewer is allowed for rounding.
    EXPECT_GE(n, 29);
    // Unlike a one-shot that runs out, an explicit stop ends isPlaying at once even with particles
    // alive.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), n);  // none born, none old enough to die
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);  // a pooled effect starts again when shown
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    auto run = [this](uint32_t seed) {
        Engine::Shutdown();
        // Seeded after the reset and before the system exists, so runs with one seed draw from the
        // same point.
        Random::InitState(seed);
        auto* ps = Make("fx");
        ps->transform()->SetPosition({2, -1, 0});
        ps->shapeRadius = 0.5f;
        ps->startSpeed = 2;
        Frames(20);
        std::vector<Vector3> pos(size_t(ps->particleCount()));
        // Cuts the list to the number of positions actually written.
        pos.resize(size_t(ps->LiveParticlePositions(pos.data(), int(pos.size()))));
        return pos;
    };
    auto a = run(42), b = run(42), c = run(43);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, ChildSystemsPlayAndStopWithTheirParent) {
    auto* parent = Make("effect");
    auto* child = GameObject::Create("sparks", parent->transform())->AddComponent<ParticleSystem>();
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    Frames(5);
    // Paused before its first frame, the child has not advanced.
    EXPECT_EQ(child->time(), 0);
}

}  // namespace

/*
 * Runs the engine by hand in steps of a sixtieth of a second and checks what happened by each
 * frame, and in what order. Small components defined here write their callbacks into a shared
 * event list, or count calls in their own fields, and the tests compare these with exact sequences
 * or frame numbers. Between them the tests cover object lifetime, coroutines, calls by method
 * name, scene loading, templates, pooling, lookup and transforms. Engine state is static, so each
 * test starts from a shutdown and builds its own objects and scenes.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pool.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

using namespace qv;

namespace {
// Waits in the tests translate to frames through this step: 0.5 s is 30 frames, 0.3 s is 18.
// Changing it shifts the frame counts written into the tests.
constexpr double kDt = 1.0 / 60;
void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
}

// Shared by the recording components below. Tests clear it halfway through so that a comparison
// covers only the events since that point.
std::vector<std::string> g_events;

struct Recorder : Component {
    // Read at the moment of each callback. On an active object AddComponent calls Awake at once,
    // so an id assigned afterwards shows only from the later events on.
    std::string id = "r";
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

// Shuts the engine down on both sides of a test, so that objects, scenes and registrations from
// one do not reach the next. The captured log is emptied too, because a test searches it for an
// error it provokes on purpose, and stderr is silenced for the same reason.
struct EngineTest : ::testing::Test {
    void SetUp() override {
        Engine::Shutdown();
        g_events.clear();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Engine::Shutdown(); }
};
}  // namespace

TEST_F(EngineTest, LifecycleOrderAcrossFramesAndActivation) {
    auto* g = GameObject::Create("a");
    auto* r = g->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    // Start waits for the first frame and comes just before the first Update, while Awake and
    // OnEnable have already run inside AddComponent.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    g_events.clear();
    g->SetActive(false);
    Frames(1);
    g->SetActive(true);
    // The frame run while inactive adds nothing, and reactivation repeats OnEnable but not Awake.
    // Both switches report at once, without waiting for a frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    g_events.clear();
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));
}

// The child's own active flag is on, but its parent is off, so even Awake is held back. Switching
// the parent on delivers Awake and OnEnable within the SetActive call.
TEST_F(EngineTest, AwakeOnInactiveObjectWaitsForActivation) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(EngineTest, DestructionIsDeferredAndRefsReadNull) {
    auto* g = GameObject::Create("a");
    auto* child = GameObject::Create("child", g->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> rg(g);
    Ref<Recorder> rr(r);
    Frames(1);
    g_events.clear();
    // Only the parent is destroyed by name; the child and its component go with it.
    Destroy(g);
    EXPECT_TRUE(rg);  // still there until the end of the frame
    EXPECT_TRUE(rr);
    Frames(1);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rr);
    EXPECT_EQ(rr.get(), nullptr);
    // No Update appears between the call to Destroy and the teardown, and OnDisable comes before
    // OnDestroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledTime) {
    auto* g = GameObject::Create("a");
    Ref<GameObject> rg(g);
    Destroy(g, 0.5f);
    // 29 frames are about 0.483 s and 31 are about 0.517 s. The exact thirtieth frame is left
    // unchecked, since rounding in the summed time could move the end by one frame.
    Frames(29);
    EXPECT_TRUE(rg);
    Frames(2);
    EXPECT_FALSE(rg);
}

namespace {
// Notes the frame number at each point where a routine goes on, so a wait can be checked to the
// exact frame.
struct Waiter : Component {
    std::vector<int> marks;
    Routine Run() {
        marks.push_back(Time::frameCount);
        co_await NextFrame{};
        marks.push_back(Time::frameCount);
        co_await WaitForSeconds{0.5f};
        marks.push_back(Time::frameCount);
        // Run stays suspended until Child has finished, then goes on in that same frame: the
        // expected marks hold -38 and 38 side by side.
        co_await Child();
        marks.push_back(Time::frameCount);
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        // The minus sign tells the child's mark from those of Run.
        marks.push_back(-Time::frameCount);
    }
};
}  // namespace

TEST_F(EngineTest, RoutineWaitsLandOnTheRightFrames) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    Frames(1);  // frame 1
    w->StartCoroutine(w->Run());
    ASSERT_EQ(w->marks, (std::vector<int>{1}));  // runs at once up to its first wait
    Frames(1);
    EXPECT_EQ(w->marks, (std::vector<int>{1, 2}));
    // Reaches frame 42, past the last expected mark at 38, so a late or extra mark would show as
    // well.
    Frames(40);
    // 0.5 s from frame 2 is 30 frames; the child's 0.1 s is 6 more.
    EXPECT_EQ(w->marks, (std::vector<int>{1, 2, 32, -38, 38}));
}

TEST_F(EngineTest, RoutineStandsStillAtTimeScaleZeroAndStopsOnDeactivation) {
    auto* g = GameObject::Create("w");
    auto* w = g->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    Frames(1);
    ASSERT_EQ(w->marks.size(), 2u);
    Time::timeScale = 0;
    Frames(100);
    EXPECT_EQ(w->marks.size(), 2u);
    // Put back before the deactivation check; with time still at zero the routine would stand
    // still anyway and prove nothing.
    Time::timeScale = 1;
    g->SetActive(false);
    Frames(100);
    g->SetActive(true);
    // The remaining wait needs at most 30 frames, so 100 would be enough to show a routine that
    // had survived being switched off.
    Frames(100);
    EXPECT_EQ(w->marks.size(), 2u);  // stopped for good
}

TEST_F(EngineTest, StopCoroutineAndWaitUntil) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    bool flag = false;
    int resumed = 0;
    struct Helper {
        // The pointers refer to locals of the test, which outlive the frames run here. The lambda
        // copies the pointer, so it reads the current value of the flag at each check.
        static Routine Until(bool* f, int* n) {
            co_await WaitUntil{[f] { return *f; }};
            ++*n;
        }
    };
    w->StartCoroutine(Helper::Until(&flag, &resumed));
    auto c = w->StartCoroutine(w->Run());
    w->StopCoroutine(c);
    Frames(5);
    // The one mark was made inside StartCoroutine, before the stop; none follow it.
    EXPECT_EQ(w->marks.size(), 1u);
    EXPECT_EQ(resumed, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

// Routines of every size started and ended over and over, some still waiting while others end:
// each keeps its own locals whole (a frame handed to two routines, or one too small, shows here
// and under the sanitizer).
TEST_F(EngineTest, RoutinesOfEverySizeKeepTheirLocalsAsTheyComeAndGo) {
    struct Helper {
        static Routine Small(int seed, int* sum) {
            int v = seed;
            co_await NextFrame{};
            *sum += v;
        }
        // Holds 1200 bytes or more across two waits, against a single int in Small, so the two
        // need frames of very different size. Taking i off again leaves the seed 300 times over,
        // so any overwritten element changes the sum.
        static Routine Big(int seed, int* sum) {
            int block[300];
            for (int i = 0; i < 300; ++i) block[i] = seed + i;
            co_await NextFrame{};
            co_await NextFrame{};
            for (int i = 0; i < 300; ++i) *sum += block[i] - i;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    int got = 0, want = 0;
    for (int round = 0; round < 20; ++round) {
        w->StartCoroutine(Helper::Small(round, &got));
        w->StartCoroutine(Helper::Big(round, &got));
        // The comma keeps the addition to want under the same if, so the extra routine and its
        // expected value are counted together.
        if (round % 3 == 0) w->StartCoroutine(Helper::Small(1000 + round, &got)), want += 1000 + round;
        // Small adds the round once and Big adds it 300 times: round 2 gives 2 + 600.
        want += round + 300 * round;
        // Alternates one and two frames. After a single frame Big is still waiting when the next
        // round starts its routines, which makes their lifetimes overlap.
        Frames(1 + round % 2);
    }
    // Big needs two frames at most, so nothing is left waiting when the sums are compared.
    Frames(3);
    EXPECT_EQ(got, want);
}

namespace {
struct Caller : Component {
    int ticks = 0, once = 0;
    std::string last;
    void Tick() { ++ticks; }
    void Once() { ++once; }
    void OnMsg(std::string s) { last = s; }
    // Pairs each name with its member function, which is what lets Invoke and SendMessage find a
    // method from a string.
    template <class M> static void Methods(M& m) {
        m.add("Tick", &Caller::Tick);
        m.add("Once", &Caller::Once);
        m.add("OnMsg", &Caller::OnMsg);
    }
    QV_METHODS(Caller)
};
struct OtherCaller : Caller {
    int extra = 0;
    void Extra() { ++extra; }
    template <class M> static void Methods(M& m) {
        // This Methods hides the one in the base, so the inherited names must be passed on here;
        // otherwise OnMsg would not be found on an OtherCaller.
        Caller::Methods(m);
        m.add("Extra", &OtherCaller::Extra);
    }
    QV_METHODS(OtherCaller)
};
}  // namespace

TEST_F(EngineTest, InvokeAndRepeatingByNameThenCancel) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Once", 0.3f);
    c->Invoke("Once", 0.6f);  // several pending calls of one name
    c->InvokeRepeating("Tick", 0.0f, 0.25f);
    EXPECT_TRUE(c->IsInvoking("Once"));
    Frames(18);  // 0.3 s
    EXPECT_EQ(c->once, 1);
    Frames(18);
    EXPECT_EQ(c->once, 2);
    EXPECT_FALSE(c->IsInvoking("Once"));
    int t = c->ticks;
    // Ticks fall due at 0, 0.25 and 0.5 s, all within the 36 frames (0.6 s) run so far. The check
    // is a lower bound, so it does not depend on rounding.
    EXPECT_GE(t, 3);
    c->CancelInvoke("Tick");
    Frames(60);
    EXPECT_EQ(c->ticks, t);
    c->Invoke("Missing", 0.1f);
    // The error is logged by Invoke itself: no frame runs between the call and this check.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Missing"));
}

TEST_F(EngineTest, SendMessageReachesEveryComponentWithTheMethod) {
    auto* g = GameObject::Create("g");
    auto* a = g->AddComponent<Caller>();
    auto* b = g->AddComponent<OtherCaller>();
    // Has none of the methods sent below; the messages must pass over it without trouble.
    g->AddComponent<Recorder>();
    g->SendMessage("OnMsg", std::string("hello"));
    g->SendMessage("Extra");
    EXPECT_EQ(a->last, "hello");
    EXPECT_EQ(b->last, "hello");
    EXPECT_EQ(b->extra, 1);
}

TEST_F(EngineTest, HeldAsyncLoadStopsAtNinetyPercent) {
    SceneManager::Register(0, "first", [](Scene&) { GameObject::Create("inFirst"); });
    SceneManager::Register(1, "second", [](Scene&) { GameObject::Create("inSecond")->AddComponent<Recorder>(); });
    SceneManager::LoadScene(0);
    Frames(1);
    ASSERT_NE(GameObject::Find("inFirst"), nullptr);
    auto op = SceneManager::LoadSceneAsync("second");
    // Set before any frame runs, so the load has no chance to activate first. While held, the old
    // scene stays in place, and one frame after release the two have changed over.
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("inFirst"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("inFirst"), nullptr);
    EXPECT_NE(GameObject::Find("inSecond"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "second");
}

TEST_F(EngineTest, KeptObjectsSurviveSceneLoadsAndAdditiveLoadsAdd) {
    SceneManager::Register(0, "a", [](Scene&) { GameObject::Create("A"); });
    SceneManager::Register(1, "b", [](Scene&) { GameObject::Create("B"); });
    auto* keep = GameObject::Create("Keep");
    // Marks the object before the first load, since a load that is not additive clears away
    // unmarked objects, as A shows at the end.
    DontDestroyOnLoad(keep);
    SceneManager::LoadScene(0);
    Frames(1);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("B"), nullptr);
    SceneManager::UnloadSceneAsync(1);
    Frames(3);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
}

// Physics steps at 50 a second under 60 frames: a scene loaded alone starts its steps in phase
// with its own first frame, so the same battle steps on the same frames however long the game
// ran before it (the step's phase carried over, and a later try of a battle played apart).
TEST_F(EngineTest, ASceneLoadedAloneStepsItsPhysicsOnTheSameFramesWhateverRanBefore) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static std::vector<int>* steps = nullptr;
    struct Stepper : Component {
        int frame = 0;
        void Update() override { ++frame; }
        // Stores how many Updates came before the step, so the list shows which frames the steps
        // fell on and not just their number.
        void FixedUpdate() override { steps->push_back(frame); }
    };
    SceneManager::Register(0, "menu", [](Scene&) { GameObject::Create("menu"); });
    SceneManager::Register(1, "battle", [](Scene&) { GameObject::Create("battle")->AddComponent<Stepper>(); });
    std::vector<std::vector<int>> patterns;
    for (int before = 0; before < 5; ++before) {
        SceneManager::LoadScene(0);
        // Runs the menu for 1 to 5 frames. At 60 frames to 50 steps the phase repeats every 6
        // frames, so each length would leave a different remainder if it were carried over.
        Frames(1 + before);
        std::vector<int> seen;
        steps = &seen;
        SceneManager::LoadScene(1);
        Frames(13);
        // The vector ends with this round, so the pointer to it must not stay set.
        steps = nullptr;
        patterns.push_back(seen);
    }
    for (const auto& p : patterns) EXPECT_EQ(p, patterns.front());
    EXPECT_EQ(patterns.front().size(), 10u);  // 12 frames of a fifth of a second: 10 steps
}

TEST_F(EngineTest, TemplatesByPathAreFreshCopiesWokenAfterBuilding) {
    Resources::Register("Prefabs/Thing", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->id = "thing";  // set before Awake, as a designer value would be
        GameObject::Create("Part", root.transform());
    });
    const Prefab* p = Resources::Load("Prefabs/Thing");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Resources::Load("Prefabs/None"), nullptr);
    auto* a = Instantiate(p);
    auto* b = Instantiate(p, Vector3{1, 2, 0}, Quaternion{});
    EXPECT_EQ(a->name, "Thing(Clone)");
    EXPECT_NE(a, b);
    EXPECT_NE(a->transform()->Find("Part"), nullptr);
    EXPECT_EQ(b->transform()->position(), (Vector3{1, 2, 0}));
    // The first event already carries the id given in the builder, which shows that Awake waited
    // until the builder was done.
    EXPECT_EQ(g_events[0], "thing.Awake");

    // Copies a live object instead of a template: the component's field and the child come along,
    // and the name gains a second suffix.
    auto* copy = Instantiate(a);
    EXPECT_EQ(copy->name, "Thing(Clone)(Clone)");
    EXPECT_EQ(copy->GetComponent<Recorder>()->id, "thing");
    EXPECT_NE(copy->transform()->Find("Part"), nullptr);
}

TEST_F(EngineTest, PoolReturnsAfterItsDelayAndReuses) {
    Resources::Register("Fx/Hit", [](GameObject&) {});
    SpawnPool* pool = PoolManager::CreatePool("sfxPool");
    ASSERT_EQ(PoolManager::Pools("sfxPool"), pool);
    GameObject* a = pool->Spawn("Fx/Hit", Vector3{3, 4, 0});
    EXPECT_TRUE(a->activeInHierarchy());
    pool->Despawn(a, 0.5f);
    Frames(29);
    EXPECT_TRUE(a->activeSelf());
    Frames(2);
    EXPECT_FALSE(a->activeSelf());
    GameObject* b = pool->Spawn("Fx/Hit", Vector3{0, 1, 0});
    // Despawning only switched the object off, so the next Spawn of the same path hands back the
    // same pointer, moved to the new position.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->transform()->position(), (Vector3{0, 1, 0}));
    EXPECT_EQ(PoolManager::Pools("nope"), nullptr);
}

TEST_F(EngineTest, FindByNameTagTypeAndPath) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root->transform());
    auto* leaf = GameObject::Create("Leaf", mid->transform());
    leaf->tag = "Enemy";
    leaf->AddComponent<Caller>();
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), leaf);
    EXPECT_NE(FindObjectOfType<Caller>(), nullptr);
    mid->SetActive(false);
    // The leaf's own flag is still on; being under an inactive parent is enough to hide it from
    // the global searches.
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(FindObjectOfType<Caller>(), nullptr);
    EXPECT_NE(FindObjectOfType<Caller>(true), nullptr);
    EXPECT_NE(root->transform()->Find("Mid/Leaf"), nullptr);  // inactive children included
}

TEST_F(EngineTest, WorldPositionFollowsParent) {
    auto* p = GameObject::Create("p");
    p->transform()->localPosition = {1, 1, 0};
    p->transform()->localScale = {2, 2, 1};
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->localPosition = {1, 0, 0};
    // Parent position plus scale times local position: x is 1 + 2 * 1 = 3 and y is 1 + 2 * 0 = 1.
    EXPECT_EQ(c->transform()->position(), (Vector3{3, 1, 0}));
    c->transform()->SetPosition({0, 0, 0});
    // The inverse of the same sum: (0 - 1) / 2 = -0.5 on both axes.
    EXPECT_EQ(c->transform()->localPosition, (Vector3{-0.5f, -0.5f, 0}));
    // Detaching keeps the world position, so the local one has to be worked out anew.
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(c->transform()->position(), (Vector3{0, 0, 0}));
}

namespace {
// Switches another object on or off in its Update.
struct Switcher : Component {
    std::string id;
    GameObject* target = nullptr;
    bool on = true;
    void Update() override {
        g_events.push_back(id + ".Update");
        if (target) target->SetActive(on);
        // Cleared so that the switch happens once and later Updates only record.
        target = nullptr;
    }
};
struct Ticker : Component {
    std::string id;
    void Update() override { g_events.push_back(id + ".Update"); }
};
}  // namespace

// Within one Update pass, in creation order: a component switched on after the current one
// runs in the same pass, one before it from the next frame; one switched off stops at once.
TEST_F(EngineTest, UpdatePassFollowsSwitchesMadeDuringIt) {
    struct Case {
        bool targetBefore;  // the target was made before the switcher
        bool on;
        std::vector<std::string> secondFrame;
    };
    const Case cases[] = {
        {false, true, {"s.Update", "t.Update"}},
        {true, true, {"s.Update"}},
        {false, false, {"s.Update"}},
        {true, false, {"t.Update", "s.Update"}},
    };
    for (const Case& c : cases) {
        // The fixture prepares the engine once per test, so each case has to reset it itself to
        // get a fresh creation order.
        Engine::Shutdown();
        g_events.clear();
        GameObject* before = c.targetBefore ? GameObject::Create("t") : nullptr;
        if (before) before->AddComponent<Ticker>()->id = "t";
        auto* sw = GameObject::Create("s")->AddComponent<Switcher>();
        sw->id = "s";
        GameObject* t = before;
        if (!t) {
            t = GameObject::Create("t");
            t->AddComponent<Ticker>()->id = "t";
        }
        Frames(1);  // everything starts and runs once
        // To be switched on, the target must first be off. This is done after the shared first
        // frame, so its Start is already behind it.
        if (c.on) t->SetActive(false);
        sw->target = t;
        sw->on = c.on;
        g_events.clear();
        Frames(1);
        EXPECT_EQ(g_events, c.secondFrame) << "target before: " << c.targetBefore << ", on: " << c.on;
    }
}

/*
 * Checks the small helpers that components share: single instances tied to a scene, curve and
 * screen maths, particle scaling, texture scrolling and timed destruction. Instances are tested by
 * loading scenes and holding `Ref` handles, which read as empty once their object is gone, where a
 * raw pointer would dangle. The component tests attach the helper, run a set number of frames and
 * compare with values worked out by hand.
 */
#include <cmath>

#include "core/util/auto_destroy.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/util/mono_singleton.h"
#include "core/util/scale_particles.h"
#include "core/util/scene_instance.h"
#include "core/util/tavrin_utils.h"
#include "core/util/uvanim.h"
#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/sprite_renderer.h"
#include "support.h"

using namespace qv;

namespace {
struct SingletonTest : componenttest::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        // Scene 2 holds no key handler, so asking for one has to make it; scene 5 already contains
        // one that must be found instead.
        SceneManager::Register(2, "chooseLevelnewscene", [](Scene&) { GameObject::Create("Main Camera"); });
        SceneManager::Register(5, "placed", [](Scene&) { GameObject::Create("Keys")->AddComponent<EscapeKeyCtr>(); });
    }
    void Load(int index) {
        SceneManager::LoadScene(index);
        Frames(1);
    }
};

class Lonely : public MonoSingleton<Lonely> {};

// Claims the shared static in `Awake`, which runs inside `AddComponent`: the tests read `claimed`
// straight afterwards. The policy must therefore be set before the component is added.
class Manager : public Component {
public:
    static inline Ref<Manager> instance;
    static inline DuplicateInstance policy = DuplicateInstance::LogError;
    bool claimed = false;
    void Awake() override { claimed = ClaimSceneInstance(instance, this, policy); }
};

// Allows for float rounding in the curve sums, where an exact comparison could fail.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }
}  // namespace

TEST_F(SingletonTest, MadeOnceOnFirstUseAndAgainAfterASceneLoad) {
    Load(2);
    EscapeKeyCtr* first = EscapeKeyCtr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "EscapeKeyCtr (Singleton)");
    EXPECT_EQ(EscapeKeyCtr::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<EscapeKeyCtr>().size(), 1u);

    // A handle is needed because `first` dangles after the load. Comparing the old and new
    // addresses would prove nothing, since memory can be reused.
    Ref<EscapeKeyCtr> old(first);
    Load(2);
    EXPECT_FALSE(old) << "the made object belongs to its scene";
    EscapeKeyCtr* second = EscapeKeyCtr::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name, "EscapeKeyCtr (Singleton)");
    EXPECT_EQ(FindObjectsOfType<EscapeKeyCtr>().size(), 1u);
}

TEST_F(SingletonTest, APlacedInstanceIsTakenAndNoneIsMade) {
    Load(5);
    EscapeKeyCtr* placed = FindObjectOfType<EscapeKeyCtr>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(EscapeKeyCtr::Instance(), placed);
    EXPECT_EQ(FindObjectsOfType<EscapeKeyCtr>().size(), 1u);
    // Looks for the name a made instance would carry, so an extra object is noticed even if the
    // lookup above returned the placed one.
    EXPECT_EQ(GameObject::Find("EscapeKeyCtr (Singleton)"), nullptr);
}

TEST_F(SingletonTest, MonoSingletonIsNamedAfterItsClass) {
    Load(2);
    Lonely* l = Lonely::Instance();
    ASSERT_NE(l, nullptr);
    // Unlike the handler's made object, this one carries the bare class name without the
    // "(Singleton)" ending.
    EXPECT_EQ(l->gameObject()->name, "Lonely");
    EXPECT_EQ(Lonely::Instance(), l);
}

// When a second copy appears, LogError keeps the first and leaves the second alive, DestroySelf
// keeps the first and removes the second's object, and Replace hands the static to the second.
TEST_F(SingletonTest, StaticInstanceKeepsTheFirstCopyUntilItsSceneEnds) {
    struct Case {
        DuplicateInstance policy;
        bool secondTakesOver, secondObjectLives;
    } cases[] = {
        {DuplicateInstance::LogError, false, true},
        {DuplicateInstance::DestroySelf, false, false},
        {DuplicateInstance::Replace, true, true},
    };
    for (const Case& c : cases) {
        Load(2);
        Manager::policy = c.policy;
        // The error from the LogError case would otherwise still be found in the two cases that
        // must not log one.
        Log::ClearCaptured();
        Manager* first = GameObject::Create("first")->AddComponent<Manager>();
        GameObject* secondObj = GameObject::Create("second");
        // Taken before the component is added, because under DestroySelf the raw pointer can't be
        // used once the frame has run.
        Ref<GameObject> secondRef(secondObj);
        Manager* second = secondObj->AddComponent<Manager>();
        EXPECT_TRUE(first->claimed);
        EXPECT_EQ(second->claimed, c.secondTakesOver);
        EXPECT_EQ(Manager::instance.get(), c.secondTakesOver ? second : first);
        EXPECT_EQ(Log::Contains(LogLevel::Error, "One more Manager"), c.policy == DuplicateInstance::LogError);
        Frames(1);
        EXPECT_EQ(bool(secondRef), c.secondObjectLives);

        Load(2);
        EXPECT_FALSE(Manager::instance) << "the static reads as none once its scene is gone";
        // With the old scene gone, a newcomer must succeed under all three policies, so a stale
        // reference can't count as a duplicate.
        Manager* next = GameObject::Create("next")->AddComponent<Manager>();
        EXPECT_TRUE(next->claimed);
    }
}

TEST(TavrinUtilsTest, QuadraticBezierPoints) {
    Vector3 p0{0, 0}, p1{4, 8}, p2{8, 0};
    EXPECT_TRUE(Near(TavrinUtils::CalculateCubicBezierPoint(0, p0, p1, p2), p0));
    EXPECT_TRUE(Near(TavrinUtils::CalculateCubicBezierPoint(1, p0, p1, p2), p2));
    // Despite the name, three points make a quadratic curve. At one half the weights are 0.25, 0.5
    // and 0.25, which gives (4, 4) here.
    EXPECT_TRUE(Near(TavrinUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2), p0 * 0.25f + p1 * 0.5f + p2 * 0.25f));

    Log::SetStderrEnabled(false);
    auto list = TavrinUtils::GetBeizerList(p0, p1, p2, 4);
    ASSERT_EQ(list.size(), 4u);
    // Four points step t by a quarter and begin at 0.25, so the list leaves out the start point
    // and ends exactly on p2.
    const float ts[] = {0.25f, 0.5f, 0.75f, 1.f};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(list[size_t(i)], TavrinUtils::CalculateCubicBezierPoint(ts[i], p0, p1, p2))) << i;
    EXPECT_TRUE(Near(list.back(), p2));
    EXPECT_TRUE(TavrinUtils::GetBeizerList(p0, p1, p2, 0).empty());
}

TEST(TavrinUtilsTest, RandomBoolIsAFairCoin) {
    // A fixed seed makes the run repeatable. About 1000 of 2000 draws should be true with a spread
    // near 22, so a margin of 150 fails on a real bias and not on chance.
    Random::InitState(7);
    int trues = 0;
    for (int i = 0; i < 2000; ++i) trues += TavrinUtils::RandomBool() ? 1 : 0;
    EXPECT_GT(trues, 850);
    EXPECT_LT(trues, 1150);
}

TEST_F(SingletonTest, ScreenToWorldGoesThroughTheMainCameraWithZeroDepth) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {1, 2, -10};
    cam->AddComponent<Camera>();
    // The middle of the screen maps to the camera's own x and y, (1, 2), and z is 0 although the
    // camera stands at -10. The top edge lies one orthographic size higher.
    Vector3 centre = TavrinUtils::screenToWorld({Input::kScreenWidth / 2.f, Input::kScreenHeight / 2.f, 10});
    EXPECT_NEAR(centre.x, 1, 1e-3);
    EXPECT_NEAR(centre.y, 2, 1e-3);
    EXPECT_EQ(centre.z, 0);
    Vector3 top = TavrinUtils::screenToWorld({Input::kScreenWidth / 2.f, float(Input::kScreenHeight), 10});
    EXPECT_NEAR(top.y, 2 + Camera::kDefaultOrthographicSize, 1e-3);
}

TEST_F(SingletonTest, ScaleParticlesGrowsSizesByTheScaleVectorLength) {
    GameObject* fx = GameObject::Create("fx");
    auto* ps = GameObject::Create("sparks", fx->transform())->AddComponent<ParticleSystem>();
    ps->startSize = 1;
    ps->lengthScale = 2;
    ps->velocityScale = 0.5f;
    auto* sp = fx->AddComponent<ScaleParticles>();
    sp->ScaleSize = 2;
    Frames(1);
    // The factor is the length of (2, 2, 2), about 3.46, and not 2. The velocity scale of 0.5 thus
    // becomes about 1.73, on a particle system that sits on a child object.
    const float m = 2 * std::sqrt(3.f);
    EXPECT_NEAR(ps->startSize, m, 1e-4);
    EXPECT_NEAR(ps->lengthScale, 2 * m, 1e-4);
    EXPECT_NEAR(ps->velocityScale, 0.5f * m, 1e-4);
    EXPECT_EQ(fx->transform()->localScale, (Vector3{2, 2, 2}));
}

TEST_F(SingletonTest, UvanimScrollsAndWrapsAndAutoDestroyWaits) {
    GameObject* belt = GameObject::Create("belt");
    auto* r = belt->AddComponent<SpriteRenderer>();
    belt->AddComponent<uvanim>()->scrollSpeed = 0.5f;
    GameObject* flash = GameObject::Create("flash");
    flash->AddComponent<AutoDestroy>();  // 0.5 s
    Ref<GameObject> flashRef(flash);

    Frames(30);  // 0.5 s
    float f = r->material()->GetTextureOffset("_MainTex").x;
    // Half a second at 0.5 per second moves the texture by 0.25.
    EXPECT_NEAR(f, 0.25f, 0.01f);
    EXPECT_TRUE(flashRef) << "not before its time has run";
    Frames(2);
    EXPECT_FALSE(flashRef);

    Frames(88);  // 2 s in all: one whole turn
    f = r->material()->GetTextureOffset("_MainTex").x;
    // In all, 120 frames make 2 s and one full turn. Rounding can leave the offset just above 0 or
    // just below 1, so the distance to the nearer end is checked.
    EXPECT_LT(std::min(f, 1 - f), 0.01f);
}

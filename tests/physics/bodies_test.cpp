// Bodies: forces, gravity, bouncing, determinism, layers and run-time changes of colliders.
#include <cmath>

#include "physics_fixture.h"
#include "platform/engine/time.h"

namespace qv::test {
namespace {

using Mode = ForceMode2D;

// Runs frames of 1/60 s until exactly one more fixed step has happened.
void OneStep() {
    float before = Time::fixedTime;
    while (Time::fixedTime == before) Engine::Frame(kFrame);
    ASSERT_NEAR(Time::fixedTime - before, Time::fixedDeltaTime, 1e-6);
}

struct ForceCase {
    float mass;
    Mode mode;
    float push;
    float gravityScale;
    Vector2 expected;
};

TEST_F(PhysicsTest, ForceActsForOneStepImpulseAtOnceGravityOnlyWhenAsked) {
    const ForceCase cases[] = {
        {1, Mode::Force, 600, 0, {12, 0}},
        {2, Mode::Force, 600, 0, {6, 0}},
        {2, Mode::Impulse, 6, 0, {3, 0}},
        {1, Mode::Force, 0, 1, {0, -9.81f * 0.02f}},
        {1, Mode::Force, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " push " << c.push << " gravity " << c.gravityScale);
        auto* g = MakeCircle("ball", {0, 0}, 0.1f);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->mass = c.mass;
        rb->gravityScale = c.gravityScale;
        rb->AddForce({c.push, 0}, c.mode);
        if (c.mode == Mode::Impulse) {
            EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4);
        }
        OneStep();
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4);
        EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-4);
        // The transform follows the body.
        EXPECT_NEAR(g->transform()->position().x, c.expected.x * 0.02f, 1e-4);
        OneStep();  // a force is spent after its step
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4);
        Engine::Shutdown();
    }
}

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityAndIgnoresForces) {
    auto* g = MakeBox("k", {0, 0}, {1, 1});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    rb->AddForce({600, 0});
    OneStep();
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    rb->SetVelocity({0, 5});
    OneStep();
    EXPECT_NEAR(g->transform()->position().y, 0.1f, 1e-5);
    // Turned dynamic, the same force now counts.
    rb->SetIsKinematic(false);
    rb->SetVelocity({});
    rb->AddForce({600, 0});
    OneStep();
    EXPECT_NEAR(rb->velocity().x, 12, 1e-4);
}

// A shot in a closed field with a brick in its way: walls and brick bounce it as a mirror.
struct Bounce {
    std::string other;
    Vector2 in, normal, out;
    float when;
};
struct ShotLog : Component {
    Rigidbody2D* rb = nullptr;
    std::vector<Bounce>* bounces = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The other side is fixed, so the incoming velocity is minus the relative one.
        bounces->push_back({c.collider->name(), -c.relativeVelocity, c.GetContact(0).normal, rb->velocity(),
                            Time::fixedTime});
    }
};

std::vector<Vector2> RunField(std::vector<Bounce>& bounces, std::vector<float>& speeds) {
    auto mat = Bouncy();
    auto wall = [&](const char* name, Vector2 p, Vector2 s) {
        MakeBox(name, p, s)->GetComponent<BoxCollider2D>()->sharedMaterial = mat;
    };
    wall("left", {-2.1f, 0}, {0.2f, 6.4f});
    wall("right", {2.1f, 0}, {0.2f, 6.4f});
    wall("top", {0, 3.1f}, {4.4f, 0.2f});
    wall("bottom", {0, -3.1f}, {4.4f, 0.2f});
    wall("brick", {0, 0}, {1.6f, 0.6f});
    auto* shot = MakeCircle("shot", {0, -2}, 0.1f);
    auto* rb = MakeShot(shot, mat);
    auto* log = shot->AddComponent<ShotLog>();
    log->rb = rb;
    log->bounces = &bounces;
    Frames(1);
    Vector2 dir = Vector2(0.28f, 0.96f).normalized();
    rb->AddForce(dir * 600);
    std::vector<Vector2> path;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        path.push_back(shot->transform()->position());
        speeds.push_back(rb->velocity().magnitude());
    }
    return path;
}

TEST_F(PhysicsTest, ShotReflectsPerfectlyAndRepeatsExactlyAfterShutdown) {
    std::vector<Bounce> bounces;
    std::vector<float> speeds;
    auto first = RunField(bounces, speeds);

    for (size_t i = 1; i < speeds.size(); ++i) ASSERT_NEAR(speeds[i], 12, 1e-3) << "frame " << i;
    int brickHits = 0, checked = 0;
    for (size_t i = 0; i < bounces.size(); ++i) {
        const Bounce& b = bounces[i];
        brickHits += b.other == "brick";
        bool alone = (i == 0 || bounces[i - 1].when != b.when) && (i + 1 == bounces.size() || bounces[i + 1].when != b.when);
        if (!alone) continue;  // two walls in one step: the velocity after shows both
        ++checked;
        Vector2 mirror = Vector2::Reflect(b.in, b.normal);
        EXPECT_NEAR(b.out.x, mirror.x, 1e-3) << b.other << " at " << b.when;
        EXPECT_NEAR(b.out.y, mirror.y, 1e-3) << b.other << " at " << b.when;
        EXPECT_NEAR(b.in.magnitude(), 12, 1e-3);
    }
    EXPECT_GE(brickHits, 1);
    EXPECT_GE(checked, 5);

    Engine::Shutdown();
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    std::vector<Bounce> bounces2;
    std::vector<float> speeds2;
    auto second = RunField(bounces2, speeds2);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_EQ(bounces.size(), bounces2.size());
}

// A shot flying at a box that is switched between trigger and solid, or moved to an ignored layer.
struct Passage {
    const char* what;
    bool trigger;
    int layer;
    bool bounces;
};

TEST_F(PhysicsTest, TriggerFlagAndLayerMatrixDecideWhetherShotsPassThrough) {
    Physics2D::IgnoreLayerCollision(0, 8, true);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 0));
    const Passage cases[] = {
        {"solid", false, 0, true},
        {"trigger", true, 0, false},
        {"ignored layer", false, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* box = MakeBox("box", {2, 0}, {0.5f, 2});
        auto* boxLog = box->AddComponent<ContactLog>();
        boxLog->logStays = false;
        auto* shot = MakeCircle("shot", {0, 0}, 0.1f);
        auto* rb = MakeShot(shot, Bouncy());
        auto* log = shot->AddComponent<ContactLog>();
        log->logStays = false;
        // Switched at run time, after the pieces already met the world.
        Frames(3);
        box->GetComponent<BoxCollider2D>()->isTrigger = c.trigger;
        box->layer = c.layer;
        rb->SetVelocity({12, 0});
        Frames(30);
        if (c.bounces) {
            EXPECT_LT(rb->velocity().x, 0);
            EXPECT_EQ(log->WithoutStays(), (std::vector<std::string>{"CollisionEnter:box", "CollisionExit:box"}));
        } else {
            EXPECT_GT(shot->transform()->position().x, 3);
            EXPECT_EQ(log->Count("CollisionEnter:box"), 0);
        }
        EXPECT_EQ(log->Count("TriggerEnter:box"), c.trigger ? 1 : 0);
        EXPECT_EQ(log->Count("TriggerExit:box"), c.trigger ? 1 : 0);
        EXPECT_EQ(boxLog->Count("TriggerEnter:shot"), c.trigger ? 1 : 0);
        Engine::Shutdown();
    }
    Physics2D::IgnoreLayerCollision(0, 8, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
}

TEST_F(PhysicsTest, TouchingBodiesStayUntilOneIsSwitchedOff) {
    auto* ground = MakeBox("ground", {0, -1}, {4, 0.5f});
    auto* crate = MakeBox("crate", {0, 0}, {0.5f, 0.5f});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    rb->gravityScale = 1;
    auto* log = crate->AddComponent<ContactLog>();
    Frames(90);
    EXPECT_EQ(log->Count("CollisionEnter:ground"), 1);
    EXPECT_GT(log->Count("CollisionStay:ground"), 10);
    EXPECT_NEAR(crate->transform()->position().y, -0.5f, 0.02f);
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(log->events.back(), "CollisionExit:ground");
    EXPECT_LT(rb->velocity().y, 0);  // falling again
}

TEST_F(PhysicsTest, ShapesFollowLossyScaleOffsetAndTheirBody) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->localScale = {2, 2, 1};
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->localPosition = {1, 0, 0};  // world x 2
    auto* box = child->AddComponent<BoxCollider2D>();
    box->offset = {0.25f, 0};  // world 0.5 further
    EXPECT_TRUE(box->OverlapPoint({3.4f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({3.6f, 0}));
    parent->transform()->localScale = {1, 1, 1};
    EXPECT_FALSE(box->OverlapPoint({1.9f, 0.4f}));
    EXPECT_TRUE(box->OverlapPoint({1.7f, 0.4f}));

    // On a body further up, the child's shape moves with the body.
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetVelocity({10, 0});
    Frames(3);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    float x = child->transform()->position().x + 0.25f;
    EXPECT_GT(x, 1.5f);
    EXPECT_TRUE(box->OverlapPoint({x, 0}));
    // Without the body the collider stands on its own again.
    rb->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->OverlapPoint({x, 0}));
    EXPECT_EQ(Physics2D::BodyCount(), 1);
}

// A shape on a moving body of its own object: moving alone leaves the shape as it is, but a
// new scale of the object or of one above it reshapes it at once, mid-flight.
TEST_F(PhysicsTest, AShapeOnAMovingBodyFollowsEveryNewScale) {
    auto* parent = GameObject::Create("parent");
    auto* shot = MakeCircle("shot", {0, 0}, 0.25f);
    shot->transform()->SetParent(parent->transform());
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->SetVelocity({3, 0});
    auto* circle = shot->GetComponent<CircleCollider2D>();
    Frames(3);
    auto centreX = [&] { return shot->transform()->position().x; };
    EXPECT_TRUE(circle->OverlapPoint({centreX(), 0.2f}));
    EXPECT_FALSE(circle->OverlapPoint({centreX(), 0.4f}));
    shot->transform()->localScale = {2, 2, 1};
    Frames(1);
    EXPECT_TRUE(circle->OverlapPoint({centreX(), 0.4f}));
    EXPECT_FALSE(circle->OverlapPoint({centreX(), 0.6f}));
    parent->transform()->localScale = {2, 2, 1};
    Frames(1);
    EXPECT_TRUE(circle->OverlapPoint({centreX(), 0.9f}));
    EXPECT_FALSE(circle->OverlapPoint({centreX(), 1.1f}));
}

}  // namespace
}  // namespace qv::test

// Triggers and contact callbacks: movers of every kind meet triggers along their whole path,
// enter and exit pair up, and callbacks may tear the scene down under the dispatcher.
#include "physics_fixture.h"
#include "platform/engine/time.h"

namespace qv::test {
namespace {

// The kinds of mover that the trigger tests loop over. A bare collider, a kinematic body and a
// dynamic body must all yield the same enter and exit events, so the expectations in those loops
// do not depend on the kind.
enum class Mover { ColliderOnly, Kinematic, Dynamic };
const char* Name(Mover m) { return m == Mover::ColliderOnly ? "collider only" : m == Mover::Kinematic ? "kinematic" : "dynamic"; }

// Builds a 0.2 by 0.2 solid box that records its own contacts. Stays are switched off so a test
// can compare the whole event list exactly; a test that wants them sets logStays again on the
// returned object's log.
GameObject* MakeMover(Mover kind, Vector2 pos) {
    auto* g = MakeBox("mover", pos, {0.2f, 0.2f});
    if (kind != Mover::ColliderOnly) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->bodyType = kind == Mover::Kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }
    g->AddComponent<ContactLog>()->logStays = false;
    return g;
}

// Neither end of the jump overlaps the line: the mover's lower edge starts at 0.9 and its upper
// edge ends at -0.9, while the line spans -0.025 to 0.025. Only a check along the path between the
// two can find the contact.
TEST_F(PhysicsTest, TransformMoveAcrossAThinTriggerInOneFrameIsReported) {
    for (Mover kind : {Mover::ColliderOnly, Mover::Kinematic, Mover::Dynamic}) {
        SCOPED_TRACE(Name(kind));
        auto* finish = MakeBox("Finish", {0, 0}, {4, 0.05f}, true);
        finish->tag = "Finish";
        auto* finishLog = finish->AddComponent<ContactLog>();
        auto* mover = MakeMover(kind, {0, 1});
        auto* log = mover->GetComponent<ContactLog>();
        // Lets the world meet the mover at y 1 first, so that the later SetPosition counts as a
        // move from there and not as its starting place.
        Frames(3);
        EXPECT_TRUE(log->events.empty());
        mover->transform()->SetPosition({0.3f, -1, 0});  // 2 units in one frame over a 0.05 line
        Frames(3);
        EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter:Finish", "TriggerExit:Finish"}));
        // This log still records stays, so the exact two-entry list also shows that a pass within
        // one move gives an enter and an exit with no stay between them.
        EXPECT_EQ(finishLog->events, (std::vector<std::string>{"TriggerEnter:mover", "TriggerExit:mover"}));
        Engine::Shutdown();
    }
}

// With a half height of 0.1, a mover at y 0.126 has its lower edge at 0.026, just above the line,
// and at 0.125 the edges meet at 0.025, which must not count as an overlap. In the last case the
// mover's left edge is at x 2.2 and the line ends at x 2.
TEST_F(PhysicsTest, MovesThatOnlyReachOrPassBesideATriggerAreNotReported) {
    struct Case {
        const char* what;
        Vector2 from;
        Vector3 to;
    };
    // The line's top edge is at y 0.025; the mover is 0.2 tall.
    const Case cases[] = {
        {"stops short", {0, 1}, {0, 0.126f, 0}},
        {"stops touching", {0, 1}, {0, 0.125f, 0}},
        {"passes beside", {2.3f, 1}, {2.3f, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBox("Finish", {0, 0}, {4, 0.05f}, true);
        auto* mover = MakeMover(Mover::ColliderOnly, c.from);
        Frames(3);
        mover->transform()->SetPosition(c.to);
        Frames(3);
        EXPECT_TRUE(mover->GetComponent<ContactLog>()->events.empty());
        Engine::Shutdown();
    }
}

// Moved a fixed step every frame, not every physics step (monster shots, charges).
struct PerFrameMover : Component {
    Vector3 step;
    void Update() override { transform()->Translate(step); }
};

TEST_F(PhysicsTest, PerFrameMoverFasterThanTheLineMeetsItOnce) {
    MakeBox("Finish", {0, 0}, {4, 0.05f}, true)->tag = "Finish";
    // Steps of 0.5 bring the centre from 2.23 to 0.23 and then to -0.27. The box spans 0.13 to
    // 0.33 before the crossing and -0.37 to -0.17 after it, so the line is jumped between two
    // frames.
    auto* mover = MakeMover(Mover::ColliderOnly, {0, 2.23f});  // no frame ends on the line
    mover->AddComponent<PerFrameMover>()->step = {0, -0.5f, 0};
    Frames(12);
    EXPECT_LT(mover->transform()->position().y, -2);
    EXPECT_EQ(mover->GetComponent<ContactLog>()->events,
              (std::vector<std::string>{"TriggerEnter:Finish", "TriggerExit:Finish"}));
}

// A row of grass-like trigger cells; the mover walks through all of them.
TEST_F(PhysicsTest, TriggerEnterStayAndExitPairUpForEveryKindOfMover) {
    for (Mover kind : {Mover::ColliderOnly, Mover::Kinematic, Mover::Dynamic}) {
        SCOPED_TRACE(Name(kind));
        std::vector<ContactLog*> cells;
        for (int i = 0; i < 3; ++i) {
            // Centres 0.765 apart with cells 0.5 wide leave gaps of 0.265. The 0.2 wide mover fits
            // in a gap with 0.065 to spare, which is what lets the order below demand an exit
            // before the next enter.
            auto* cell = MakeBox("cell" + std::to_string(i), {0.765f * i, 0}, {0.5f, 0.5f}, true);
            cells.push_back(cell->AddComponent<ContactLog>());
        }
        auto* mover = MakeMover(kind, {-1, 0});
        mover->GetComponent<ContactLog>()->logStays = true;
        // Both branches give the same speed: 0.05 per frame at 60 frames a second is 3 units a
        // second. The 150 frames cover about 7.5 units, well past the last cell's right edge at
        // 1.78.
        if (kind == Mover::ColliderOnly) mover->AddComponent<PerFrameMover>()->step = {0.05f, 0, 0};
        else mover->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
        Frames(150);
        ASSERT_GT(mover->transform()->position().x, 3);
        for (int i = 0; i < 3; ++i) {
            const auto& ev = cells[size_t(i)]->events;
            ASSERT_GE(ev.size(), 3u) << "cell " << i;
            EXPECT_EQ(ev.front(), "TriggerEnter:mover");
            EXPECT_EQ(ev.back(), "TriggerExit:mover");
            EXPECT_EQ(cells[size_t(i)]->Count("TriggerEnter:mover"), 1);
            EXPECT_EQ(cells[size_t(i)]->Count("TriggerExit:mover"), 1);
            // Everything between the first and last entry must be a stay, and the minimum size of
            // 3 above guarantees at least one.
            EXPECT_EQ(cells[size_t(i)]->Count("TriggerStay:mover"), int(ev.size()) - 2);
        }
        // On the mover: cell by cell, each one left before the next is entered.
        auto seen = mover->GetComponent<ContactLog>()->WithoutStays();
        EXPECT_EQ(seen, (std::vector<std::string>{"TriggerEnter:cell0", "TriggerExit:cell0", "TriggerEnter:cell1",
                                                  "TriggerExit:cell1", "TriggerEnter:cell2", "TriggerExit:cell2"}));
        Engine::Shutdown();
    }
}

// Neither object has a Rigidbody2D, and the contact is still tracked. Each way of ending it must
// give an exit although nothing moves.
TEST_F(PhysicsTest, StillColliderInsideATriggerStaysUntilSwitchedOffOrMovedToAnIgnoredLayer) {
    auto* grass = MakeBox("grass", {0, 0}, {0.7f, 0.7f}, true);
    auto* grassLog = grass->AddComponent<ContactLog>();
    auto* unit = MakeBox("unit", {0.1f, 0}, {0.3f, 0.3f});  // spawned inside, never moves
    Frames(6);
    ASSERT_GE(grassLog->events.size(), 2u);
    EXPECT_EQ(grassLog->events.front(), "TriggerEnter:unit");
    EXPECT_EQ(grassLog->events.back(), "TriggerStay:unit");

    unit->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(grassLog->events.back(), "TriggerExit:unit");
    unit->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Frames(3);
    // Switching the collider back on starts a new contact, so the same pair gets a second enter.
    EXPECT_EQ(grassLog->Count("TriggerEnter:unit"), 2);

    Physics2D::IgnoreLayerCollision(8, 0, true);
    unit->layer = 8;
    Frames(3);
    EXPECT_EQ(grassLog->events.back(), "TriggerExit:unit");
    Physics2D::IgnoreLayerCollision(8, 0, false);
    // The ignore has just been lifted with the unit still inside the grass. Deactivating it before
    // another frame runs keeps a third enter from appearing, so the count stays at 2.
    unit->SetActive(false);
    Frames(3);
    EXPECT_EQ(grassLog->Count("TriggerEnter:unit"), 2);
}

// What a callback does to the scene while contacts are being handed out.
enum class Act { DestroySelfNow, DestroyOtherNow, DestroySelfLater, SwitchOffOwnCollider, DeactivateOther };
const char* Name(Act a) {
    switch (a) {
        case Act::DestroySelfNow: return "destroy self now";
        case Act::DestroyOtherNow: return "destroy other now";
        case Act::DestroySelfLater: return "destroy self at frame end";
        case Act::SwitchOffOwnCollider: return "switch off own collider";
        default: return "deactivate other";
    }
}

// Carries out one act on the first contact, solid or trigger. The counter belongs to the test and
// is shared by both shots, so it outlives a component that destroys itself.
struct Wrecker : Component {
    Act act = Act::DestroySelfNow;
    int* calls = nullptr;
    void Do(GameObject* other) {
        // Counting has to come first: DestroySelfNow destroys the object that owns this component,
        // and its members must not be touched after that.
        ++*calls;
        switch (act) {
            case Act::DestroySelfNow: DestroyImmediate(gameObject()); break;
            case Act::DestroyOtherNow: DestroyImmediate(other); break;
            case Act::DestroySelfLater: Destroy(gameObject()); break;
            case Act::SwitchOffOwnCollider: GetComponent<Collider2D>()->SetEnabled(false); break;
            case Act::DeactivateOther: other->SetActive(false); break;
        }
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Do(c.gameObject()); }
    void OnTriggerEnter2D(Collider2D* o) override { Do(o->gameObject()); }
};

// Runs ten scenes, five acts each through a solid wall and a trigger wall. The shots have 0.8 to
// travel to the wall's face at x 0.9, which takes about 0.07 s at speed 12, so 20 frames are
// ample.
TEST_F(PhysicsTest, CallbacksMayDestroyOrSwitchOffBodiesInsideTheirOwnContact) {
    for (bool viaTrigger : {false, true})
        for (Act act : {Act::DestroySelfNow, Act::DestroyOtherNow, Act::DestroySelfLater, Act::SwitchOffOwnCollider,
                        Act::DeactivateOther}) {
            SCOPED_TRACE(testing::Message() << Name(act) << (viaTrigger ? " (trigger)" : " (collision)"));
            auto* wall = MakeBox("wall", {1, 0}, {0.2f, 4}, viaTrigger);
            auto* wallLog = wall->AddComponent<ContactLog>();
            // Two shots reach the wall in the same step; the wall's own log comes after.
            int calls = 0;
            std::vector<ContactLog*> later;
            // Shots of radius 0.1 placed 1 apart cannot touch each other, so the wall is the only
            // thing they meet.
            for (float y : {0.f, 1.f}) {
                auto* shot = MakeCircle("shot", {0, y}, 0.1f);
                MakeShot(shot, Bouncy())->SetVelocity({12, 0});
                auto* w = shot->AddComponent<Wrecker>();
                w->act = act;
                w->calls = &calls;
                later.push_back(shot->AddComponent<ContactLog>());
            }
            // The raw pointers may dangle after the frames below. A Ref turns false once its
            // object is destroyed, so it can still be tested.
            Ref<ContactLog> firstLater(later[0]), wallRef(wallLog);
            Frames(20);
            // With the wall destroyed by the first shot, the second one's contact is dropped; a
            // wall only switched off still reaches the second shot, whose contact happened.
            EXPECT_EQ(calls, act == Act::DestroyOtherNow ? 1 : 2);
            if (act == Act::DestroySelfNow || act == Act::DestroySelfLater) {
                EXPECT_FALSE(firstLater) << "destroyed with its object";
                // The wall must hear of both shots even when a shot has destroyed itself in its
                // own callback for that same contact.
                EXPECT_EQ(wallLog->Count(viaTrigger ? "TriggerEnter:shot" : "CollisionEnter:shot"), 2);
            }
            if (act == Act::DestroySelfNow) {
                // The wall is the one left: a collider without a Rigidbody2D counts as a body too.
                EXPECT_EQ(Physics2D::BodyCount(), 1);
            }
            if (act == Act::DestroyOtherNow) {
                EXPECT_FALSE(wallRef);
            }
            Frames(20);  // the world goes on stepping
            Engine::Shutdown();
        }
}

TEST_F(PhysicsTest, ContactReachesEveryComponentOfBothObjectsWithPointsAndNormal) {
    auto* wall = MakeBox("wall", {1, 0}, {0.2f, 4});
    struct Probe : Component {
        // Stores copies, because the contacts are examined only after the frames have run.
        std::vector<Collision2D> seen;
        void OnCollisionEnter2D(const Collision2D& c) override { seen.push_back(c); }
    };
    auto* wallProbe = wall->AddComponent<Probe>();
    auto* shot = MakeCircle("shot", {0, 0.5f}, 0.1f);
    MakeShot(shot, Bouncy())->SetVelocity({12, 0});
    auto* p1 = shot->AddComponent<Probe>();
    auto* p2 = shot->AddComponent<Probe>();
    Frames(10);
    ASSERT_EQ(p1->seen.size(), 1u);
    ASSERT_EQ(p2->seen.size(), 1u);
    ASSERT_EQ(wallProbe->seen.size(), 1u);
    const Collision2D& c = p1->seen[0];
    // Seen from the shot, gameObject() is the object that was hit, while otherCollider is the
    // shot's own collider.
    EXPECT_EQ(c.gameObject(), wall);
    EXPECT_EQ(c.otherCollider->gameObject(), shot);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContact(0).point.x, 0.9f, 0.02f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.01f);
    EXPECT_NEAR(c.GetContact(0).normal.x, -1, 1e-4);  // from the wall towards the shot
    // The relative velocity is the other side's minus the receiver's: 0 - 12 for the shot and 12 -
    // 0 for the wall. Normals are mirrored between the two sides in the same way.
    EXPECT_NEAR(c.relativeVelocity.x, -12, 1e-3);
    EXPECT_NEAR(wallProbe->seen[0].GetContact(0).normal.x, 1, 1e-4);
    EXPECT_NEAR(wallProbe->seen[0].relativeVelocity.x, 12, 1e-3);
    EXPECT_EQ(wallProbe->seen[0].rigidbody(), shot->GetComponent<Rigidbody2D>());
}

// A component without a stay callback is left out of the stays from then on; one of the same
// object that has it, or arrives later, still gets every one.
TEST_F(PhysicsTest, StaysReachTheComponentsThatTakeThemWhicheverArriveLater) {
    struct EnterOnly : Component {
        int enters = 0;
        void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    };
    auto* grass = MakeBox("grass", {0, 0}, {0.7f, 0.7f}, true);
    auto* enterOnly = grass->AddComponent<EnterOnly>();
    auto* early = grass->AddComponent<ContactLog>();
    MakeBox("unit", {0.1f, 0}, {0.3f, 0.3f});
    Frames(4);
    // Taken before the late components arrive, so that the stays of the last three frames can be
    // told apart from the earlier ones.
    const int staysBefore = early->Count("TriggerStay:unit");
    EXPECT_GE(staysBefore, 2);
    auto* late = grass->AddComponent<ContactLog>();
    auto* sameClassLate = grass->AddComponent<EnterOnly>();
    Frames(3);
    EXPECT_EQ(enterOnly->enters, 1);
    // The contact began before this component was added, and an enter is not repeated for
    // latecomers.
    EXPECT_EQ(sameClassLate->enters, 0);
    EXPECT_GE(late->Count("TriggerStay:unit"), 2);
    // Over the frames they share, the late log gets exactly as many stays as the early one. Three
    // frames last 0.05 s, or two to three steps of 0.02 s, hence the minimum of 2 above.
    EXPECT_EQ(late->Count("TriggerStay:unit"), early->Count("TriggerStay:unit") - staysBefore);
}

}  // namespace
}  // namespace qv::test

// Queries: circle casts and rays with layer masks, overlap circles that find exactly what they touch.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/engine/log.h"

namespace qv::test {
namespace {

TEST_F(PhysicsTest, CircleCastSkipsLayer8AndTriggersAndGivesTheFirstHitsCentroid) {
    auto* wall = MakeBox("wall", {0, 3}, {4, 0.2f});  // lower face at 2.9
    auto* monster = MakeBox("monster", {0, 1}, {0.6f, 0.6f});  // lower face at 0.7
    monster->layer = 8;  // in grass
    MakeBox("Finish", {0, 0.4f}, {4, 0.05f}, true);

    // Mask 1 holds layer 0 alone, so the monster on layer 8 is passed over, and so is the trigger
    // while queriesHitTriggers is off. The centre stops one radius below the wall, 2.9 - 0.2 =
    // 2.7, while the hit point lies on the face at 2.9.
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, Physics2D::Infinity, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.centroid.x, 0, 1e-5);
    EXPECT_NEAR(hit.centroid.y, 2.7f, 1e-5);
    EXPECT_NEAR(hit.distance, 2.7f, 1e-5);
    EXPECT_NEAR(hit.point.y, 2.9f, 1e-5);
    EXPECT_NEAR(hit.normal.y, -1, 1e-5);
    // Measured against an infinite length, any finite distance is a fraction of 0.
    EXPECT_EQ(hit.fraction, 0);

    // Out of the grass, back on layer 0: the monster is first.
    monster->layer = 0;
    hit = Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, Physics2D::Infinity, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), monster);
    // The monster's lower face at 0.7 less the radius 0.2.
    EXPECT_NEAR(hit.centroid.y, 0.5f, 1e-5);
    // Seen by the default mask too, and a bounded cast reports its fraction.
    monster->layer = 8;
    // The direction is 2 long but the cast still ends after 1: the hit at 0.5 gives fraction 0.5,
    // so only the direction's heading counts.
    hit = Physics2D::CircleCast({0, 0}, 0.2f, {0, 2}, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), monster);
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-5);
    // The monster is met after 0.5 of travel, so a cast of 0.4 stops short of it.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 0.4f));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, -1}, Physics2D::Infinity, 1));
    Physics2D::queriesHitTriggers = true;
    hit = Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, Physics2D::Infinity, 1);
    // The switch is global. It goes back before the assertion, which could leave the test early
    // and let the changed value reach later tests.
    Physics2D::queriesHitTriggers = false;
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Finish");
}

TEST_F(PhysicsTest, CastsMeetCirclesCornersAndStartInsideExactly) {
    MakeCircle("ball", {2, 0.3f}, 0.5f);
    MakeBox("crate", {-2, 2}, {1, 1});

    // The moving circle touches the ball when the centres are 0.7 apart.
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.2f, {1, 0});
    ASSERT_TRUE(hit);
    // With y held at 0, the centre stops at x = 2 - sqrt(0.7² - 0.3²), about 1.37.
    EXPECT_NEAR(Vector2::Distance(hit.centroid, {2, 0.3f}), 0.7f, 1e-4);
    EXPECT_NEAR(hit.centroid.y, 0, 1e-6);
    EXPECT_NEAR(Vector2::Distance(hit.point, {2, 0.3f}), 0.5f, 1e-4);

    // A diagonal cast that grazes the crate's corner (-1.5, 1.5) first.
    Vector2 dir = Vector2(-1, 1).normalized();
    hit = Physics2D::CircleCast({0, 0.2f}, 0.2f, dir);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "crate");
    // The centre stops at (-1.3, 1.5), one radius to the right of the corner.
    EXPECT_NEAR(Vector2::Distance(hit.centroid, hit.point), 0.2f, 1e-4);

    // A ray hits faces at once; a ray that starts inside reports distance 0.
    hit = Physics2D::Raycast({-2, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-5);
    // A ray has no radius, so its centre and the point it hits are the same.
    EXPECT_EQ(hit.point, hit.centroid);
    hit = Physics2D::Raycast({-2, 2}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0);
    // With this off, a collider that holds the starting point is left out, and nothing else lies
    // above the crate.
    Physics2D::queriesStartInColliders = false;
    hit = Physics2D::Raycast({-2, 2}, {0, 1});
    Physics2D::queriesStartInColliders = true;
    EXPECT_FALSE(hit);
}

TEST_F(PhysicsTest, CastSeesObjectsMovedThisFrame) {
    auto* wall = MakeBox("wall", {0, 3}, {4, 0.2f});
    Frames(2);
    // No frame runs between the move and the ray, so the query itself must take in the new place:
    // the lower face is now at 2 - 0.1 = 1.9, and a stale one would give 2.9.
    wall->transform()->SetPosition({0, 2, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-5);
}

TEST_F(PhysicsTest, OverlapCircleFindsExactlyTheCollidersInsideIt) {
    // Around a circle of radius 1 at the origin; "in" ones reach inside it, "out" ones do not.
    auto* inBall = MakeCircle("in ball", {1.4f, 0}, 0.5f);
    MakeCircle("out ball", {-1.6f, 0}, 0.5f);
    auto* inBox = MakeBox("in box", {0, 1.45f}, {1, 1});
    MakeBox("out box", {0, -1.55f}, {1, 1});
    auto* corner = MakeBox("in corner", {0.8f, 0.8f}, {0.4f, 0.4f});  // nearest corner 0.85 away
    // After the turn its nearest face is about 1.5 from the origin, though its bounding box begins
    // near 0.92 on both axes. A test of bounding boxes alone would count it.
    auto* turned = MakeBox("out turned", {1.2f, 1.2f}, {0.4f, 0.4f});
    turned->transform()->SetEulerAngles({0, 0, 45});  // its box still overlaps the circle's box
    MakeBox("trigger", {0, 0}, {0.2f, 0.2f}, true);
    MakeBox("grass unit", {-0.3f, 0.3f}, {0.2f, 0.2f})->layer = 8;
    MakeBox("switched off", {0.3f, -0.3f}, {0.2f, 0.2f})->GetComponent<BoxCollider2D>()->SetEnabled(false);
    MakeBox("inactive", {-0.3f, -0.3f}, {0.2f, 0.2f})->SetActive(false);
    auto* rim = MakeBox("on the rim", {-1.5f, 1}, {1, 1});  // its right face touches x = -1 only at y 0.5..1.5

    auto names = [](const std::vector<Collider2D*>& cs) {
        std::vector<std::string> r;
        for (auto* c : cs) r.push_back(c->name());
        return r;
    };
    // Compared as a list, so the order matters too: it is the order in which the objects were
    // made. The grass unit belongs here because the default mask includes layer 8.
    const std::vector<std::string> expected = {"in ball", "in box", "in corner", "grass unit"};
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1)), expected);
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1, ~(1 << 8))),
              (std::vector<std::string>{"in ball", "in box", "in corner"}));
    Physics2D::queriesHitTriggers = true;
    // Just the trigger joins, 4 + 1 = 5; the disabled collider and the inactive object stay out.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), expected.size() + 1);
    Physics2D::queriesHitTriggers = false;

    std::vector<Collider2D*> reused;
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1, reused), 4);
    EXPECT_EQ(reused.front(), inBall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1), inBall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.0f}), inBox->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0.7f}), corner->GetComponent<Collider2D>());
    // The point queries find the turned box and the rim box, which shows that both are live and
    // were left out above for their shape alone.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 1.2f}), turned->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-1.05f, 0.6f}), rim->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    LayerMask::SetLayerName(8, "grass");
    EXPECT_EQ(LayerMask::LayerToName(8), "grass");
    // An unknown name adds no bit, so the mask is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "grass", "nothing"}), 1 | (1 << 8));
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(Physics2D::DefaultRaycastLayers & Physics2D::IgnoreRaycastLayer, 0);
    Physics2D::IgnoreLayerCollision(3, 8, true);
    // Set as the pair (3, 8) and read from layer 8, so the rule holds in both directions.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 3), 0);
    Physics2D::IgnoreLayerCollision(3, 8, false);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), Physics2D::AllLayers);
    // Layer 40 has no bit in a 32-bit mask; the call must log an error and not shift by it.
    Physics2D::IgnoreLayerCollision(40, 1, true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "IgnoreLayerCollision"));
}

}  // namespace
}  // namespace qv::test

/*
 * Builds the small scenes the physics tests run in and records the contacts they produce. The Make
 * helpers create a named object, place it and attach a collider; MakeShot turns such an object
 * into a moving body. ContactLog turns contact callbacks into strings that tests compare or count.
 * The engine is shut down before and after each test, so a scene does not pass into the next one.
 */
#include "physics_fixture.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace qv::test {

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
}

GameObject* MakeBox(const std::string& name, Vector2 pos, Vector2 size, bool trigger) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    return g;
}

GameObject* MakeCircle(const std::string& name, Vector2 pos, float radius, bool trigger) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* c = g->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return g;
}

// Each call makes a new material, so two shots share one only when the same pointer is given to
// both.
std::shared_ptr<PhysicsMaterial2D> Bouncy() { return std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 1}); }

Rigidbody2D* MakeShot(GameObject* g, const std::shared_ptr<PhysicsMaterial2D>& mat) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->freezeRotation = true;
    rb->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
    rb->sharedMaterial = mat;
    return rb;
}

void ContactLog::OnTriggerEnter2D(Collider2D* o) { events.push_back("TriggerEnter:" + o->name()); }
void ContactLog::OnTriggerStay2D(Collider2D* o) {
    if (logStays) events.push_back("TriggerStay:" + o->name());
}
void ContactLog::OnTriggerExit2D(Collider2D* o) { events.push_back("TriggerExit:" + o->name()); }
void ContactLog::OnCollisionEnter2D(const Collision2D& c) { events.push_back("CollisionEnter:" + c.collider->name()); }
void ContactLog::OnCollisionStay2D(const Collision2D& c) {
    if (logStays) events.push_back("CollisionStay:" + c.collider->name());
}
void ContactLog::OnCollisionExit2D(const Collision2D& c) { events.push_back("CollisionExit:" + c.collider->name()); }
// Compares whole entries: "TriggerEnter:wall" can match, "TriggerEnter" alone gives 0.
int ContactLog::Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
std::vector<std::string> ContactLog::WithoutStays() const {
    std::vector<std::string> r;
    for (auto& e : events)
        if (e.find("Stay") == std::string::npos) r.push_back(e);
    return r;
}

void PhysicsTest::SetUp() {
    Engine::Shutdown();
    Log::ClearCaptured();
    Log::SetStderrEnabled(false);
}
void PhysicsTest::TearDown() {
    Engine::Shutdown();
    // Checked after the shutdown, when destroyed objects must have taken their bodies along; a
    // leftover would collide in the next test.
    EXPECT_EQ(Physics2D::BodyCount(), 0) << "the world keeps bodies after the shutdown";
}

}  // namespace qv::test

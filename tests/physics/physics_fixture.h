#pragma once
// Small scenes for the physics tests: boxes, circles, bodies and a component that logs contacts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace qv::test {

constexpr double kFrame = 1.0 / 60;
void Frames(int n);

GameObject* MakeBox(const std::string& name, Vector2 pos, Vector2 size, bool trigger = false);
GameObject* MakeCircle(const std::string& name, Vector2 pos, float radius, bool trigger = false);
// A fast shot: dynamic, no rotation, continuous, perfectly bouncy and slippery.
Rigidbody2D* MakeShot(GameObject* g, const std::shared_ptr<PhysicsMaterial2D>& mat);
std::shared_ptr<PhysicsMaterial2D> Bouncy();

// Logs "<Kind>:<other object>" for each contact callback it gets.
struct ContactLog : Component {
    std::vector<std::string> events;
    bool logStays = true;
    void OnTriggerEnter2D(Collider2D* o) override;
    void OnTriggerStay2D(Collider2D* o) override;
    void OnTriggerExit2D(Collider2D* o) override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionStay2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;
    int Count(const std::string& e) const;
    std::vector<std::string> WithoutStays() const;
};

struct PhysicsTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
};

}  // namespace qv::test

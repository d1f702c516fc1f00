#include "battle/board/stub_unit.h"

#include "battle/board/grid_manager.h"
#include "battle/test_game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider2d.h"

using namespace qv;

namespace {
constexpr float kMoveTime = 0.3f;
}

void StubUnit::moveForward() { StartCoroutine(MoveDown(TestGameManager::CellDistance())); }

Routine StubUnit::MoveDown(float distance) {
    float left = distance;
    while (true) {
        float step = Time::deltaTime / kMoveTime * distance;
        Vector3 p = transform()->localPosition;
        if (left <= step + 1e-5f) {
            p.y -= left;
            transform()->localPosition = p;
            co_return;
        }
        p.y -= step;
        left -= step;
        transform()->localPosition = p;
        co_await NextFrame{};
    }
}

void StubUnit::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag("Finish"))
        if (GridManager* grid = GridManager::instance.get()) grid->RemoveStubMob(gameObject());
}

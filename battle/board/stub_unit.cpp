/*
 * Slides an empty-cell placeholder down by the board's cell distance and hands it to the grid for
 * removal once it touches a collider tagged Finish.
 */
#include "battle/board/stub_unit.h"

#include "battle/board/board_move.h"
#include "battle/board/grid_manager.h"
#include "battle/turn_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider2d.h"

using namespace qv;

namespace {
constexpr float kMoveTime = 0.3f;
}

void StubUnit::moveForward() { StartCoroutine(MoveDown(TestGameManager::CellDistance())); }

Routine StubUnit::MoveDown(float distance) { co_await BoardMove::SlideDown(transform(), distance, kMoveTime); }

void StubUnit::OnTriggerEnter2D(Collider2D* other) {
    // With no live grid the touch is ignored and the placeholder stays.
    if (other && other->CompareTag("Finish"))
        if (GridManager* grid = GridManager::instance.get()) grid->RemoveStubMob(gameObject());
}

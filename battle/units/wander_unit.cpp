#include "battle/units/wander_unit.h"

#include "battle/board/grid_manager.h"
#include "battle/board/stub_unit.h"
#include "platform/engine/transform.h"

using namespace qv;

// Grass does not stop a wanderer.
bool WanderUnit::CheckAttackCondition() { return LocalY() > attackLineY; }

void WanderUnit::Attack() {
    if (IsSheep()) return;
    tryAttack();
    Wander();
}

void WanderUnit::Wander() {
    GridManager* grid = GridManager::instance.get();
    StubUnit* stub = grid ? grid->FindRandomStub() : nullptr;
    if (!stub) return;
    Transform* board = transform()->parent();
    Vector3 target = board ? board->InverseTransformPoint(stub->transform()->position()) : stub->transform()->position();
    // The cell it takes is no longer free; the one it leaves is.
    grid->MoveIntoStub(stub, transform()->localPosition);
    StartCoroutine(SlideTo(target, kWanderTime));
}

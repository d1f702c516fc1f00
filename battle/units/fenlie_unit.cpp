/*
 * Splits a monster in two when it attacks. Attack claims a cell and halves the hit points at once,
 * then the Split coroutine waits, makes the copy and slides this unit to the cell. The copy's Init
 * reads the halved figure from its mother.
 */
#include "battle/units/fenlie_unit.h"

#include "battle/board/grid_manager.h"
#include "battle/board/stub_unit.h"
#include "battle/units/hp_bar.h"
#include "platform/engine/transform.h"
#include "platform//engine/game_object.h"

using namespace qv;

void FenlieUnit::Init() {
    BaseUnit::Init();
    // A copy carries on with its mother's share.
    if (FenlieUnit* m = mother.get()) {
        maxHp = m->maxHp;
        Currenthp(m->currenthp);
    }
}

void FenlieUnit::initHpBar() {
    BaseUnit::initHpBar();
    updateHpBar();
}

bool FenlieUnit::CheckAttackCondition() { return !IsInGrass() && LocalY() > attackLineY; }

void FenlieUnit::Attack() {
    if (IsSheep() || currenthp <= kSplitAbove) return;
    GridManager* grid = GridManager::instance.get();
    StubUnit* stub = grid ? grid->FindStub(transform(), kStubSearch) : nullptr;
    if (!stub) return;
    // Claimed before the wait; Split gives the cell back if the unit dies meanwhile.
    stub->IsOccupied(true);
    // Integer halving drops an odd point: 1001 leaves 500 here and 500 for the copy.
    currenthp /= 2;
    updateHpBar();
    StartCoroutine(Split(stub));
}

// Runs on the splitter itself, so the slide ends on its cell whatever befalls the copy.
Routine FenlieUnit::Split(Ref<StubUnit> stub) {
    co_await WaitForSeconds{kSplitWait};
    GridManager* grid = GridManager::instance.get();
    if (!grid || !stub || isDead) {
        if (stub) stub->IsOccupied(false);
        co_return;
    }
    // Worked out before the stub is removed below, since it needs the stub's position.
    Vector3 target = transform()->parent() ? transform()->parent()->InverseTransformPoint(stub->transform()->position())
                                           : stub->transform()->position();
    grid->CopyMob(this);
    grid->RemoveStubMob(stub->gameObject());
    co_await SlideTo(target, kSlideTime);
}

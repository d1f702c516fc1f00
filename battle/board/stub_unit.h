#pragma once
// A placeholder in an empty board cell: it moves with the board so that some monsters can
// find free cells, and leaves at the line in front of the hero.
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace qv {
class Collider2D;
}

class StubUnit : public qv::Component {
public:
    bool IsOccupied() const { return isOccupied; }
    void IsOccupied(bool v) { isOccupied = v; }

    // The board step: the same distance and timing as the monsters'.
    void moveForward();
    void OnTriggerEnter2D(qv::Collider2D* other) override;

private:
    qv::Routine MoveDown(float distance);
    bool isOccupied = false;
};

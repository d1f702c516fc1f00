#pragma once
// The mud monster: a normal shot that strikes it is swallowed and counts as back; the
// shot's own hit still deals its damage. Super shots bounce off as from any monster.
#include <vector>

#include "battle/units/base_unit.h"

class Bullet;

class MudUnit : public BaseUnit {
public:
    void OnCollisionEnter2D(const qv::Collision2D& collision) override;
    // After every contact of the frame has been heard, so the shot has dealt its hit.
    void LateUpdate() override;

private:
    std::vector<qv::Ref<Bullet>> swallowed_;
};

#pragma once
// An older hit-point table of the first fifteen monster kinds; the battle reads the
// monster templates instead.
#include <array>

class EnemyHealthManager {
public:
    static constexpr int BaseHp = 20;
    static constexpr std::array<float, 15> EnemysHpRate{1, 2, 2.5f, 3, 2, 3, 1.5f, 2, 2.5f, 3, 1.5f, 4, 3, 3, 10};
    // Rate x BaseHp rounded to the nearest integer; 0 for an id outside the table.
    static int GetEnemyHp(int ID);
};

// Kept on some monster templates; it has no behaviour.
#include "platform/engine/component.h"
class GravityController : public qv::Component {};

#pragma once
// One-shot effects that a patch trigger runs on a monster it hit, or on a free board cell.
// Assets are shared and never change during play.
#include <string>
#include <vector>

class BaseUnit;
class StubUnit;

class AbilityEvent {
public:
    virtual ~AbilityEvent() = default;
    virtual void OnEventTriggered(BaseUnit& target) const = 0;
    virtual void OnEventTriggered(StubUnit& stubTarget) const {}
};

// Heals the monster by hpRecover, up to its maximum.
class HealEvent : public AbilityEvent {
public:
    float effectMaxTimeToAlive = 0.5f;
    std::string effectName = "heal";
    int hpRecover = 100;
    void OnEventTriggered(BaseUnit& target) const override;
};

// Takes half the monster's hit points, rounded down.
class HpDecreaseHalfEvent : public AbilityEvent {
public:
    std::string skillname = "arcane";
    void OnEventTriggered(BaseUnit& target) const override;
};

// Hits the monster with the current shot skill's damage.
class SplashDamageEvent : public AbilityEvent {
public:
    std::string skillname = "lightning";
    void OnEventTriggered(BaseUnit& target) const override;
};

// On a free cell: a monster from unitPrefabs, picked evenly at random.
class SummonMobEvent : public AbilityEvent {
public:
    std::vector<int> unitPrefabs;  // monster ids: the board's templates of this battle
    std::string effectName = "heal";
    float effectMaxTimeToAlive = 0.5f;
    void OnEventTriggered(BaseUnit&) const override {}
    void OnEventTriggered(StubUnit& stubTarget) const override;
};

// The monster dies at once.
class DieInstantlyEvent : public AbilityEvent {
public:
    void OnEventTriggered(BaseUnit& target) const override;
};

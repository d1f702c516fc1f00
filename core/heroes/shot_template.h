#pragma once
// What the context writes into a hero's shot template before a battle: the shots per volley,
// the damage of one shot and the spread chance of its element. The battle's shot skill is
// the component that takes them, so the context never needs the battle's types.
class ShotTemplate {
public:
    virtual ~ShotTemplate() = default;
    virtual void SetMagazine(int shots) = 0;
    virtual void SetDamage(int damage) = 0;
    virtual void SetEffectRate(int rate) = 0;
};

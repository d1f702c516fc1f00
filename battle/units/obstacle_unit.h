#pragma once
// Obstacles on the board: bricks and black holes take no damage, no buffs and no
// warnings, are not targets of the win, and count no kill when they go.
#include "battle/units/base_unit.h"

class BrickUnit : public BaseUnit {
public:
    void AddBuff(const std::shared_ptr<BuffEntity>& buf) override {}
    void ShowAttackWarning() override {}
    void HideAttackWarning() override {}
    void takeDamage(const std::string& skillname, int ballDamage, qv::Vector2 hitPoint, bool isBlock) override;
    void takeDamage(int ballDamage, qv::Vector2 hitPoint, bool isBlock) override;
    void initHpBar() override;
    void die() override;


protected:
    void Hit(const std::string* skillname, qv::Vector2 hitPoint);
};

// Shots that enter its trigger turn part-way towards a random direction at the same
// speed; at the bottom it leaves without hurting the hero.
class Blackhole : public BaseUnit {
public:
    void AddBuff(const std::shared_ptr<BuffEntity>& buf) override {}
    void ShowAttackWarning() override {}
    void HideAttackWarning() override {}
    void takeDamage(const std::string& skillname, int ballDamage, qv::Vector2 hitPoint, bool isBlock) override;
    void takeDamage(int ballDamage, qv::Vector2 hitPoint, bool isBlock) override;
    void initHpBar() override;
    void die() override;
    void OnTriggerEnter2D(qv::Collider2D* other) override;

    // The deflected velocity for a random vector r (each part from -1 to 1).
    static qv::Vector2 Deflect(qv::Vector2 v, qv::Vector2 r);

};

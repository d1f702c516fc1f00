#pragma once
// A snapshot of one hero's values at its upgrade levels. The context fills the first eight
// fields; the rest stay 0.
#include "core/heroes/char_id.h"

class CharState {
public:
    CharID type = AO_SHU;
    int hpLevel = 0;
    int dmgLevel = 0;
    int effectLevel = 0;
    int maxHp = 0;
    int dmg = 0;           // damage of one shot
    int bulletAmount = 0;  // shots per volley
    int effectRate = 0;    // trigger chance in percent
    int gzEnergyCost = 0;
    int spEnergyCost = 0;
    int curHP = 0;
    int curDmg = 0;
    int curBulletAmount = 0;
    int curEffectRate = 0;
    int curCriticalRate = 0;
    int curCriticalMultiplier = 0;
    int curGzEnergy = 0;
    int curSpEnergy = 0;
};

#pragma once
// Changes to the hero's shot pools that last the battle, shared by the potions and the
// in-battle upgrades.
namespace ShotPoolBonus {
// Every normal shot's damage = the first normal shot's damage + bonus; every super shot's
// damage = twice that. Returns the new normal damage (0 when there is no pool).
int RaiseDamageFromFirst(int bonus);
// Only the first normal shot's damage grows by bonus; returns its new damage (0 without a pool).
int RaiseFirstDamage(int bonus);
// Every normal shot's damage = damage, every super shot's = twice it.
void SetDamage(int damage);
// Both pools grow by extra shots.
void GrowPools(int extra);
// Both pools grow by extra shots once a later volley has fully come back.
void GrowPoolsAfterNextVolley(int extra);
}  // namespace ShotPoolBonus

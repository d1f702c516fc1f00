#pragma once
// A hero's values at the player's current upgrade levels, as the battle reads them whichever
// hero is playing.
class GameContext;

// Damage of one shot of that hero at its ball-damage level; 0 (logged) without a template.
int HeroShotDamage(GameContext& gc, int hero);
// The value of that hero's ball-damage card: one shot's damage at its level (at most 5)
// times the shots per volley; 0 (logged) without a template.
int HeroVolleyDamage(GameContext& gc, int hero);

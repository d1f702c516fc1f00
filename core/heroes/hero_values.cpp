/*
 * Looks up a hero's damage at the saved ball-damage level. Both functions fetch the template first
 * and give 0 without one, which also keeps ids outside 0..4 from reaching the null pointers
 * HeroFieldsOf returns for them.
 */
#include "core/heroes/hero_values.h"

#include <algorithm>
#include <string>

#include "core/context/game_context.h"
#include "core/heroes/char_info_template.h"
#include "core/heroes/hero_profile.h"
#include "platform/engine/log.h"

namespace {
CharInfoTemplate* TemplateOf(GameContext& gc, int hero) {
    CharInfoTemplate* t = IsCharID(hero) ? gc.GetCharInfo(CharID(hero)) : nullptr;
    if (!t) qv::Log::Error("no hero template for hero " + std::to_string(hero));
    return t;
}
}  // namespace

int HeroShotDamage(GameContext& gc, int hero) {
    CharInfoTemplate* t = TemplateOf(gc, hero);
    return t ? t->GetBulletDamage(*HeroFieldsOf(gc.userProfiles, hero).bulletLevel) : 0;
}

int HeroVolleyDamage(GameContext& gc, int hero) {
    CharInfoTemplate* t = TemplateOf(gc, hero);
    if (!t) return 0;
    // A stored level above the last step counts as that step.
    int level = std::min(*HeroFieldsOf(gc.userProfiles, hero).bulletLevel, CharInfoTemplate::kUpgradeSteps);
    return t->GetBulletDamage(level) * t->ballAmount;
}

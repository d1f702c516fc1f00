#pragma once
// The hero's poses and guard as the shots and input modes ask for them. The hero grows these
// operations step by step; until one is there, the nearest existing pose stands in.
#include "battle/hero/hero_controller.h"

namespace HeroPose {

// Throwing a super shot.
template <class H = HeroController> void Gz(H* h) {
    if (!h) return;
    if constexpr (requires { h->tryGZ(); }) h->tryGZ();
    else h->tryShoot();
}
// Charging a super shot while its aim is legal.
template <class H = HeroController> void PreGz(H* h) {
    if (!h) return;
    if constexpr (requires { h->TryPreGZ(); }) h->TryPreGZ();
}
// Charging a spell while it is aimed.
template <class H = HeroController> void PreSkill(H* h) {
    if (!h) return;
    if constexpr (requires { h->TryPreSkill(); }) h->TryPreSkill();
}
// The guard of the one-shot mode.
template <class H = HeroController> void Shield(H* h, bool on) {
    if (!h) return;
    if constexpr (requires { h->ToggleShield(on); }) h->ToggleShield(on);
    else h->IsShieldMode = on;
}

}  // namespace HeroPose

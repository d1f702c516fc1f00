#pragma once
// The battle's object templates other than the monsters: the board placeholder, the grass
// patch, the attack-warning marker, the time-stop mark, the pooled effects and floating
// text, the energy orb and the chapter environments.
#include <string>

namespace qv::scenes {

inline const std::string kStubMobTemplate = "Battle/StubMob";
inline const std::string kGrassTemplate = "Battle/Grass";

void RegisterBattleTemplates();

}  // namespace qv::scenes

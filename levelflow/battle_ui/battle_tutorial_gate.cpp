/*
 * Answers from the saved preference on each call, and from a hook for the step on screen.
 */
#include "levelflow/battle_ui/battle_tutorial_gate.h"

#include <cstdlib>

#include "core/backkey/escape_key_ctr.h"
#include "platform/prefs/player_prefs.h"

namespace BattleTutorialGate {

// -4 passes like 4, while -5 does not; a missing preference reads as 0 and passes.
bool IsPrimeTutorial() { return std::abs(qv::PlayerPrefs::GetInt("Tutorial", 0)) < 5; }

bool TutorialEnd() { return qv::PlayerPrefs::GetInt("Tutorial", 0) == 100; }

// An unset hook means no step.
bool HasTutorialThisLevel() { return EscapeKeyCtr::tutorialOnScreen && EscapeKeyCtr::tutorialOnScreen(); }

}  // namespace BattleTutorialGate

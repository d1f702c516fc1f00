#pragma once
// What the battle screen asks of the tutorial: whether the first tutorial chapters run (the
// preference "Tutorial" below 5 in absolute value), whether the tutorial has ended
// ("Tutorial" 100) and whether a tutorial step is on screen now.
namespace BattleTutorialGate {
bool IsPrimeTutorial();
bool TutorialEnd();
bool HasTutorialThisLevel();
}  // namespace BattleTutorialGate

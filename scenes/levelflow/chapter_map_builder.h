#pragma once
// The chapter map's content in the main menu scene: 25 level buttons in the menu's
// "ChooseLevelMap", the before-fight panel "selectSkillPanel" under the canvas (below the
// pop-up layer, so the stamina window opens over it) and the scene's star cache.
namespace qv {
class Transform;
}

namespace qv::scenes {
// Called by the menu scene's builder once its canvas, map and pop-up layer exist.
void AddChapterMap(Transform* canvas);
}  // namespace qv::scenes

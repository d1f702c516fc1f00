#pragma once
// Scene 2, the main menu "chooseLevelnewscene": the top bar with the stamina, diamond and
// gold counters, the chapter overview with its 12 chapter buttons, the level map, the hero,
// achievement and store pages, the four tabs, the settings button and the pop-up layer.
namespace qv::scenes {
inline constexpr int kChooseLevelSceneIndex = 2;
inline constexpr const char* kChooseLevelSceneName = "chooseLevelnewscene";
void RegisterChooseLevelScene();
}  // namespace qv::scenes

#pragma once
// The scenes of the road from start-up and between menu and battle: 0 the first scene,
// 1 the loading scene with the logo, 4 the loading screen into a battle, 5 the loading screen
// back to the menu; scene 6, the comics, is scenes/flow/comic_scene.h.
namespace qv::scenes {

inline constexpr const char* kFirstSceneName = "qv0_start";
inline constexpr const char* kLoadingSceneName = "qv1_LoadingScene";
inline constexpr const char* kEnterGameLoadingSceneName = "qv4_EnterGameLoading";
inline constexpr const char* kBackFromGameLoadingSceneName = "qv5_BackFromGameLoading";
inline constexpr const char* kComicSceneName = "qv6_ComicScene";

// Registers scenes 0, 1, 4 and 5.
void RegisterFlowScenes();

}  // namespace qv::scenes

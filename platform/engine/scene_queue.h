#pragma once
// Internal: the end-of-frame scene load queue.
namespace qv::detail {
void ProcessSceneQueue();
void ClearSceneQueue();
// Scenes loaded alone (LoadSceneMode::Single) so far.
unsigned long SingleLoads();
}  // namespace qv::detail

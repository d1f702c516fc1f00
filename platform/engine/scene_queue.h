#pragma once
// Internal: the end-of-frame scene load queue.
namespace qv::detail {
void ProcessSceneQueue();
void ClearSceneQueue();
}  // namespace qv::detail

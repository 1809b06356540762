#pragma once
// Exit statuses shared by the batch commands and the windowed program.

namespace hm::app {

// The exit status of a copy that found its data folder held by another running copy.
inline constexpr int kExitFolderInUse = 4;

}  // namespace hm::app

#pragma once
// The object templates of the exit confirmation window: "Prefabs/ConfirmExitWindow" and its
// daily-activity variant "Prefabs/ConfirmExitWindowTask".
namespace qv::scenes {
void RegisterConfirmExitWindowTemplates();
}

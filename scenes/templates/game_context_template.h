#pragma once
// The object template "GameContext": the global context with its level tables, remote
// settings and store catalogue.
namespace qv::scenes {
void RegisterGameContextTemplate();
}

#pragma once
// Registers every scene of the game with its builder, and every object template.
namespace qv::scenes {
void RegisterAll();
}

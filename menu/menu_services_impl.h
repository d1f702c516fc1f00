#pragma once
// The main menu's answers to the core, the battle and the level screens. The game installs
// it once at start-up; every operation acts on the menu scene when one is loaded.
void InstallMenuServices();

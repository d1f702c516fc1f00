#pragma once
// The quests' answers to the core, the battle and the level screens. The game installs it
// once at start-up.
void InstallQuestServices();

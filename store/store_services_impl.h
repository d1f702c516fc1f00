#pragma once
// The store's answers to the core, the battle and the level screens: the advert manager, the
// billing start, the follow reward and the piggy bank. The game installs it once at start-up.
void InstallStoreServices();

#pragma once
// Store pages asked for on the way back from a battle: the win and lose panels' diamond and
// gold buttons set one before leaving for the menu; the fight handlers and the loading scene
// clear them. The menu opens the asked page at its next start and clears them.
class Back2Shop {
public:
    static inline bool gotoDiamondShop = false;
    static inline bool gotoCoinShop = false;
};

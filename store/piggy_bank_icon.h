#pragma once
// The piggy-bank icon beside the asset bars: shown only once the player owns a piggy bank
// (the profile's piggyBankGem is 0 or more; -1 means none yet).
#include "platform/engine/component.h"

class PiggyBankIcon : public qv::Component {
public:
    // Hides the icon, then shows it again when the player owns a piggy bank.
    void Show();
};

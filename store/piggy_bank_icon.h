#pragma once
// The piggy-bank icon (the main menu's and the win panel's): shown only once the player owns
// a piggy bank (the profile's piggyBankGem is 0 or more; -1 means none yet); a tap opens the
// piggy panel. The pay-out is the store's grant and needs no icon; the icons only redraw.
#include <vector>

#include "platform/engine/component.h"

class PiggyBankIcon : public qv::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides the icon, then shows it again when the player owns a piggy bank.
    void Show();
    // After the piggy product was granted: the panel closes, every icon redraws (the bank
    // is gone) and the counters show the new diamonds.
    static void WithDraw();

private:
    static inline std::vector<PiggyBankIcon*> live_;
};

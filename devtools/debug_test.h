#pragma once
// The menu's developer panel, reachable only when the host answers the debug query with
// "true": each field's amount is added to a currency, the stones or an achievement counter,
// or unlocks the levels up to a number. Every change reads and saves the live records.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

class DebugTest : public qv::Component {
public:
    qv::Ref<qv::GameObject> b_debug;
    qv::Ref<qv::GameObject> Scroll;
    qv::Ref<qv::Button> debugButton;
    qv::Ref<qv::Button> coin, diamond, unlockN, stone, combo, kill, upgrade;
    // The fields: each a text holding a whole number.
    qv::Ref<qv::Text> coinInput, diamondInput, unlockNInput, stoneInput, comboInput, killInput, upgradeInput;

    void Start() override;
    // The host's debug answer can come after the menu started: the entry button follows it.
    void Update() override;
    void Close();

    // A whole number of 0 or more; nothing for any other text (a negative amount, letters).
    static bool ReadAmount(const std::string& text, long long& out);
    // The changes themselves; false, nothing changed, when refused.
    static bool AddGold(long long n);
    static bool AddDiamonds(long long n);
    static bool AddStones(long long n);
    static bool AddCombo(long long n);
    static bool AddKills(long long n);
    static bool AddUpgrades(long long n);
    // Levels 0..n won with three stars, level n + 1 open; n must leave a level after it.
    static bool UnlockUpTo(long long n);

private:
    void Follow(bool debug);
    void Bind();
    bool shown_ = false;
    bool bound_ = false;
};

#pragma once
// Charges bought during a battle: a pack of super shots or spells for diamonds, or one charge
// for a rewarded advert. The diamonds and the charges change and are saved in one step, and
// the hero's texts and buttons are redrawn with the new counts.
class GameContext;

class CombatPurchase {
public:
    enum class Kind { GZ, Spell };

    int gzPrice = 30;
    int gzAmount = 3;
    int spellPrice = 30;
    int spellAmount = 3;
    GameContext* ctx = nullptr;  // the live context when null

    bool IsGZPurchaseAvailable() const;
    bool IsSpellPurchaseAvailable() const;
    bool IsPurchaseAvailable(Kind k) const { return k == Kind::GZ ? IsGZPurchaseAvailable() : IsSpellPurchaseAvailable(); }
    int Price(Kind k) const { return k == Kind::GZ ? gzPrice : spellPrice; }
    int Amount(Kind k) const { return k == Kind::GZ ? gzAmount : spellAmount; }

    // A pack for diamonds; false (nothing taken) when the diamonds are short.
    bool OnPurchaseGZComplete() { return Sell(Kind::GZ); }
    bool OnPurchaseSpellComplete() { return Sell(Kind::Spell); }
    bool Sell(Kind k);
    // One charge for an advert: no diamonds, no energy bar filled.
    void OnFreeAdsGZComplete() { GrantFree(Kind::GZ); }
    void OnFreeAdsSpellComplete() { GrantFree(Kind::Spell); }
    void GrantFree(Kind k);

private:
    GameContext* Context() const;
    static void Redraw(Kind k, bool fillBar);
};

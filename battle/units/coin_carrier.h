#pragma once
// The purse on a monster: one gold flies to the side bar per shot that strikes it, the rest
// at its death. The purse is 50, or 5 on a level already passed or entered before.
#include "platform/engine/component.h"
#include "platform/engine/method_table.h"

class CoinCarrier : public qv::Component {
public:
    static constexpr int kFullPurse = 50;
    static constexpr int kReplayPurse = 5;

    void Start() override;
    void OnCollisionEnter2D(const qv::Collision2D& collision) override;
    // The object has a monster without a shield buff.
    bool CheckTriggerCondition() const;
    void OnMobBeatToDie();
    int GoldAmount() const { return goldAmount; }
    // A split monster's copy takes half of what its mother still carries.
    void SplitFrom(CoinCarrier& mother);

    template <class M> static void Methods(M& m) { m.add("OnMobBeatToDie", &CoinCarrier::OnMobBeatToDie); }
    QV_METHODS(CoinCarrier)

private:
    bool HasBar();
    int goldAmount = kFullPurse;
    bool purseSet_ = false;  // a copy's purse is its share, not a new one
    bool reported_ = false;
};

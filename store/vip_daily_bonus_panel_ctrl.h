#pragma once
// The VIP daily bonus on the subscription window: 1000 gold and 100 diamonds once per
// calendar day for a subscriber. The day is stored as a date (yyyymmdd), so the same date a
// year later is a new day; the claim checks the condition itself, whatever the look shows.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

class VIPDailyBonusPanelCtrl : public qv::Component {
public:
    static constexpr int kGold = 1000, kDiamond = 100;
    static inline const std::string kLastDayKey = "lastVIPBonusHandOutDate";

    qv::Ref<qv::Text> gold;
    qv::Ref<qv::Text> diamond;
    qv::Ref<qv::Button> GetVipBtn;
    qv::Ref<qv::GameObject> GetVipEnable;
    qv::Ref<qv::GameObject> GetVipDisable;

    // The stored day of the last hand-out, and today, as yyyymmdd.
    static int lastVIPBonusHandOutDate();
    static int Today();
    static bool IsTodayBonusNotHandOut();
    static bool CheckBonusCondition();

    // Attaches the claim (once) and shows the look for now.
    void InitPanel();
    // Pays the bonus and stores the day in the same step; false, nothing paid, when it is
    // not due.
    bool HandOutBonus();

private:
    bool wired_ = false;
};

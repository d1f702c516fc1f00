#pragma once
// The VIP window of the main menu: the three plans with their prices (bought through the
// billing), the subscriber view with the daily bonus. Closed by its button or the back key
// alike; its back-key entry goes either way.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv
class VIPDailyBonusPanelCtrl;

class SubScriptionWindowCtr : public qv::Component {
public:
    static inline qv::Ref<SubScriptionWindowCtr> instance;

    qv::Ref<qv::GameObject> SubGo;     // the plans
    qv::Ref<qv::GameObject> VipGetGO;  // the subscriber view
    std::array<qv::Ref<qv::Text>, 3> prices;
    qv::Ref<VIPDailyBonusPanelCtrl> bonus;

    void OpenWindow();
    void CloseWindow();
    // The subscriber view for a subscriber, the plans otherwise.
    void ShowBtn();
    // Buys plan idx (0 week, 1 month, 2 year).
    void OnClickSub(int idx);
    // After a plan was granted or a subscription ended: the views and the bonus redraw.
    static void Refresh();
};

#pragma once
// Builds the stamina window's contents into the menu's window object: the stamina bar with its
// markers, the purchases-left label, the buy and greyed buttons, the stamina advert button and
// the not-enough-diamonds panel.
class BuyHpPanelCtr;
namespace qv {
class GameObject;
class Transform;
}  // namespace qv

namespace qv::scenes {
BuyHpPanelCtr* BuildStaminaWindow(GameObject* window, Transform* topStamina);
}

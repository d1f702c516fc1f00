/*
 * Switches the target's active state from the enable hooks; an unset target is skipped.
 */
#include "menu/widgets/on_enable_ctr.h"

#include "platform/engine/game_object.h"

void OnEnableCtr::_OnEnable() {
    if (m_gameObject) m_gameObject->SetActive(true);
}

void OnEnableCtr::_OnDisable() {
    if (m_gameObject) m_gameObject->SetActive(false);
}

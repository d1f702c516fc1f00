/*
 * Switches the window's object on and sets its scale to full size.
 */
#include "store/get_piggy_panel.h"

#include "platform/engine/game_object.h"

void GetPiggyPanel::Show() {
    gameObject()->SetActive(true);
    transform()->localScale = qv::Vector3{1, 1, 1};
}

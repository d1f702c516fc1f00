/*
 * Pointer clicks and calls from code pass one gate before listeners run.
 */
#include "platform/ui/button.h"

namespace qv {

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace qv

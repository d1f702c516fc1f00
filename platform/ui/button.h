#pragma once
// A button: a click (press and release over it, without dragging away into a scroll) calls
// every onClick listener while it is interactable.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace qv {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (does nothing while not interactable).
    void Press();
};

}  // namespace qv

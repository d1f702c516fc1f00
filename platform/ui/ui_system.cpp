/*
 * Hooks canvas placement and layout into the frame twice: before touches are handled, so they meet
 * current rectangles, and before rendering, so changes made since then are drawn in the same
 * frame.
 */
#include "platform/ui/ui_system.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_element.h"

namespace qv {

void UiSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(FramePhase::Input, [] {
        UpdateCanvasesAndLayout();
        EventSystem::Process();
    }, kInputHookOrder);
    Engine::AddHook(FramePhase::Render, [] { UpdateCanvasesAndLayout(); }, kRenderHookOrder);
}

void UiSystem::UpdateCanvasesAndLayout() {
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled()) c->UpdateRootTransform();
    LayoutRebuilder::RunPass();
}

}  // namespace qv

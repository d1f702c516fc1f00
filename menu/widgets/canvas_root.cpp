/*
 * Keeps a snapshot of which rectangles under the canvas root are shown, in two parallel lists
 * where entry i of one belongs to entry i of the other.
 */
#include "menu/widgets/canvas_root.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

using namespace qv;

void CanvasRoot::Awake() { Instance = this; }

void CanvasRoot::StoreTotalUIState() {
    allChilds.clear();
    allChildsStates.clear();
    for (RectTransform* rt : GetComponentsInChildren<RectTransform>(true)) {
        allChilds.emplace_back(rt);
        allChildsStates.push_back(rt->gameObject()->activeSelf());
    }
}

CanvasRoot* CanvasRoot::RestoreTotalUIState() {
    // An element destroyed since the record yields null here and is skipped.
    for (size_t i = 0; i < allChilds.size() && i < allChildsStates.size(); ++i)
        if (RectTransform* rt = allChilds[i].get()) rt->gameObject()->SetActive(allChildsStates[i]);
    return this;
}

void CanvasRoot::ClearStates() {
    allChilds.clear();
    allChildsStates.clear();
}

bool CanvasRoot::FromEnterGame() const { return !allChilds.empty(); }

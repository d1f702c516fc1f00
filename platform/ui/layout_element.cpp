// The layout pass: size fitters from the deepest up, then layout groups from the top down.
#include "platform/ui/layout_element.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_internal.h"
#include "platform/ui/rect_transform.h"

namespace qv {

using namespace layout;

namespace {
std::vector<LayoutController*>& Reg() {
    static std::vector<LayoutController*> r;
    return r;
}
// Counts the object itself, so a root has depth 1.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void LayoutController::OnEnable() {
    auto& r = Reg();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // Forgets the last result, so a controller enabled again recomputes.
    signature_ = 0;
}
void LayoutController::OnDisable() { std::erase(Reg(), this); }

// ---- sizes ----

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (auto* le = ElementOf(rt)) {
        float v = Pick(le->minWidth, le->minHeight, axis);
        // A set value wins outright, even 0 or one smaller than the groups ask for.
        if (v >= 0) return v;
    }
    float v = 0;
    for (auto& c : rt->gameObject()->components())
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()); g && g->enabled()) v = std::max(v, g->MinSize(axis));
    return v;
}
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float mn = GetMinSize(rt, axis);
    if (auto* le = ElementOf(rt)) {
        float v = Pick(le->preferredWidth, le->preferredHeight, axis);
        // Preferred never falls below minimum: a minimum of 100 with a preferred 60 gives 100.
        if (v >= 0) return std::max(mn, v);
    }
    // With nothing set, the largest request among enabled groups and graphics counts, so a picture
    // can size its object by its sprite.
    float v = 0;
    for (auto& c : rt->gameObject()->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get())) v = std::max(v, g->PreferredSize(axis));
        else if (auto* gr = dynamic_cast<const Graphic*>(c.get())) v = std::max(v, Comp(gr->preferredSize(), axis));
    }
    return std::max(mn, v);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (auto* le = ElementOf(rt)) {
        float v = Pick(le->flexibleWidth, le->flexibleHeight, axis);
        if (v >= 0) return v;
    }
    float v = 0;
    for (auto& c : rt->gameObject()->components())
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()); g && g->enabled()) v = std::max(v, g->FlexibleSize(axis));
    return v;
}

// ---- pass ----

void LayoutRebuilder::RunPass() {
    // Deepest first for the fitters, then shallowest first; equal depths keep the order the
    // controllers came in. Sorted in place on (depth, arrival): no buffer a frame.
    struct Entry {
        int depth, index;
        LayoutController* c;
    };
    // Kept between passes to reuse its memory. RunLayout must therefore not start another pass,
    // which would refill the list while it is being walked.
    static std::vector<Entry> list;
    list.clear();
    for (LayoutController* c : Reg())
        if (c->isActiveAndEnabled() && !c->destroyRequested()) list.push_back({Depth(c->transform()), int(list.size()), c});
    if (list.empty()) return;
    // std::sort does not keep equal items in order, so the arrival index breaks ties. Depths 3, 5,
    // 3 run as 5, then the first 3, then the second.
    std::sort(list.begin(), list.end(),
              [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth > b.depth : a.index < b.index; });
    // A fitter may depend on the sizes of objects inside it, so inner fitters finish first.
    for (auto& e : list)
        if (e.c->isFitter()) e.c->RunLayout();
    // Groups need the opposite order: an outer group places and sizes its children before a group
    // on one of them divides that space.
    std::sort(list.begin(), list.end(),
              [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
    for (auto& e : list)
        if (!e.c->isFitter()) e.c->RunLayout();
}
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) {
    // The argument is not used: every registered controller is marked and the whole pass runs, so
    // the cost grows with the entire interface and not with one subtree.
    for (LayoutController* c : Reg()) c->SetDirty();
    RunPass();
}

}  // namespace qv

#pragma once
// The root of the menu canvas. It can record which of its interface elements are shown and
// put them back later: the before-fight panel records the menu when Fight finds too little
// stamina, and a purchase made on the detour to the store restores it.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class RectTransform;
}

class CanvasRoot : public qv::Component {
public:
    std::vector<qv::Ref<qv::RectTransform>> allChilds;
    std::vector<bool> allChildsStates;
    static inline qv::Ref<CanvasRoot> Instance;

    // Records every rectangle under the root, its own and inactive ones included.
    void StoreTotalUIState();
    // Puts each recorded element back to its recorded shown state; nothing without a record.
    CanvasRoot* RestoreTotalUIState();
    void ClearStates();
    // True while a record exists.
    bool FromEnterGame() const;

    void Awake() override;
};

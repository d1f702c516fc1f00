#pragma once
// Switches the top bar between its full form and a stamina-only form.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class TopPanelInstance : public qv::Component {
public:
    static inline qv::Ref<TopPanelInstance> Instance;
    qv::Ref<qv::GameObject> hp, diamond, coin, setting;

    // Stamina only.
    void ComeInReady();
    // All four children shown, the bar's own object hidden.
    void BackFromReady();

    void Awake() override;
};

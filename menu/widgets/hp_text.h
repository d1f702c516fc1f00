#pragma once
// The stamina counter of the top bar: the number, or the unlimited sign while unlimited
// stamina runs.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class HpText : public qv::Component {
public:
    qv::Ref<qv::GameObject> text;          // the stamina number
    qv::Ref<qv::GameObject> textInifinite;  // the unlimited sign

    void Update() override;
};

#pragma once
// The battle's developer panel (shown only in debug mode): raises or lowers the volley speed
// by 50; the speed never drops to 0 or below.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Text;
}

class DebugPanel : public qv::Component {
public:
    static constexpr float kStep = 50;
    static inline const std::string kCaption = "球速度:\n";

    qv::Ref<qv::Text> ballSpeedText;

    void Start() override;
    void IncreaseBallSpeed();
    void ReduceBallSpeed();
    void UpdateSpeedText();
};

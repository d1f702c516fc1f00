#pragma once
// The piggy-bank window: the gems saved so far out of the cap, and the buy button, which is
// enabled from 60 gems. The purchase itself comes with the store's catalogue.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class Image;
class Text;
}  // namespace qv

class PiggyPanel : public qv::Component {
public:
    static inline float maxValue = 100;
    static constexpr int kBuyFrom = 60;

    qv::Ref<qv::Text> gemText;
    qv::Ref<qv::Image> fill;
    qv::Ref<qv::Text> percentText;
    qv::Ref<qv::Button> buyButton;

    // Opens the window with the current savings; its close goes on the back-key stack.
    void Show();
    void Close();
};

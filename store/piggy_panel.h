#pragma once
// The piggy-bank window: the gems saved so far out of the cap, a description of what a
// purchase does now, and the buy button, which is enabled from 60 gems and asks the billing
// for the piggy product. The pay-out itself is the store's grant of that product.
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
    static inline qv::Ref<PiggyPanel> Instance;

    qv::Ref<qv::Text> gemText;
    qv::Ref<qv::Image> fill;
    qv::Ref<qv::Text> percentText;
    qv::Ref<qv::Text> descText;
    qv::Ref<qv::Button> buyButton;
    qv::Ref<qv::Text> priceText;  // the store's price, read again at each opening (it may come late)

    void Awake() override;
    void OnDestroy() override;

    // Opens the window with the current savings; its close goes on the back-key stack.
    void Show();
    // The close button and the back key both end here; the window's back-key entry goes too.
    void Close();
    // The buy button: asks the billing for the piggy product.
    void PaymentOnConfrim();
    // The share of the cap as the progress text shows it ("60%").
    static std::string PercentText(int gems);
    // The description item for a bank holding gems.
    static const char* DescItem(int gems);
};

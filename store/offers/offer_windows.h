#pragma once
// The windows of the rotating offer. The newbie and extra-value windows show their pack with
// its price and the crossed-out full price, in the Chinese layout for the two Chinese
// languages and the other layout otherwise; their buy buttons open the store's pack tab and
// buy through that pack's tile, so the purchase takes the store's one road. Each pushes its
// own back-key action when it opens and takes it off when it closes, by button or by key.
// LightningWindow fills the thunder window's prices.
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "store/package.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

class OfferPackWindow : public qv::Component {
public:
    qv::Ref<qv::GameObject> cnPanel, enPanel;
    qv::Ref<qv::Button> closeButton, buyButtonCN, buyButtonEN;
    std::array<qv::Ref<qv::Text>, 2> t_prices, t_pricesOri;  // one of each per layout

    // False hides the window (and takes its back-key action off); true does nothing, the
    // window is opened only by the rotation.
    void ShowPanel(bool show);
    // Shows the window: its set-up at the first opening, the prices every time, its back key.
    void Open();
    bool IsOpen() const;
    void BuyProduct();

    virtual GoodsId Goods() const = 0;
    virtual double Divisor() const = 0;
    // The pack's product id in the catalogue; empty without one.
    std::string ProductId() const;

private:
    void SetUp();
    void FillPrices();
    bool setUp_ = false;
    bool backKey_ = false;
};

class XinShouLiBaoPanelCtrl : public OfferPackWindow {
public:
    static constexpr double kDivisor = 0.25;
    GoodsId Goods() const override { return GoodsId::NovicePack199; }
    double Divisor() const override { return kDivisor; }
};

class ChaojiMofaLiBaoPanelCtr : public OfferPackWindow {
public:
    static constexpr double kDivisor = 0.6;
    GoodsId Goods() const override { return GoodsId::ExtraValuePack2999; }
    double Divisor() const override { return kDivisor; }
};

class LightningWindow : public qv::Component {
public:
    static constexpr double kDivisor = 0.3;
    static inline const std::string kFallbackPrice = "$4.99";
    static inline const std::string kFallbackOriPrice = "$16.99";
    qv::Ref<qv::Text> t_price, t_oriPrice;
    // The host's price when it came, the fixed texts otherwise.
    void FillPrices();
    void Start() override;
};

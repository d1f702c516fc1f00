#pragma once
// The stamina window of the main menu: 10 stamina for 50 diamonds, at most 3 times a day
// ("maxBuyStaminaTimes", set back by the day change), and the stamina advert button. It shows
// the stamina bar, whether stamina recovers or is full, and the unlimited marker.
//
// A purchase is one step: the diamonds, the stamina, today's count and the daily task are
// changed and saved together through PlayerPurchase::purchaseCheck, then the reward pop-up
// shows the stamina and flies it to the top bar. A stop at any frame leaves the purchase
// wholly made or not at all.
#include <string>

#include "core/texts/language_text_formatter.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace qv
class StaticTextLanguageSelector;

class BuyHpPanelCtr : public ITextFormatter, public ITextFormatterDynamic {
public:
    static constexpr int buyStaminaNeedGems = 50;
    static constexpr int addStaminaValue = 10;
    static constexpr int kRefusalSound = 4;
    static constexpr int kArrivalSound = 10;
    static constexpr int kDiamondsShortTip = 0, kStaminaFullTip = 5, kUsedUpTip = 6;
    static constexpr int kStaminaDayTask = 2;
    static constexpr int kAdFlightCopies = 3;
    static constexpr float kAdFlightGap = 0.3f, kAdFlightSeconds = 0.3f, kAdFlightWait = 1.5f;

    static inline qv::Ref<BuyHpPanelCtr> Instance;

    qv::Ref<qv::GameObject> window;  // the window's own object (shown and hidden by the menu)
    qv::Ref<qv::Button> BuyBtn, GrayBuyBtn;
    qv::Ref<qv::Text> t_price, t_price_gray;
    struct StaminaFill {
        qv::Ref<qv::Text> text;
        qv::Ref<qv::Image> image;  // filled horizontally
    } staminaFill;
    qv::Ref<qv::GameObject> RecoverStaminaTip, StaminaFull, infinite, ADGetStamina, AdStamina;
    qv::Ref<qv::Transform> topStaminaPos;
    qv::Ref<qv::GameObject> diamondNotEnough;  // the not-enough-diamonds panel inside the window
    qv::Ref<qv::Button> diamondNotEnoughClose, diamondNotEnoughGoShop;

    int staminaMax = 20;
    int currentLimitTimes = 3;

    // ---- state the window shows ----
    static bool IsInfinite();
    bool IsFullStamina() const;
    // Purchases left today, as "2/3".
    TextParameter GetParameterAtStart() override;
    void SetLanguageSelector(StaticTextLanguageSelector* selector) override;
    void RefreshRemaneTimes();

    // ---- taps ----
    void OnBuy();      // BuyBtn
    void OnGrayBuy();  // GrayBuyBtn: says why buying is not possible
    void CloseDiamondNotEnough();

    // The redraw of the bar, the markers and the buttons (every second while the window is
    // shown, and when the menu opens it).
    void FullRedraw();
    // The flight of three stamina icons after a stamina advert paid; done runs at its end.
    void AdStaminaFly(std::function<void()> done);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    qv::Routine RefreshEverySecond();
    qv::Routine AdFlight(std::function<void()> done);
    void Tip(int index);
    qv::Ref<StaticTextLanguageSelector> limitLabel_;
    bool notEnoughBackKey_ = false;
};

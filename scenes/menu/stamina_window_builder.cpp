/*
 * Fills the menu's stamina window and stores its widgets in the BuyHpPanelCtr it adds to that
 * window. The controller is created first because its fields are set while the parts are built,
 * and the caller gets it back as the result. No click handler is attached here: the buttons are
 * handed to the controller, or share an object with an ADButton. Several widgets share one place
 * for different states, so the ones for the other state start hidden.
 */
#include "scenes/menu/stamina_window_builder.h"

#include <string>

#include "menu/buy_hp_panel_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"
#include "store/ads/ad_button.h"

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Paint;
using flow::SheetLabel;

// Offsets count from the anchor with y pointing up: the bar at 170 lies above the price buttons at
// -150.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kSoft{0.82f, 0.86f, 1, 1};  // hints on the dark window

// Used for the green and the greyed button, which get the same position and size, so only one of
// them may show. The button is the return value, so the price label goes back through the price
// reference.
Button* PriceButton(const std::string& name, Transform* parent, const std::string& sprite, Ref<Text>& price) {
    GameObject* g = Box(name, parent, kCentre, {0, -150}, {320, 84});
    Paint(g, Color::white(), sprite, true);
    Button* b = g->AddComponent<Button>();
    SheetLabel("Text", g->transform(), "key_buyStamina", {0, 0.5f}, {100, 0}, {180, 70}, 26);
    Paint(Box("icon", g->transform(), {1, 0.5f}, {-90, 0}, {40, 40}), Color::white(), "ui_icon_diamond");
    price = Label("price", g->transform(), "50", {1, 0.5f}, {-42, 0}, {56, 50}, 28);
    return b;
}

}  // namespace

// The window must not be null, as it is used at once; topStamina is only stored for the
// controller.
BuyHpPanelCtr* BuildStaminaWindow(GameObject* window, Transform* topStamina) {
    Transform* w = window->transform();
    BuyHpPanelCtr* c = window->AddComponent<BuyHpPanelCtr>();
    c->window = window;
    c->topStaminaPos = topStamina;

    // The bar, its value and the unlimited marker in its place.
    GameObject* bar = Box("StaminaBar", w, kCentre, {0, 170}, {440, 48});
    Paint(bar, Color::white(), "ui_progress_bg");
    GameObject* fill = Fill("Fill", bar->transform(), 4, 4, 4, 4);
    Image* fillImage = Paint(fill, Color{0.35f, 0.85f, 0.45f, 1}, "ui_progress_fill");
    // The fill keeps its full size, the 440 by 48 bar less 4 on each side, so 432 by 40. The value
    // shows in how much of the image is drawn, not in a change of width.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    c->staminaFill.image = fillImage;
    c->staminaFill.text = Label("value", bar->transform(), "0/20", kCentre, {0, 0}, {200, 44}, 28);
    // Shares its centre with the value label, so the two would overlap if both showed. As a child
    // of the bar it also disappears with the bar.
    GameObject* infinite = Box("infinite", bar->transform(), kCentre, {0, 0}, {420, 44});
    SheetLabel("Text", infinite->transform(), "key_storeStaminaActive", kCentre, {0, 0}, {420, 44}, 24);
    infinite->SetActive(false);
    c->infinite = infinite;

    GameObject* recovers = Box("RecoverStaminaTip", w, kCentre, {0, 118}, {480, 40});
    SheetLabel("Text", recovers->transform(), "key_staminaRecovers", kCentre, {0, 0}, {480, 40}, 22, kSoft);
    c->RecoverStaminaTip = recovers;
    // Lies exactly where the recovery tip does. The tip starts visible and this one hidden, in
    // step with the bar's initial 0/20.
    GameObject* full = Box("StaminaFull", w, kCentre, {0, 118}, {480, 40});
    SheetLabel("Text", full->transform(), "key_staminaFull", kCentre, {0, 0}, {480, 40}, 24, kSoft);
    full->SetActive(false);
    c->StaminaFull = full;

    // What one purchase gives; the advert's flight copies this icon.
    GameObject* icon = Box("AdStamina", w, kCentre, {-30, 30}, {110, 110});
    Paint(icon, Color::white(), "ui_icon_stamina");
    c->AdStamina = icon;
    // Read from the controller's own constant so that the label cannot drift from it: a value of 5
    // would read +5.
    Label("amount", w, "+" + std::to_string(BuyHpPanelCtr::addStaminaValue), kCentre, {70, 30}, {100, 60}, 40, kSoft);

    Text* left = Label("BuyTimes", w, "", kCentre, {0, -70}, {480, 70}, 24, kSoft);
    flow::Translate(left, "key_buyTimes", c);

    c->BuyBtn = PriceButton("BuyBtn", w, "ui_button_green", c->t_price);
    c->GrayBuyBtn = PriceButton("GrayBuyBtn", w, "ui_button_disabled", c->t_price_gray);
    c->GrayBuyBtn->gameObject()->SetActive(false);

    // The stamina advert: its visible part is the button's first child.
    GameObject* adArea = Box("ADGetStamina", w, kCentre, {0, -250}, {320, 76});
    Paint(adArea, Color{1, 1, 1, 0}, {}, true);
    adArea->AddComponent<Button>();
    ADButton* ad = adArea->AddComponent<ADButton>();
    ad->adTYPE = ADButton::ADTYPE::getStamina;
    // The icon and caption hang under this child, so switching it off hides the advert's look
    // without switching off the object that carries the ADButton.
    GameObject* look = Fill("Visible", adArea->transform());
    Paint(look, Color{0.95f, 0.68f, 0.18f, 1}, "ui_button");
    Paint(Box("icon", look->transform(), {0, 0.5f}, {40, 0}, {48, 48}), Color::white(), "ui_icon_stamina");
    SheetLabel("Text", look->transform(), "key_watchAd", kCentre, {30, 0}, {220, 60}, 24);
    c->ADGetStamina = adArea;

    // Too few diamonds: the way to the diamond store, closed by its cross or the back key.
    GameObject* poor = Fill("diamondNotEnough", w);
    Paint(poor, Color{0.10f, 0.12f, 0.22f, 0.95f}, "ui_window_panel", true);
    SheetLabel("Title", poor->transform(), "key_diamondNotEnough", {0.5f, 1}, {0, -70}, {520, 70}, 36);
    Paint(Box("icon", poor->transform(), kCentre, {0, 90}, {120, 120}), Color::white(), "ui_icon_diamond");
    SheetLabel("Ask", poor->transform(), "key_diamondNotEnoughAsk", kCentre, {0, -30}, {520, 80}, 26, kInk);
    GameObject* go = Box("GoShopBtn", poor->transform(), kCentre, {0, -160}, {320, 84});
    Paint(go, Color::white(), "ui_button_green", true);
    c->diamondNotEnoughGoShop = go->AddComponent<Button>();
    SheetLabel("Text", go->transform(), "key_goToShop", kCentre, {0, 0}, {300, 70}, 28);
    GameObject* cross = Box("NotEnoughCloseBtn", poor->transform(), {1, 1}, {-40, -40}, {64, 64});
    Paint(cross, Color::white(), "ui_button_red", true);
    c->diamondNotEnoughClose = cross->AddComponent<Button>();
    Paint(Box("icon", cross->transform(), kCentre, {0, 0}, {36, 36}), Color::white(), "ui_icon_close");
    poor->SetActive(false);
    c->diamondNotEnough = poor;
    return c;
}

}  // namespace qv::scenes

/*
 * Builds a purchase window for each skill button it is given, plus a small plus button on the
 * skill button itself. The parts are stored in a Tips component on a separate holder, and no press
 * action is attached here. AddChargePurchases picks the class and texts for each skill, and the
 * Build template lays out the same window for both.
 */
#include "scenes/battle/charge_purchase_builder.h"

#include <string>

#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/skill_buttons/buy_charge_tips.h"
#include "platform/engine/game_object.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {
using namespace flow;

constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kGold{1, 0.82f, 0.25f, 1};
const Color kDiamond{0.45f, 0.75f, 1, 1};

// The label starts blank; the selector component added to it carries the name of the sheet entry.
Text* Said(const std::string& name, Transform* parent, const std::string& item, Vector2 pos, Vector2 size,
           int fontSize, Color color = Color::white()) {
    Text* t = Label(name, parent, "", kCentre, pos, size, fontSize, color);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

// A label of a sheet text with its "~" as the number n.
Text* SaidWith(const std::string& name, Transform* parent, const std::string& item, int n, Vector2 pos, Vector2 size,
               int fontSize) {
    Text* t = Label(name, parent, "", kCentre, pos, size, fontSize);
    std::string s = StaticTextLanguagePackageManager::ContentOr(item);
    // Only the first "~" is replaced, and a text without one is left as it is. With n = 3, "Get ~
    // shots" becomes "Get 3 shots".
    if (size_t at = s.find('~'); at != std::string::npos) s.replace(at, 1, std::to_string(n));
    t->text = s;
    return t;
}

// A price: the diamond and the number.
Text* Price(Transform* parent, Vector2 pos) {
    GameObject* row = Box("Price", parent, kCentre, pos, {160, 50});
    Paint(Box("Diamond", row->transform(), kCentre, {-40, 0}, {36, 36}), kDiamond);
    return Label("Value", row->transform(), "", kCentre, {25, 0}, {80, 50}, 30);
}

template <class Tips>
void Build(Transform* canvas, GameObject* button, const std::string& windowName, const std::string& plusName,
           const std::string& titleItem, const std::string& packItem, Color colour) {
    // The holder is kept apart from the window, so the component's object stays active while the
    // window is closed.
    GameObject* holder = Node(windowName + "Ctrl", canvas);
    auto* tips = holder->AddComponent<Tips>();

    Button* plus = MakeButton(plusName, button->transform(), {0, 1}, {8, -8}, {52, 52}, {0.3f, 0.78f, 0.3f, 1}, "+",
                              38, nullptr);
    plus->gameObject()->SetActive(false);
    tips->AddMagicEnergyBtn = plus;

    GameObject* window = Fill(windowName, canvas);
    window->SetActive(false);
    tips->BuyEnergyTips = window;
    GameObject* bg = Fill("Bg", window->transform());
    Paint(bg, {0, 0, 0, 0.6f}, {}, true);
    tips->ClickotherSpaceClose = bg->AddComponent<Button>();

    GameObject* body = Box("Body", window->transform(), kCentre, {0, 60}, {540, 440});
    // The body takes touches as well, so a press beside its buttons does not reach the full-screen
    // button behind it.
    Paint(body, {0.14f, 0.15f, 0.26f, 0.98f}, {}, true);
    Said("Title", body->transform(), titleItem, {0, 170}, {500, 60}, 40, kGold);
    Paint(Box("Icon", body->transform(), kCentre, {0, 70}, {100, 100}), colour);
    // The number comes from the component's own purchase data, so the component has to exist
    // before this label is made.
    SaidWith("Pack", body->transform(), packItem, tips->purchase.Amount(tips->kind()),
             {0, -15}, {500, 50}, 30);

    Button* buy = MakeButton("buyBtn", body->transform(), kCentre, {-125, -130}, {220, 110}, {0.93f, 0.55f, 0.16f, 1},
                             "", 30, nullptr);
    Said("Text", buy->transform(), "key_buy", {0, 22}, {220, 44}, 30);
    tips->diamond = Price(buy->transform(), {0, -24});
    tips->UseDiamondBuyBtn = buy;

    // Has the same place and size as the buy button, so one can stand in for the other; being made
    // later, it covers the buy button while active. Each has its own price label.
    GameObject* cannot = Box("CannotBuy", body->transform(), kCentre, {-125, -130}, {220, 110});
    Button* grey = MakeButton("grayBtn", cannot->transform(), kCentre, {0, 0}, {220, 110}, {0.45f, 0.45f, 0.5f, 1}, "",
                              30, nullptr);
    Said("Text", grey->transform(), "key_buy", {0, 22}, {220, 44}, 30, {0.8f, 0.8f, 0.8f, 1});
    tips->diamondCannotBuy = Price(grey->transform(), {0, -24});
    tips->grayButton = grey;
    tips->CannotBuy = cannot;

    Button* free = MakeButton("freeBtn", body->transform(), kCentre, {125, -130}, {220, 110}, {0.3f, 0.7f, 0.35f, 1},
                              "", 26, nullptr);
    Said("Text", free->transform(), "key_watchAd", {0, 22}, {220, 44}, 26);
    Said("Free", free->transform(), "key_oneFreeCharge", {0, -24}, {220, 40}, 22, kGold);
    tips->freeBtn = free;
}

}  // namespace

// Does nothing without a canvas. The two buttons are independent: a null one simply gets no
// window.
void AddChargePurchases(Transform* canvas, GameObject* gzButton, GameObject* spellButton) {
    if (!canvas) return;
    if (gzButton)
        Build<BuySkillTips>(canvas, gzButton, "BuyGZTips", "AddGZBtn", "key_superShot", "key_getSuperShots",
                            {0.85f, 0.35f, 0.2f, 1});
    if (spellButton)
        Build<BuySpellTips>(canvas, spellButton, "BuySpellTips", "AddSpellBtn", "key_spell", "key_getSpells",
                            {0.3f, 0.5f, 0.95f, 1});
}

}  // namespace qv::scenes

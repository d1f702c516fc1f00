/*
 * Builds the offers of the main menu from the packs in the store configuration. AddOffers reads
 * three packs, puts an entrance for each into the slot and creates their windows on the canvas,
 * storing the lot in one packageInTurnMgr that it returns. Two windows come from the PackWindow
 * template, which fills a controller with two parallel layouts; the thunder window is put together
 * by hand and its buttons call the manager directly. Entrances and windows start hidden, so
 * nothing shows until they are activated.
 */
#include "scenes/menu/offers_builder.h"

#include <cstdio>
#include <string>

#include "core/context/game_context.h"
#include "menu/startup/pop_window_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"
#include "store/offers/offer_windows.h"
#include "store/offers/package_in_turn_mgr.h"
#include "store/store_config.h"

namespace qv::scenes {
using namespace flow;

namespace {
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kGoldInk{1, 0.84f, 0.22f, 1};
constexpr Color kSoft{0.75f, 0.78f, 0.9f, 1};
constexpr Color kBuyGreen{0.35f, 0.8f, 0.35f, 1};
constexpr Color kCloseRed{0.85f, 0.35f, 0.3f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kWindowPop = 0.3f;

void PopsOut(GameObject* panel) { panel->AddComponent<PopOutWindowAnima>()->PopOutTime = kWindowPop; }

// Rounds to two decimals, so a price held as 1.9900000095 still reads $1.99. snprintf never writes
// past the 32 characters; a longer text would be cut.
std::string Dollars(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", amount);
    return text;
}

// The full price, crossed out.
Text* CrossedPrice(Transform* parent, Vector2 pos) {
    // The text is left empty for the caller to fill. The strike is a child of the label, so it
    // moves and hides with it, but its width is fixed at 120 whatever the price.
    Text* t = Label("oriPrice", parent, "", kCentre, pos, {200, 40}, 26, kSoft);
    Paint(Box("strike", t->transform(), kCentre, {0, 0}, {120, 3}), kSoft);
    return t;
}

// The goods of a pack as icon and amount, two to a row, with its unlimited-stamina days.
void Goods(Transform* parent, const Package& p, bool hero) {
    // The list is drawn from what the store promises for the pack, not from the pack's own fields,
    // so the window follows that calculation.
    const GrantedGoods promised = StoreConfig::Promise(p);
    struct Good {
        int n;
        const char* icon;
    } goods[] = {{promised.gold, "ui_icon_coin"},          {promised.diamond, "ui_icon_diamond"},
                 {promised.stamina, "ui_icon_stamina"},    {promised.magicStone, "ui_icon_stone"},
                 {promised.bookPage, "ui_icon_book"},      {promised.hpStone, "ui_icon_stone_hp"},
                 {promised.dmgStone, "ui_icon_stone_damage"}, {promised.effectStone, "ui_icon_stone_effect"}};
    // Counts the goods drawn, not the entries looked at, so a good with no amount leaves no hole
    // in the grid.
    int k = 0;
    for (const Good& g : goods) {
        if (g.n <= 0) continue;
        // Even places go left and odd ones right, and a new line starts 56 lower after every two.
        // The first three goods land at (-120, 40), (90, 40) and (-120, -16).
        const float x = k % 2 == 0 ? -120.f : 90.f, y = 40.f - 56.f * float(k / 2);
        Paint(Box("icon", parent, kCentre, {x, y}, {48, 48}), Color::white(), g.icon)->preserveAspect = true;
        Label("amount", parent, std::string(kCrossSign) + std::to_string(g.n), kCentre, {x + 80, y}, {110, 44}, 28,
              Color::white(), TextAnchor::MiddleLeft);
        ++k;
    }
    // k + 1 halved rounds up to the number of lines used, which puts the days just below the last
    // one: three goods fill two lines, so y is 40 - 112 = -72. With no goods at all the days take
    // the first line.
    if (promised.unlimitedDays > 0)
        NumberedLabel("days", parent, "key_storeUnlimitedDays", promised.unlimitedDays, kCentre,
                      {0, 40.f - 56.f * float((k + 1) / 2)}, {500, 40}, 26, kSoft);
    // The hero sits above the first line of goods, at heights 170 and 82, so the caller has to
    // keep that space free.
    if (hero) {
        Paint(Box("hero", parent, kCentre, {0, 170}, {150, 150}), Color::white(), "Spine_hero_leidian")->preserveAspect =
            true;
        SheetLabel("heroName", parent, "key_hero_leidian", kCentre, {0, 82}, {400, 40}, 28, kGoldInk);
    }
}

// One layout of a pack window (the Chinese and the other are built alike).
GameObject* PackLayout(const std::string& name, Transform* window, const Package& p, const char* titleItem,
                       const char* picture, const std::string& buyName, Ref<Text>& price, Ref<Text>& ori, Button*& buy) {
    GameObject* panel = Box(name, window, kCentre, {0, 0}, {600, 760});
    Paint(panel, Color::white(), "ui_window_panel", true);
    PopsOut(panel);
    SheetLabel("Title", panel->transform(), titleItem, {0.5f, 1}, {0, -50}, {500, 70}, 42, kGoldInk);
    Paint(Box("picture", panel->transform(), kCentre, {0, 170}, {180, 180}), Color::white(), picture);
    GameObject* goods = Box("goods", panel->transform(), kCentre, {0, -40}, {560, 240});
    Goods(goods->transform(), p, false);
    // Created empty, since this function does not know the discount; PackWindow writes the full
    // price once both layouts exist.
    ori = CrossedPrice(panel->transform(), {0, -230});
    // Made without a click handler. The button goes back through the reference parameter for
    // PackWindow to store in the controller.
    buy = MakeButton(buyName, panel->transform(), kCentre, {0, -300}, {260, 86}, kBuyGreen, {}, 30, nullptr);
    price = Label("price", buy->transform(), Dollars(p.price), kCentre, {0, 0}, {250, 80}, 32);
    return panel;
}

// Ctrl must have the two panels, two-element price arrays, the buy and close buttons and
// Divisor(). Index 0 belongs to the CN layout and index 1 to the EN one. The full price is the
// price divided by Divisor(): a price of 2 with a divisor of 0.4 reads $5.00.
template <class Ctrl>
GameObject* PackWindow(Transform* canvas, const std::string& name, const std::string& prefix, const Package& p,
                       const char* titleItem, const char* picture) {
    GameObject* window = Fill(name, canvas);
    Paint(window, kDim, {}, true);
    Ctrl* ctrl = window->AddComponent<Ctrl>();
    Button* buyCn = nullptr;
    Button* buyEn = nullptr;
    ctrl->cnPanel = PackLayout("cnPanel", window->transform(), p, titleItem, picture, prefix + "BuyCN", ctrl->t_prices[0],
                               ctrl->t_pricesOri[0], buyCn);
    ctrl->enPanel = PackLayout("enPanel", window->transform(), p, titleItem, picture, prefix + "BuyEN", ctrl->t_prices[1],
                               ctrl->t_pricesOri[1], buyEn);
    ctrl->buyButtonCN = buyCn;
    ctrl->buyButtonEN = buyEn;
    // The full price the designer set: the list price over the discount.
    for (auto& t : ctrl->t_pricesOri)
        if (t) t->text = Dollars(double(p.price) / ctrl->Divisor());
    // Belongs to the window and not to a layout, so one button serves both. It comes after them to
    // lie on top, 40 in from the corner of a 600 by 760 panel.
    ctrl->closeButton =
        MakeButton(prefix + "Close", window->transform(), kCentre, {260, 340}, {64, 64}, kCloseRed, kCrossSign, 32, nullptr);
    window->SetActive(false);
    return window;
}

// An entrance in the offer slot: the pack's picture, its name and its countdown.
GameObject* Entrance(Transform* slot, const std::string& name, const char* picture, const char* item,
                     Ref<Text>& countdown) {
    // The entrances share this one position in the slot and would cover each other if several were
    // active.
    GameObject* g = Box(name, slot, kCentre, {0, 10}, {100, 100});
    Paint(g, Color::white(), picture, true);
    g->AddComponent<Button>();
    SheetLabel("name", g->transform(), item, {0.5f, 0}, {0, 0}, {110, 26}, 17, kGoldInk);
    GameObject* band = Box("countdownBand", g->transform(), {0.5f, 0}, {0, -24}, {110, 28});
    Paint(band, Color{0, 0, 0, 0.6f}, "ui_panel");
    countdown = Label("countdown", band->transform(), "", kCentre, {0, 0}, {110, 28}, 19);
    // A countdown wider than the band runs over its edges instead of breaking into a second line.
    countdown->horizontalOverflow = HorizontalWrapMode::Overflow;
    g->SetActive(false);
    return g;
}
}  // namespace

packageInTurnMgr* AddOffers(Transform* canvas, Transform* slot) {
    // Has to come before StoreConfig::Get(), which is asked for the catalogue on the next line.
    GameContext::Instance();  // the catalogue lives on the context
    StoreConfig* store = StoreConfig::Get();
    // Without a store the packs are default-constructed, so the entrances and windows are still
    // built and the manager's references are still filled.
    const Package novice = store ? store->novicePack199 : Package{};
    const Package extra = store ? store->ExtraValuePack : Package{};
    const Package thunder = store ? store->thunderPack : Package{};

    GameObject* root = Node("packageInTurnMgr", canvas);
    auto* mgr = root->AddComponent<packageInTurnMgr>();
    mgr->newBie = Entrance(slot, "newBie", "store_pack_novice", "key_pack_novice", mgr->NewBieWindowCountDownText);
    mgr->Lightning = Entrance(slot, "Lightning", "store_pack_thunder", "key_pack_thunder",
                              mgr->lightningWindowCoutDownText);
    mgr->resources = Entrance(slot, "resources", "store_pack_extra", "key_pack_extraValue", mgr->ValueableCountDownText);

    mgr->NewBiePackageWindow = PackWindow<XinShouLiBaoPanelCtrl>(canvas, "NewBiePackageWindow", "NewBie", novice,
                                                                 "key_pack_novice", "store_pack_novice");
    mgr->ValueablePackageWindow = PackWindow<ChaojiMofaLiBaoPanelCtr>(canvas, "ValueablePackageWindow", "Valueable",
                                                                      extra, "key_pack_extraValue", "store_pack_extra");

    // The thunder pack window: the hero, its gold and diamonds, the two prices.
    GameObject* window = Fill("buylightningWindow", canvas);
    Paint(window, kDim, {}, true);
    auto* look = window->AddComponent<LightningWindow>();
    GameObject* content = Box("content", window->transform(), kCentre, {0, 0}, {600, 760});
    Paint(content, Color::white(), "ui_window_panel", true);
    PopsOut(content);
    mgr->buylightningWindow = window;
    mgr->content = content;
    Transform* c = content->transform();
    SheetLabel("Title", c, "key_pack_thunder", {0.5f, 1}, {0, -50}, {500, 70}, 42, kGoldInk);
    GameObject* goods = Box("goods", c, kCentre, {0, -20}, {560, 240});
    Goods(goods->transform(), thunder, true);
    look->t_oriPrice = CrossedPrice(c, {0, -230});
    // The click handlers keep a Ref instead of the raw pointer and ask it again on each click, so
    // a click does nothing once it yields null.
    Ref<packageInTurnMgr> self(mgr);
    Button* buy = MakeButton("LightningBuy", c, kCentre, {0, -300}, {260, 86}, kBuyGreen, {}, 30, [self] {
        if (packageInTurnMgr* m = self.get()) m->BuyLightningPackage();
    });
    // Both prices of this window start from the LightningWindow constants; the thunder pack read
    // above supplies just the goods.
    look->t_price = Label("price", buy->transform(), LightningWindow::kFallbackPrice, kCentre, {0, 0}, {250, 80}, 32);
    look->t_oriPrice->text = LightningWindow::kFallbackOriPrice;
    MakeButton("LightningClose", c, {1, 1}, {-40, -40}, {64, 64}, kCloseRed, kCrossSign, 32, [self] {
        if (packageInTurnMgr* m = self.get()) m->CloseLightning();
    });
    window->SetActive(false);
    return mgr;
}

}  // namespace qv::scenes

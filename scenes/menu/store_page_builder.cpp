/*
 * Builds the menu's store page: a header, three tabs with their pages, and the pop-ups around a
 * purchase. Gold and diamond tiles are built at once, while packs are only listed as goods with a
 * template path. RegisterStoreTemplates ties the same paths to BuildPackTile, so it has to run
 * before a pack template is loaded. The builders create widgets and store them in controller
 * components along with the goods ids. StoreCategory joins the parts: it holds the tab buttons,
 * the pages and the success panel, and the menu's hub buttons call into it.
 */
#include "scenes/menu/store_page_builder.h"

#include <string>

#include "core/texts/static_text_language_selector.h"
#include "menu/game_ui_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"
#include "store/purchase_popups.h"
#include "store/store_screen.h"

namespace qv::scenes {
namespace {
using namespace flow;

constexpr Color kGoldInk{1, 0.84f, 0.22f, 1};
constexpr Color kSoft{0.75f, 0.78f, 0.9f, 1};
constexpr Color kBuyGreen{0.35f, 0.8f, 0.35f, 1};
// Two tiles and the 20 gap take 660 across; two rows and the 16 gap take 716 down.
constexpr Vector2 kTileSize{320, 350};
// Lower than a store tile because six packs need three rows: 3 * 236 + 2 * 14 = 736. It sizes both
// the tile and the cell it is laid in, so the two stay equal.
constexpr Vector2 kPackSize{320, 236};

// For fixed, translated texts: item is a language key, not the words to show. The label starts
// empty and the key goes to a selector on the same object. Numbers and prices use Label without a
// selector.
Text* Say(const std::string& name, Transform* parent, const std::string& item, Vector2 anchor, Vector2 pos, Vector2 size,
          int fontSize, Color color = Color::white()) {
    Text* t = Label(name, parent, "", anchor, pos, size, fontSize, color);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

GameObject* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
    GameObject* g = Box(name, parent, anchor, pos, size);
    Paint(g, Color::white(), sprite);
    return g;
}

// One of the packs the pack tab can show.
struct PackLook {
    GoodsId goods;
    // Last part of the resource path: storePackage_pre_GrowPackage is registered as
    // Store/storePackage_pre_GrowPackage.
    const char* templateName;
    const char* picture;
    const char* buttonName;
};
// One table feeds both the template registration and the pack list, so an entry added here reaches
// both. The list receives the packs in this order.
constexpr PackLook kPacks[] = {
    {GoodsId::NovicePack199, "storePackage_pre_NewBiePackge", "store_pack_novice", "BuyNewBiePack"},
    {GoodsId::ExtraValuePack2999, "storePackage_pre_ExtraValuePackage", "store_pack_extra", "BuyExtraValuePack"},
    {GoodsId::skillPack199, "storePackage_pre_SkillPackage", "store_pack_skill", "BuySkillPack"},
    {GoodsId::Stamina699, "storePackage_pre_StaminaPackage", "store_pack_stamina", "BuyStaminaPack"},
    {GoodsId::GrowPack999, "storePackage_pre_GrowPackage", "store_pack_grow", "BuyGrowPack"},
    {GoodsId::LuxuryPack1699, "storePackage_pre_LuxuryPackage", "store_pack_luxury", "BuyLuxuryPack"},
};
// The only place that forms the path, because the registered path and the listed one must match
// exactly.
std::string TemplatePath(const PackLook& p) { return std::string("Store/") + p.templateName; }

// A reward row of a pack tile: its icon and its number.
Ref<Text> RewardRow(Transform* grid, const std::string& name, const std::string& icon) {
    GameObject* row = Node(name, grid);
    Rt(row)->SetSizeDelta({92, 30});
    Picture("icon", row->transform(), icon, {0, 0.5f}, {15, 0}, {28, 28});
    Text* amount = Label("amount", row->transform(), "0", {0, 0.5f}, {63, 0}, {66, 30}, 21, Color::white(),
                         TextAnchor::MiddleLeft);
    // A number wider than its 66 units runs on to the right instead of wrapping onto a second
    // line, for which the 30 high row has no room.
    amount->horizontalOverflow = HorizontalWrapMode::Overflow;
    return amount;
}

// Builds one pack template under the given root. The controller sits on the root and the visible
// tile is its child. Amounts start at 0 while name, days and price start empty; the controller
// reaches them through childTextRef.
void BuildPackTile(GameObject& root, const PackLook& look) {
    GameObject* tile = Box("tile", root.transform(), {0.5f, 0.5f}, {0, 0}, kPackSize);
    Paint(tile, Color::white(), "ui_window_panel", true);
    auto* ctr = root.AddComponent<StoreBagsItemCtr>();
    ctr->goodsID = look.goods;
    Transform* t = tile->transform();
    ctr->childTextRef.name = Label("name", t, "", {0.5f, 1}, {0, -24}, {300, 36}, 26, kGoldInk);
    Picture("picture", t, look.picture, {0, 1}, {66, -104}, {108, 108});
    // Eight rewards in two columns make four rows: 2 * 96 + 4 = 196 across and 4 * 30 + 3 * 1 =
    // 123 of the 124 down. A ninth kind would need a fifth row and no longer fit.
    GameObject* grid = Box("rewards", t, {1, 1}, {-100, -104}, {196, 124});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {96, 30};
    layout->spacing = {4, 1};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    layout->childAlignment = TextAnchor::UpperLeft;
    auto& txt = ctr->childTextRef;
    txt.coin = RewardRow(grid->transform(), "coin", "ui_icon_coin");
    txt.diamond = RewardRow(grid->transform(), "diamond", "ui_icon_diamond");
    txt.stamina = RewardRow(grid->transform(), "stamina", "ui_icon_stamina");
    txt.magicStone = RewardRow(grid->transform(), "magicStone", "ui_icon_stone");
    txt.bookPage = RewardRow(grid->transform(), "bookPage", "ui_icon_book");
    txt.hpStone = RewardRow(grid->transform(), "hpStone", "ui_icon_stone_hp");
    txt.dmgStone = RewardRow(grid->transform(), "dmgStone", "ui_icon_stone_damage");
    txt.effectStone = RewardRow(grid->transform(), "effectStone", "ui_icon_stone_effect");
    GameObject* days = Box("daysRow", t, {0.5f, 0}, {0, 80}, {300, 28});
    txt.days = Label("days", days->transform(), "", {0.5f, 0.5f}, {0, 0}, {300, 28}, 22, kSoft);
    // The button gets an empty caption and no handler. The price label on top serves as its text,
    // and the button itself is handed to the controller.
    Button* buy = MakeButton(look.buttonName, t, {0.5f, 0}, {0, 36}, {200, 54}, kBuyGreen, "", 26, nullptr);
    txt.price = Label("price", buy->transform(), "", {0.5f, 0.5f}, {0, 0}, {190, 50}, 26);
    ctr->buyButton = buy;
    ctr->buyObject = buy->gameObject();
    GameObject* sale = Picture("Discount", t, "store_sale", {0, 1}, {26, -26}, {64, 64});
    Say("text", sale->transform(), "key_storeSale", {0.5f, 0.5f}, {0, 0}, {64, 30}, 16);
    ctr->Discount = sale;
    // Only this pack gets the marker for a running offer. It sits at the buy button's offset, so
    // the two must not show together, and it starts hidden. For the other packs refreshNextTime is
    // not set here.
    if (look.goods == GoodsId::Stamina699) {
        GameObject* running = Box("refreshNextTime", t, {0.5f, 0}, {0, 36}, {300, 54});
        Say("text", running->transform(), "key_storeStaminaActive", {0.5f, 0.5f}, {0, 0}, {300, 50}, 24, kBuyGreen);
        running->SetActive(false);
        ctr->refreshNextTime = running;
    }
}

// A gold or diamond tile, bound to its good.
void BuildTile(Transform* page, bool diamonds, int k, StoreGoodsTagCtr::TagType tag) {
    // k counts from 0 but object and sprite names count from 1: k = 2 gives GoldTile3,
    // store_gold_3 and BuyGold3.
    const std::string n = std::to_string(k + 1);
    GameObject* tile = Node((diamonds ? "DiamondTile" : "GoldTile") + n, page);
    Rt(tile)->SetSizeDelta(kTileSize);
    Paint(tile, Color::white(), "ui_window_panel", true);
    auto* ctr = tile->AddComponent<StoreItemCtr>();
    ctr->thisItemType = diamonds ? StoreItemCtr::ItemType::diamond : StoreItemCtr::ItemType::coin;
    // Steps k values on from the first good of the kind, so the four gold goods must follow one
    // another in GoodsId in tile order, and the four diamond goods likewise. k = 0 is GoldPack199
    // itself, k = 3 the value three above it.
    ctr->m_goodsId = GoodsId(int(diamonds ? GoodsId::diamondPack199 : GoodsId::GoldPack199) + k);
    Transform* t = tile->transform();
    ctr->firstImage = Picture("firstImage", t, (diamonds ? "store_diamond_" : "store_gold_") + n, {0.5f, 1}, {0, -100},
                              {150, 150});
    Picture("currency", t, diamonds ? "ui_icon_diamond" : "ui_icon_coin", {0.5f, 1}, {-86, -200}, {40, 40});
    ctr->text1 = Label("amount", t, "0", {0.5f, 1}, {26, -200}, {160, 48}, 36, Color::white(), TextAnchor::MiddleLeft);
    ctr->m_extraReward = Label("bonus", t, "", {0.5f, 1}, {0, -244}, {290, 34}, 24, kGoldInk);
    ctr->objHot = Picture("hot", t, "store_hot", {0, 1}, {34, -34}, {56, 56});
    // An untagged tile gets no badge object at all. A tagged one gets both ribbons in the same
    // place, and its controller holds the two together with the tag.
    if (tag != StoreGoodsTagCtr::TagType::None) {
        GameObject* badge = Box("badge", t, {1, 1}, {-80, -22}, {150, 40});
        auto* tagCtr = badge->AddComponent<StoreGoodsTagCtr>();
        tagCtr->m_tag = tag;
        GameObject* popular = Picture("mostPopular", badge->transform(), "store_ribbon", {0.5f, 0.5f}, {0, 0}, {150, 40});
        Say("text", popular->transform(), "key_mostPopular", {0.5f, 0.5f}, {4, 0}, {130, 34}, 18);
        GameObject* best = Picture("bestPrice", badge->transform(), "store_ribbon", {0.5f, 0.5f}, {0, 0}, {150, 40});
        Say("text", best->transform(), "key_bestPrice", {0.5f, 0.5f}, {4, 0}, {130, 34}, 18);
        tagCtr->mostPopular = popular;
        tagCtr->bestPrice = best;
        tagCtr->TagSetFalse(true);
    }
    Button* buy = MakeButton((diamonds ? "BuyDiamond" : "BuyGold") + n, t, {0.5f, 0}, {0, 50}, {220, 68}, kBuyGreen, "",
                             28, nullptr);
    ctr->text_price = Label("price", buy->transform(), "", {0.5f, 0.5f}, {0, 0}, {210, 60}, 28);
    ctr->buy = buy;
}

// An empty page for tiles in two columns. The 250 inset keeps it below the tabs, which are 64 high
// and centred 210 down, so they end at 242. The grid places the children, so a tile needs no
// position of its own.
GameObject* GridPage(const std::string& name, Transform* parent, Vector2 cell) {
    GameObject* page = Fill(name, parent, 20, 20, 250, 10);
    auto* layout = page->AddComponent<GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = {20, 16};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    layout->childAlignment = TextAnchor::UpperCenter;
    return page;
}

// The overlays hang on the canvas and not on the page, so they can cover the whole screen and do
// not depend on the page being shown. Only the success panel is stored in category.
void BuildPopUps(Transform* canvas, StoreCategory& category) {
    // What a purchase granted: one row per kind, shown over everything until tapped.
    GameObject* success = Fill("PurchaseSuccessPanel", canvas);
    Paint(success, Color{0, 0, 0, 0.7f}, {}, true);
    auto* panel = success->AddComponent<PurchaseSuccessPanel>();
    // The button sits on the screen-filling object itself, not on the window inside it, so the
    // whole screen takes the tap.
    panel->screenBtn = success->AddComponent<Button>();
    // From here on the object goes by this name; a search for PurchaseSuccessPanel would not find
    // it.
    success->name = "PurchaseSuccessClose";
    GameObject* body = Box("Body", success->transform(), {0.5f, 0.5f}, {0, 0}, {560, 620});
    Paint(body, Color::white(), "ui_window_panel");
    Say("Title", body->transform(), "key_purchaseSuccess", {0.5f, 1}, {0, -56}, {520, 70}, 40, kGoldInk);
    // Room for all ten kinds at once: 2 * 230 + 16 = 476 of 480 across, and five rows, 5 * 64 + 4
    // * 10 = 360 of 380 down.
    GameObject* rows = Box("Rows", body->transform(), {0.5f, 0.5f}, {0, 10}, {480, 380});
    auto* layout = rows->AddComponent<GridLayoutGroup>();
    layout->cellSize = {230, 64};
    layout->spacing = {16, 10};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Returns the row, not its label, so the label has to be found through the child name amount,
    // as the hero row does below. Renaming that child would break the lookup.
    auto row = [&](const std::string& name, const std::string& icon) -> GameObject* {
        GameObject* r = Node(name, rows->transform());
        Rt(r)->SetSizeDelta({230, 64});
        Paint(r, Color{0, 0, 0, 0.3f}, "ui_panel");
        Picture("icon", r->transform(), icon, {0, 0.5f}, {36, 0}, {52, 52});
        Label("amount", r->transform(), "", {0, 0.5f}, {140, 0}, {150, 56}, 30, Color::white(), TextAnchor::MiddleLeft);
        return r;
    };
    panel->gold = row("gold", "ui_icon_coin");
    panel->diamond = row("diamond", "ui_icon_diamond");
    panel->stamina = row("stamina", "ui_icon_stamina");
    panel->magicStone = row("magicStone", "ui_icon_stone");
    panel->bookPage = row("bookPage", "ui_icon_book");
    panel->hpStone = row("hpStone", "ui_icon_stone_hp");
    panel->dmgStone = row("dmgStone", "ui_icon_stone_damage");
    panel->effectStone = row("effectStone", "ui_icon_stone_effect");
    GameObject* unlimited = row("unlimited", "ui_icon_stamina");
    panel->unlimited = unlimited;
    GameObject* hero = row("hero", "ui_tab_heroes");
    // The hero row shows a translated text in place of a number, so its label gets a language key.
    // The child is checked for null before it is used.
    if (GameObject* amount = hero->transform()->Find("amount") ? hero->transform()->Find("amount")->gameObject() : nullptr)
        amount->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = "key_hero_leidian";
    panel->hero = hero;
    Say("Hint", body->transform(), "key_tapToContinue", {0.5f, 0}, {0, 50}, {520, 40}, 24, kSoft);
    success->SetActive(false);
    category.successPanel = panel;

    // Not enough diamonds: the way to the diamond page.
    GameObject* poor = Fill("DiamondNotEnough", canvas);
    Paint(poor, Color{0, 0, 0, 0.6f}, {}, true);
    auto* dne = poor->AddComponent<DiamondNotEnough>();
    GameObject* win = Box("Window", poor->transform(), {0.5f, 0.5f}, {0, 0}, {560, 420});
    Paint(win, Color::white(), "ui_window_panel", true);
    Say("Title", win->transform(), "key_diamondNotEnough", {0.5f, 1}, {0, -56}, {500, 64}, 38, kGoldInk);
    Picture("icon", win->transform(), "store_diamond_2", {0.5f, 0.5f}, {0, 30}, {120, 120});
    Say("Ask", win->transform(), "key_diamondNotEnoughAsk", {0.5f, 0.5f}, {0, -60}, {500, 50}, 26);
    // The click handlers outlive this function, so they hold a Ref instead of the raw pointer and
    // do nothing when it yields null.
    Ref<DiamondNotEnough> ref(dne);
    Button* go = MakeButton("GoToStoreBtn", win->transform(), {0.5f, 0}, {110, 60}, {220, 70}, kBuyGreen, "", 26, [ref] {
        if (DiamondNotEnough* d = ref.get()) d->GoToStore();
    });
    Say("Text", go->transform(), "key_goToShop", {0.5f, 0.5f}, {0, 0}, {210, 60}, 26);
    Button* no = MakeButton("DiamondNotEnoughClose", win->transform(), {0.5f, 0}, {-110, 60}, {220, 70},
                            Color{0.85f, 0.35f, 0.3f, 1}, "", 26, [ref] {
                                if (DiamondNotEnough* d = ref.get()) d->Close();
                            });
    Say("Text", no->transform(), "key_close", {0.5f, 0.5f}, {0, 0}, {210, 60}, 26);
    poor->SetActive(false);

    // The waiting mask: it stays on its holder so its time-out runs while it shows.
    GameObject* holder = Node("ActivityIndicator", canvas);
    auto* waiting = holder->AddComponent<ActivityIndicator>();
    GameObject* mask = Fill("OpMask", holder->transform());
    Paint(mask, Color{0, 0, 0, 0.55f}, {}, true);
    Picture("spinner", mask->transform(), "store_spinner", {0.5f, 0.5f}, {0, 40}, {96, 96});
    Say("Text", mask->transform(), "key_purchaseWaiting", {0.5f, 0.5f}, {0, -50}, {600, 50}, 30);
    mask->SetActive(false);
    waiting->OpMask = mask;
}
}  // namespace

// Only stores the builders; a tile comes into being when one of them is called with a root object.
void RegisterStoreTemplates() {
    // Each builder captures its own copy of the entry. The copied name pointers stay valid because
    // they point to string literals.
    for (const PackLook& look : kPacks)
        Resources::Register(TemplatePath(look), [look](GameObject& root) { BuildPackTile(root, look); });
}

// Fills an existing page object: the pop-ups go on the canvas, the rest under the page. Nothing
// checks for earlier contents, so a second call would add all widgets and hub listeners again.
void BuildStorePage(GameUIController& menu, GameObject* page, Transform* canvas) {
    Transform* p = page->transform();
    // The page may already carry a Title. If it does, the shop key is bound to it; if not, this
    // step is skipped.
    if (Transform* title = p->Find("Title"))
        title->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = "key_shop";

    // The header: the offer before any purchase, the thanks after.
    GameObject* header = Box("StoreHeader", p, {0.5f, 1}, {0, -132}, {660, 56});
    Paint(header, Color{0, 0, 0, 0.35f}, "ui_panel");
    auto* head = header->AddComponent<StorePanelCtr>();
    // Both header texts take the same place, so only one may show at a time.
    head->head1 = Say("head1", header->transform(), "key_storeHead1", {0.5f, 0.5f}, {0, 0}, {640, 50}, 24, kGoldInk)
                      ->gameObject();
    head->head2 = Say("head2", header->transform(), "key_storeHead2", {0.5f, 0.5f}, {0, 0}, {640, 50}, 24, kGoldInk)
                      ->gameObject();

    GameObject* controller = Node("StoreCategory", p);
    // Stretched over the page so that the tabs and pages inside it can anchor to the page's own
    // edges.
    Rt(controller)->Stretch();
    auto* category = controller->AddComponent<StoreCategory>();
    const char* tabNames[3] = {"StoreTabGold", "StoreTabDiamond", "StoreTabPacks"};
    const char* tabTexts[3] = {"key_gold", "key_diamonds", "key_storePacks"};
    // The tab centres fall at -220, 0 and 220, which at 208 wide leaves 12 between neighbours. The
    // index ties together a tab's name, caption, button and its on and off looks.
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Box(tabNames[i], controller->transform(), {0.5f, 1}, {-220.f + 220.f * float(i), -210},
                            {208, 64});
        // Alpha 0 keeps the button's own image invisible. The colour comes from the off and on
        // children, made before the caption so that the text lies on top.
        Paint(b, Color{1, 1, 1, 0}, {}, true);
        category->categoryBtns[size_t(i)] = b->AddComponent<Button>();
        GameObject* off = Fill("off", b->transform());
        Paint(off, Color{0.22f, 0.25f, 0.38f, 1}, "ui_panel");
        GameObject* on = Fill("on", b->transform());
        Paint(on, Color{0.95f, 0.68f, 0.18f, 1}, "ui_panel");
        category->tabOff[size_t(i)] = off;
        category->tabOn[size_t(i)] = on;
        Say("Text", b->transform(), tabTexts[i], {0.5f, 0.5f}, {0, 0}, {200, 56}, 26);
    }

    using Tag = StoreGoodsTagCtr::TagType;
    GameObject* gold = GridPage("GoldPage", controller->transform(), kTileSize);
    GameObject* diamonds = GridPage("DiamondPage", controller->transform(), kTileSize);
    for (int k = 0; k < 4; ++k) {
        // On both pages the second tile is marked most popular and the fourth best price; the
        // first and third get no badge.
        Tag tag = k == 1 ? Tag::MostPopular : k == 3 ? Tag::BestPrice : Tag::None;
        BuildTile(gold->transform(), false, k, tag);
        BuildTile(diamonds->transform(), true, k, tag);
    }
    // Has the insets of GridPage but no grid of its own: cell size, gaps and column count go to
    // PackageGenerater as plain values, next to the packs it is to show.
    GameObject* packs = Fill("PackPage", controller->transform(), 20, 20, 250, 10);
    auto* list = packs->AddComponent<PackageGenerater>();
    for (const PackLook& look : kPacks) list->storeBagsItems.push_back({look.goods, TemplatePath(look)});
    list->cellSize = kPackSize;
    list->spacing = {20, 14};
    list->columns = 2;
    // Same order as the tabs above: gold, diamonds, packs. Changing one order without the other
    // would pair a tab with the wrong page.
    category->scrollviews = {Ref<GameObject>(gold), Ref<GameObject>(diamonds), Ref<GameObject>(packs)};

    // The hub's store buttons open their tab.
    Ref<StoreCategory> ref(category);
    // Makes one listener per tab: the outer call fixes the tab number and the inner lambda runs on
    // the click. The Ref is checked there because the listeners belong to the menu and may outlast
    // the store's controller.
    auto open = [ref](int tab) {
        return [ref, tab] {
            if (StoreCategory* c = ref.get()) c->ClickCategoryButton(tab);
        };
    };
    menu.clickTopCoinButton.AddListener(open(StoreCategory::kGold));
    menu.clickTopDiamondButton.AddListener(open(StoreCategory::kDiamonds));
    menu.clickPackageCatagory.AddListener(open(StoreCategory::kPacks));

    BuildPopUps(canvas, *category);
}

}  // namespace qv::scenes

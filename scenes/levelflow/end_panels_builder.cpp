/*
 * Builds the battle's lose and win panels and the piggy-bank windows as trees of game objects.
 * BuildPanel puts one WinLosePaneCallBack on each panel's root, and the helpers create widgets and
 * store them in that component's fields, through which it drives them later. Creation order
 * matters twice: a later sibling draws over an earlier one, and some helpers read fields that an
 * earlier step filled. Pieces that appear only at some step are created inactive. Click handlers
 * capture Ref handles and test them, so a tap does nothing to an object that is already gone.
 */
#include "scenes/levelflow/end_panels_builder.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/texts/static_text_language_selector.h"
#include "levelflow/ad_buttons/win_interface_ad_btn_ctr.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/win_stars/win_stars.h"
#include "platform/anim/skeleton_animation.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/audio/audio_clip.h"
#include "scenes/levelflow/flow_widgets.h"
#include "core/texts/static_text_language_selector.h"
#include "store/get_piggy_panel.h"
#include "store/piggy_bank_icon.h"
#include "store/piggy_panel.h"
#include "store/purchase_list_control.h"
#include "store/store_config.h"

namespace qv::scenes {
namespace {
using namespace flow;
using Panel = WinLosePaneCallBack;

constexpr Color kDark{0.12f, 0.13f, 0.20f, 1};
constexpr Color kGold{1, 0.84f, 0.22f, 1};
constexpr Color kDiamond{0.4f, 0.75f, 1, 1};

// Returns the number's label and hands the counter's root and its plus button back through group
// and plus, so one call fills three fields of the panel.
Text* Counter(const std::string& name, Transform* bar, float x, const std::string& icon, Ref<Transform>& group,
              Ref<Button>& plus) {
    GameObject* g = Box(name, bar, {0, 0.5f}, {x, 0}, {210, 64});
    Paint(g, Color{0, 0, 0, 0.35f}, "ui_panel");
    Paint(Box("icon", g->transform(), {0, 0.5f}, {30, 0}, {50, 50}), Color::white(), icon);
    Text* t = Label(name + "Text", g->transform(), "0", {0.5f, 0.5f}, {6, 0}, {110, 56}, 30);
    // MakeButton skips a null handler, so this button does nothing until a listener is added to
    // the reference handed back in plus.
    plus = MakeButton("add" + name, g->transform(), {1, 0.5f}, {-28, 0}, {46, 46}, Color{0.3f, 0.78f, 0.3f, 1}, "+", 32,
                      nullptr);
    group = g->transform();
    return t;
}

// The counters' centres are 240 apart and each is 210 wide, which leaves a gap of 30. On screen
// the order is stamina, diamonds, gold, but TopAssetBar lists gold second, so the list must not be
// rearranged to match the screen.
void TopBar(Panel& p, Transform* root) {
    GameObject* bar = Box("TopAssetBar", root, {0.5f, 1}, {0, -60}, {720, 120});
    Paint(bar, Color{0.10f, 0.12f, 0.22f, 0.95f}, "ui_panel");
    // These three calls must come before TopAssetBar is filled: the list takes the values of Hp,
    // top_Coin and top_Diamond, which Counter sets through its reference parameter.
    p.staminaTextTop = Counter("Hp", bar->transform(), 120, "ui_icon_stamina", p.Hp, p.addHpBtn);
    p.top_DiamondText = Counter("Diamond", bar->transform(), 360, "ui_icon_diamond", p.top_Diamond, p.addDiamondBtn);
    p.top_CoinText = Counter("Coin", bar->transform(), 600, "ui_icon_coin", p.top_Coin, p.addCoinBtn);
    // Element 1 is the gold the advert coins fly to.
    p.TopAssetBar = {p.Hp, p.top_Coin, p.top_Diamond};
}

// A label whose text comes from the language sheets.
Text* Say(const std::string& name, Transform* parent, const std::string& item, Vector2 pos, Vector2 size, int fontSize,
          Color color = Color::white()) {
    // Unlike Translate, this does not turn on best fit, so the rectangle needs room for the
    // longest translation at the given font size.
    Text* t = Label(name, parent, "", {0.5f, 0.5f}, pos, size, fontSize, color);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

// The win panel's advert buttons: extra gold, and the missing third star. Both wait hidden
// for the buttons' step.
void AdButtons(Panel& p, Transform* body) {
    // Shares a line with the star button below: centres at -130 and 130 with a width of 240 leave
    // 20 between them.
    Button* gold = MakeButton("GoldAdBtn", body, {0.5f, 0}, {-130, 250}, {240, 100}, Color{0.3f, 0.72f, 0.35f, 1}, "",
                              30, nullptr);
    Say("Text", gold->transform(), "key_watchAd", {0, 22}, {230, 44}, 26);
    Paint(Box("Coin", gold->transform(), {0.5f, 0.5f}, {-40, -22}, {30, 30}), Color::white(), "ui_icon_coin");
    auto* goldCtr = gold->gameObject()->AddComponent<WinInterfaceGoldBtn>();
    goldCtr->mBtn = gold;
    goldCtr->awardNum = Label("Amount", gold->transform(), "", {0.5f, 0.5f}, {16, -22}, {110, 36}, 28, kGold);
    gold->gameObject()->SetActive(false);
    p.goldRwdBtn = goldCtr;
    // Has the same place and size as the "Coin" icon above but is a separate object with its own
    // active flag. Showing the gold button therefore does not show this coin, and moving it leaves
    // the button's icon where it was.
    GameObject* coin = Box("ADCoin", gold->transform(), {0.5f, 0.5f}, {-40, -22}, {30, 30});
    Paint(coin, Color::white(), "ui_icon_coin");
    coin->SetActive(false);
    p.ADCoin = coin;

    Button* third = MakeButton("StarAdBtn", body, {0.5f, 0}, {130, 250}, {240, 100}, Color{0.55f, 0.4f, 0.85f, 1}, "",
                               26, nullptr);
    Say("Text", third->transform(), "key_thirdStarAd", {0, 0}, {230, 90}, 24);
    auto* thirdCtr = third->gameObject()->AddComponent<WinInterface3StarBtn>();
    thirdCtr->mBtn = third;
    third->gameObject()->SetActive(false);
    p.starRwdBtn = thirdCtr;
}

// The stars' skeleton: the stars land one by one on its chimes.
void StarSkeleton(Panel& p, Transform* body) {
    // Uses the same anchor, offset and size as objStars in BuildPanel, so the animation lines up
    // with the star images; change them together.
    GameObject* g = Box("WinStarSpine", body, {0.5f, 1}, {0, -190}, {420, 120});
    g->AddComponent<SkeletonGraphic>()->skeletonName = "Ui_WinStars";
    auto* stars = g->AddComponent<GameWinStarSpineCtr>();
    // Copies the stars in child order, so starImages[0] is Star1. objStars must already be set and
    // filled: with a null objStars the list stays empty, and stars added afterwards would not be
    // in it.
    if (Transform* images = p.objStars.get())
        for (Transform* c : images->children()) stars->starImages.emplace_back(c->gameObject());
}

// The buy-stamina window a refused replay (or the stamina plus) opens, over a dark screen.
void BuyStaminaWindow(Panel& p, Transform* root) {
    // Made before the window so that it draws beneath it, and it catches touches so nothing behind
    // can be tapped. It is a sibling, not a parent, so it is shown and hidden separately from the
    // window.
    GameObject* bg = Fill("BgPanel", root);
    Paint(bg, Color{0, 0, 0, 0.6f}, {}, true);
    bg->SetActive(false);
    p.bgPanel = bg;
    GameObject* window = Box("BuyHpPanel", root, {0.5f, 0.5f}, {0, 0}, {580, 460});
    Paint(window, Color::white(), "ui_window_panel", true);
    Say("Title", window->transform(), "key_buyStamina", {0, 160}, {520, 70}, 40, kGold);
    Say("Text", window->transform(), "key_staminaShort", {0, 30}, {520, 150}, 30);
    Ref<Panel> ref(&p);
    Ref<GameObject> w(window);
    // Closing takes three steps: hide the window, have the panel close the dark background, and
    // take the window out of the escape-key controller. Hiding the window alone would leave the
    // dark background up, still catching touches.
    Button* close = MakeButton("CloseBuyHp", window->transform(), {0.5f, 0}, {0, 80}, {220, 84}, Color{0.5f, 0.5f, 0.55f, 1},
                               "", 32, [ref, w] {
                                   if (GameObject* g = w.get()) g->SetActive(false);
                                   if (Panel* panel = ref.get()) panel->CloseBgPanel();
                                   EscapeKeyCtr::Instance()->RemoveDirections(w.get());
                               });
    Say("Text", close->transform(), "key_close", {0, 0}, {220, 84}, 32);
    window->SetActive(false);
    p.buyHpPanel = window;
}

// One star-condition row; the row supplies the number of its caption.
void Tip(Transform* body, int order, float y, const std::string& captionItem) {
    GameObject* row = Box("EnterGameTip" + std::to_string(order), body, {0.5f, 0.5f}, {0, y}, {540, 62});
    // The component is added before the labels because it is also their text formatter and must
    // exist when Translate receives it.
    EnterGameTip* tip = row->AddComponent<EnterGameTip>();
    tip->orderID = order;
    tip->Bg = Paint(row, kDark, "ui_panel");
    // Both states use the same art here, so swapping the sprites does not change the row's look by
    // itself.
    tip->sprite_LightBg = tip->sprite_DarkBg = Sprite("ui_panel");
    // The light and dark stars share one position, as do the two labels below. All four are left
    // active here; picking the pair to show is up to EnterGameTip.
    GameObject* light = Box("lightStar", row->transform(), {0, 0.5f}, {36, 0}, {40, 40});
    Paint(light, Color::white(), "ui_icon_star");
    GameObject* dark = Box("darkStar", row->transform(), {0, 0.5f}, {36, 0}, {40, 40});
    Paint(dark, Color::white(), "ui_icon_star_empty");
    tip->lightStar = light;
    tip->darkStar = dark;
    Text* lightLabel = Label("lightText", row->transform(), "", {0.5f, 0.5f}, {30, 0}, {440, 56}, 26, kGold,
                        TextAnchor::MiddleLeft);
    Text* darkLabel = Label("darkText", row->transform(), "", {0.5f, 0.5f}, {30, 0}, {440, 56}, 26,
                       Color{0.7f, 0.72f, 0.8f, 1}, TextAnchor::MiddleLeft);
    // Both labels use the same sheet item and the same formatter, so they differ only in colour.
    // At font size 26 Translate lets the text shrink to max(10, 26 / 2) = 13. The game objects are
    // stored, not the Text components, so a whole label can be switched.
    tip->lightText = Translate(lightLabel, captionItem, tip)->gameObject();
    tip->darkText = Translate(darkLabel, captionItem, tip)->gameObject();
}

// The six reward rows: diamonds, gold, book pages, green, yellow and purple stones.
void Rewards(Panel& p, Transform* body) {
    GameObject* grid = Box("Rewards", body, {0.5f, 0.5f}, {0, -150}, {560, 150});
    // names, icons and texts are parallel arrays: entry i of each describes the same reward, so an
    // insertion or a swap must be made in all three.
    const char* names[6] = {"diamond", "coin", "book", "greenStone", "yellowStone", "purpleStone"};
    const char* icons[6] = {"ui_icon_diamond", "ui_icon_coin", "ui_icon_book", "ui_icon_stone_hp",
                            "ui_icon_stone_damage", "ui_icon_stone"};
    // Pointers to the panel's own fields, so that the assignment in the loop writes into p.detail
    // and not into a local copy.
    Ref<Text>* texts[6] = {&p.detail.diamond, &p.detail.coin, &p.detail.book, &p.detail.greenStone,
                           &p.detail.yellowStone, &p.detail.purpleStone};
    for (int i = 0; i < 6; ++i) {
        // Three columns by i % 3 and two lines by i < 3. For i = 4, x = -185 + 185 * 1 = 0 and y =
        // -38. Steps of 185 and 76 leave 10 between boxes of 175 by 66.
        float x = -185.f + 185.f * float(i % 3), y = i < 3 ? 38.f : -38.f;
        GameObject* row = Box(std::string(names[i]) + "Row", grid->transform(), {0.5f, 0.5f}, {x, y}, {175, 66});
        Paint(row, Color{0, 0, 0, 0.3f}, "ui_panel");
        Paint(Box("icon", row->transform(), {0, 0.5f}, {32, 0}, {48, 48}), Color::white(), icons[i]);
        *texts[i] = Label(names[i], row->transform(), "0", {0.5f, 0.5f}, {24, 0}, {110, 56}, 30, Color::white(),
                          TextAnchor::MiddleLeft);
        row->SetActive(false);
        // Follows the arrays' order, so contentElements[0] is the diamond row and [5] the purple
        // stones.
        p.contentElements.emplace_back(row);
    }
}

// Any id other than kWinPanel builds the lose panel. The body, star conditions, buttons, top bar
// and stamina window are common to both; the rewards, advert buttons, star skeleton, tutorial and
// piggy icon belong to the win panel alone.
Panel* BuildPanel(Transform* canvas, int id) {
    bool win = id == Panel::kWinPanel;
    GameObject* root = Fill(win ? "WinPanel" : "LosePanel", canvas);
    Paint(root, Color{0, 0, 0, 0.65f}, {}, true);
    GameObject* body = Box("Body", root->transform(), {0.5f, 0.5f}, {0, -40}, {640, 900});
    Paint(body, Color::white(), "ui_window_panel", true);
    // Added before the children because the helpers below write straight into its fields.
    Panel* p = root->AddComponent<Panel>();
    p->PanelID = id;
    p->openSound = AudioClip::Load("Battle", win ? "win" : "lose");
    Ref<Panel> ref(p);
    SheetLabel("Title", body->transform(), win ? "key_victory" : "key_defeat", {0.5f, 1}, {0, -70}, {560, 90}, 60,
               win ? kGold : Color{0.9f, 0.45f, 0.4f, 1});

    // Empty slots behind the stars, so a two-star win still shows where the third goes.
    GameObject* slots = Box("StarSlots", body->transform(), {0.5f, 1}, {0, -190}, {420, 120});
    // The slots stand at x = -130, 0 and 130, the middle one raised by 16; at 104 wide they are 26
    // apart.
    for (int i = 0; i < 3; ++i)
        Paint(Box("Slot" + std::to_string(i + 1), slots->transform(), {0.5f, 0.5f},
                  {-130.f + 130.f * float(i), i == 1 ? 16.f : 0.f}, {104, 104}),
              Color::white(), "ui_icon_star_empty");
    // Repeats the box and offsets of StarSlots so that each star exactly covers its slot. Being
    // the later sibling, it draws over the empty ones.
    GameObject* stars = Box("objStars", body->transform(), {0.5f, 1}, {0, -190}, {420, 120});
    for (int i = 0; i < 3; ++i) {
        GameObject* s = Box("Star" + std::to_string(i + 1), stars->transform(), {0.5f, 0.5f},
                            {-130.f + 130.f * float(i), i == 1 ? 16.f : 0.f}, {104, 104});
        Paint(s, Color::white(), "ui_icon_star");
        s->SetActive(false);
    }
    p->objStars = stars->transform();
    // The rows are 70 apart and 62 high, so 8 remains between them. The second argument becomes
    // the row's orderID.
    Tip(body->transform(), 1, 170, "key_starWin");
    Tip(body->transform(), 2, 100, "key_starKill");
    Tip(body->transform(), 3, 30, "key_starHp");
    // On the lose panel the detail references and contentElements stay empty, so code shared by
    // both panels has to allow for that.
    if (win) Rewards(*p, body->transform());

    // Both panels call Exit() from this button; only the caption depends on the result.
    Button* confirm = SheetButton("ConfirmBtn", body->transform(), {0.5f, 0}, {130.f, 110}, {240, 100},
                                  Color{0.93f, 0.55f, 0.16f, 1}, win ? "key_nextLevel" : "key_exit", 40, [ref] {
                                     if (Panel* panel = ref.get()) panel->Exit();
                                 });
    p->confirmBtn = confirm->gameObject();
    // Made with an empty caption so that MakeButton adds no label of its own. The text is placed
    // 10 above the centre instead, which leaves the lower part for the stamina icon and the cost.
    Button* replay = MakeButton("ReplayBtn", body->transform(), {0.5f, 0}, {-130, 110}, {240, 100},
                                Color{0.3f, 0.6f, 0.9f, 1}, "", 40, [ref] {
                                    if (Panel* panel = ref.get()) panel->OnRestartClick();
                                });
    Say("Text", replay->transform(), "key_replay", {0, 10}, {240, 60}, 36);
    // What the replay costs.
    Paint(Box("StaminaIcon", replay->transform(), {0.5f, 0.5f}, {-24, -28}, {26, 26}), Color::white(), "ui_icon_stamina");
    p->ReplayNeed = Label("ReplayNeed", replay->transform(), "", {0.5f, 0.5f}, {14, -28}, {60, 30}, 24);
    p->replayBtn = replay->gameObject();
    p->staminaPrefabMoveToReplay = replay->transform();
    // A child of the replay button with the same size, so the effect covers it and moves with it.
    // It starts frozen, so it does not play until freeze is cleared.
    GameObject* burst = Box("ReplayEffect", replay->transform(), {0.5f, 0.5f}, {0, 0}, {240, 100});
    auto* effect = burst->AddComponent<SkeletonGraphic>();
    effect->skeletonName = "Ui_ReplayEffect";
    effect->freeze = true;
    p->effectReplay = effect;
    // Hangs from the root rather than from the button, and after the body, so it draws over the
    // body's contents. It stays inactive here.
    GameObject* icon = Box("StaminaFly", root->transform(), {0.5f, 0.5f}, {0, 0}, {44, 44});
    Paint(icon, Color::white(), "ui_icon_stamina");
    icon->SetActive(false);
    p->staminaPrefab = icon;
    if (win) {
        AdButtons(*p, body->transform());
        // Must follow the block above that creates the stars and sets objStars, because it reads
        // that field.
        StarSkeleton(*p, body->transform());
        // Over the panel, under the button the hand points at (the win step puts the two last).
        GameObject* tb = Fill("TutorialBlack", body->transform());
        Paint(tb, Color{0, 0, 0, 0.6f}, "ui_window_panel");  // the panel's own shape, its corners round
        // The dim only draws the eye to the hand; the button it points at must still take
        // the tap, so the dim lets touches through.
        if (Image* img = tb->GetComponent<Image>()) img->raycastTarget = false;
        tb->SetActive(false);
        p->TutorialBlack = tb;
        // As a child of the confirm button, the hand rises over the dim together with it when the
        // sibling order changes. Paint leaves touches off by default, so the hand does not block
        // the button.
        GameObject* hand = Box("thumb", confirm->transform(), {0.5f, 0.5f}, {60, -60}, {80, 80});
        Paint(hand, Color::white(), "ui_hand");
        hand->SetActive(false);
        p->thumb = hand;
    }
    TopBar(*p, root->transform());
    // Built after the top bar so that its dark background also covers the counters and their plus
    // buttons.
    BuyStaminaWindow(*p, root->transform());
    if (win) {
        // Hidden until the win's piggy step shows it.
        p->piggybankicon = AddPiggyIcon(root->transform(), {0, 1}, {70, -190});
        p->piggybankicon->SetActive(false);
    }
    return p;
}

}  // namespace

using namespace flow;

// The image catches touches because the button needs something to hit. No click listener is added
// here; the tap is left to PiggyBankIcon on the same object. The icon is returned active, and the
// win panel hides its own copy.
GameObject* AddPiggyIcon(Transform* parent, Vector2 anchor, Vector2 pos) {
    GameObject* piggy = Box("piggybankicon", parent, anchor, pos, {90, 90});
    Paint(piggy, Color::white(), "ui_piggy", true);
    piggy->AddComponent<Button>();
    piggy->AddComponent<PiggyBankIcon>();
    return piggy;
}

void AddPiggyWindows(Transform* canvas, bool dimBehind) {
    GameObject* panel = Box("PiggyPanel", canvas, {0.5f, 0.5f}, {0, 0}, {560, 560});
    Paint(panel, Color::white(), "ui_window_panel", true);
    // The panel must already have its parent, since the dim is created under that parent and takes
    // the panel's sibling index to end up just beneath it.
    if (dimBehind) DimBehind(panel);
    SheetLabel("Title", panel->transform(), "key_piggyBank", {0.5f, 1}, {0, -50}, {480, 60}, 40);
    PiggyPanel* pp = panel->AddComponent<PiggyPanel>();
    // The panel may never wake before it is first opened: it is the scene's one panel now.
    PiggyPanel::Instance = Ref<PiggyPanel>(pp);
    pp->gemText = Label("JewelNum", panel->transform(), "", {0.5f, 0.5f}, {0, 120}, {440, 60}, 36);
    GameObject* track = Box("ProgressBg", panel->transform(), {0.5f, 0.5f}, {0, 50}, {400, 30});
    Paint(track, Color{0, 0, 0, 0.35f}, "ui_progress_bg", false);
    // The bar is stretched over the whole track and never resized: a horizontally filled image
    // shows progress by how much of it is drawn.
    GameObject* bar = Node("ProgressImg", track->transform());
    Rt(bar)->Stretch();
    Image* fill = Paint(bar, kDiamond, "ui_progress_fill", false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    pp->fill = fill;
    // Created after the bar so that the percentage stays readable on top of the fill.
    pp->percentText = Label("ProgressTxt", track->transform(), "0%", {0.5f, 0.5f}, {0, 0}, {300, 30}, 24);
    pp->descText = Label("DescText", panel->transform(), "", {0.5f, 0.5f}, {0, -40}, {480, 110}, 26);
    Ref<PiggyPanel> ref(pp);
    pp->buyButton = MakeButton("PiggyPayment", panel->transform(), {0.5f, 0}, {0, 80}, {240, 90}, Color{0.3f, 0.72f, 0.35f, 1},
                               PurchaseListControl::PriceOr(StoreConfig::kPiggyProductId, "$1.99"), 34, [ref] {
                                   if (PiggyPanel* p = ref.get()) p->PaymentOnConfrim();
                               });
    // Finds the caption label made by MakeButton. That label exists only when the caption is not
    // empty, so this relies on PriceOr returning some text.
    pp->priceText = pp->buyButton->GetComponentInChildren<Text>();
    MakeButton("PiggyClose", panel->transform(), {1, 1}, {-40, -40}, {60, 60}, Color{0.85f, 0.35f, 0.3f, 1}, kCrossSign, 30,
               [ref] {
                   if (PiggyPanel* p = ref.get()) p->Close();
               });
    panel->SetActive(false);

    GameObject* get = Box("GetPiggyPanel", canvas, {0.5f, 0.5f}, {0, 0}, {560, 420});
    Paint(get, Color::white(), "ui_window_panel", true);
    if (dimBehind) DimBehind(get);
    SheetLabel("Title", get->transform(), "key_piggyGot", {0.5f, 0.5f}, {0, 40}, {480, 60}, 40);
    get->AddComponent<GetPiggyPanel>();
    // This handler only hides the window and needs no component, so it holds the game object
    // itself.
    Ref<GameObject> g(get);
    SheetButton("OkBtn", get->transform(), {0.5f, 0}, {0, 80}, {200, 80}, Color{0.93f, 0.55f, 0.16f, 1}, "key_confirm", 34, [g] {
        if (GameObject* o = g.get()) o->SetActive(false);
    });
    get->SetActive(false);
}

// The order of calls sets the layers on the canvas: lose panel, win panel, piggy windows, then the
// flight layer on top of them.
void AddEndPanels(Transform* canvas) {
    BuildPanel(canvas, Panel::kLosePanel);
    BuildPanel(canvas, Panel::kWinPanel);
    AddPiggyWindows(canvas, false);  // over the win panel, whose own backdrop dims the battle
    // Where the replay's stamina icon starts (the top bar's stamina) and the layer it flies in.
    GameObject* from = Box("StaminaPosition", canvas, {0.5f, 1}, {-240, -60}, {10, 10});
    (void)from;
    // Made last so that what flies in it passes over the panels. It has no image, so it blocks no
    // touches.
    Fill("restartFlyHpPos", canvas);
}

}  // namespace qv::scenes

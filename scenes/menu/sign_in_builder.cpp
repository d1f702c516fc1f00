/*
 * Builds two separate reward windows, a short sign-in and a longer calendar, each with an entrance
 * button on the chapter overview. AddSignInWindow and AddSignCalendar both create a root with its
 * controller, lay out one tile per day from the rewards that the quest classes report, and store
 * tiles, buttons and hidden flying icons in the controller. The icons get their targets from the
 * top and bottom bars, so the menu must be built first. Opening and closing are wired here, while
 * the claim buttons are handed to the controllers without a handler.
 */
#include "scenes/menu/sign_in_builder.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "menu/game_ui_controller.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "menu/startup/pop_window_manager.h"
#include "quests/sign_in/sign_in_window_ctr.h"
#include "quests/sign_in/sign_manager.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/menu/menu_shared_widgets.h"
#include "scenes/menu/menu_layout.h"

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Node;
using flow::Paint;
using flow::SheetLabel;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kTileOpen{0.30f, 0.62f, 0.95f, 1};
constexpr Color kTileShut{0.95f, 0.78f, 0.30f, 1};

// One tile: the day, the reward's icons and counts, the open and the taken looks.
SignInButtonCtr* Tile(Transform* parent, int day, Vector2 pos) {
    // The index starts at 0 but the day shown starts at 1: index 0 gives the object SignInDay1 and
    // the label for day 1, yet the ID SignInBtnState0.
    GameObject* g = Box("SignInDay" + std::to_string(day + 1), parent, kCentre, pos, {140, 200});
    auto* tile = g->AddComponent<SignInButtonCtr>();
    tile->buttonID = "SignInBtnState" + std::to_string(day);
    GameObject* yellow = Fill("yellowBtn", g->transform());
    Paint(yellow, kTileShut, "ui_panel", false);
    // Fills the same area as the yellow look and is created later, so it covers yellow while both
    // are active.
    GameObject* blue = Fill("blueBtn", g->transform());
    Paint(blue, kTileOpen, "ui_panel", false);
    tile->yellowBtn = yellow;
    tile->blueBtn = blue;
    flow::NumberedLabel("Day", g->transform(), "key_signDay", day + 1, {0.5f, 1}, {0, -24}, {136, 40}, 26);
    SignInWindowCtr::Reward r = SignInWindowCtr::RewardOf(day);
    struct Good {
        int n;
        const char* icon;
    } goods[] = {{r.gold, "ui_icon_coin"}, {r.diamonds, "ui_icon_diamond"}, {r.luckyPotions, "ui_potion_lucky"},
                 {r.damagePotions, "ui_potion_damage"}, {r.magicPotions, "ui_potion_magic"}};
    // There are two places, at 6 and at -50. Any further good would land on the second one, so a
    // day's reward should hold at most two kinds.
    int shown = 0;
    for (const Good& good : goods) {
        if (!good.n) continue;
        float y = shown == 0 ? 6.f : -50.f;
        Paint(Box(std::string("icon_") + good.icon, g->transform(), kCentre, {-30, y}, {52, 52}), Color::white(), good.icon,
              false)->preserveAspect = true;
        // Small counts get the cross sign and counts from 10 up stand alone: 3 is shown with the
        // cross, 50 as plain 50.
        std::string count = good.n >= 10 ? std::to_string(good.n) : std::string(flow::kCrossSign) + std::to_string(good.n);
        Label("Count", g->transform(), count, kCentre, {30, y}, {76, 40}, 26);
        ++shown;
    }
    // Added last so that it lies over the icons and counts.
    GameObject* tick = Box("hasChecked", g->transform(), {1, 0}, {-26, 26}, {48, 48});
    Paint(tick, Color::white(), "ui_icon_tick", false);
    tile->hasChecked = tick;
    tick->SetActive(false);
    return tile;
}

// The icon copies that fly from a tile to the asset bar; kept hidden.
GameObject* FlyingIcon(Transform* holder, const char* sprite) {
    GameObject* g = Box(std::string("fly_") + sprite, holder, kCentre, {0, 0}, {56, 56});
    Paint(g, Color::white(), sprite, false)->preserveAspect = true;
    // Hidden from the start; these copies sit at the centre of their holder until they are used
    // for a flight.
    g->SetActive(false);
    return g;
}

}  // namespace

// Needs the chapter overview and the top bar's counters in place, as it reads them without a
// fallback for a missing overview.
void AddSignInWindow(GameUIController& c, Transform* canvas) {
    GameObject* root = Fill("SignInWindow", canvas);
    auto* ctr = root->AddComponent<SignInWindowCtr>();

    // The entrance on the chapter overview.
    Button* entry = flow::SheetButton("SignInEntry", c.chapter.ChapterOverview->transform(), {0, 1},
                                      {menu_layout::kSignInEntranceX, menu_layout::kEntranceRowY},
                                      menu_layout::kEntranceSize, kTileShut, "key_signIn", 18, {});
    ctr->signInEntry = entry->gameObject();

    // Mask and panel are hidden one by one while the root stays active, and both are handed to the
    // controller. The mask comes first so that it lies behind the panel.
    GameObject* mask = Fill("BlackMask", root->transform());
    Paint(mask, Color{0, 0, 0, 0.6f}, {}, true);
    mask->SetActive(false);
    ctr->BlackMask = mask;
    GameObject* window = Box("SignInPanel", root->transform(), kCentre, {0, 0}, {660, 820});
    Paint(window, Color::white(), "ui_window_panel", true);
    window->SetActive(false);
    ctr->windowObjs = window;
    SheetLabel("Title", window->transform(), "key_signIn", {0.5f, 1}, {0, -60}, {560, 70}, 40);
    for (int d = 0; d < SignInWindowCtr::kDays; ++d) {
        // The first four tiles fill the upper row at -225, -75, 75 and 225. From index 4 on they
        // go to the lower row, starting at -150, so indices 4 to 6 stand centred at -150, 0 and
        // 150.
        Vector2 pos = d < 4 ? Vector2{-225.f + 150.f * float(d), 150} : Vector2{-150.f + 150.f * float(d - 4), -70};
        ctr->signInButtonCtrs[size_t(d)] = Tile(window->transform(), d, pos);
        // The start of a flight is the tile itself, so it follows the tile wherever the layout
        // puts it.
        ctr->m_startPos[size_t(d)] = ctr->signInButtonCtrs[size_t(d)]->transform();
    }
    // The flying gold and diamonds, and the label a potion reward rises with.
    GameObject* icons = Node("FlyingIcons", root->transform());
    // The holder of these icons was added to the root after the panel, which lets them pass in
    // front of it.
    ctr->coin = FlyingIcon(icons->transform(), "ui_icon_coin");
    ctr->diamond = FlyingIcon(icons->transform(), "ui_icon_diamond");
    // Either target is null if the counter has no icon beside it.
    ctr->coinPos = IconOf(c.topPanel.coin.CoinNum);
    ctr->diamondPos = IconOf(c.topPanel.diamond.DiamondNum);
    GameObject* tips = Box("GetPropTips", icons->transform(), kCentre, {0, 120}, {200, 80});
    auto* label = tips->AddComponent<GetPropTips>();
    label->red = "ui_potion_damage";
    label->yellow = "ui_potion_lucky";
    label->green = "ui_potion_magic";
    // The lucky potion is just the first picture; the three sprite names above are there to choose
    // from when a reward is shown.
    label->mImage = Paint(Box("mImage", tips->transform(), kCentre, {-44, 0}, {64, 64}), Color::white(), "ui_potion_lucky",
                          false);
    label->mImage->preserveAspect = true;
    label->mText = Label("mText", tips->transform(), "", kCentre, {40, 0}, {100, 60}, 36);
    tips->SetActive(false);
    ctr->propTips = tips;
    // Claiming and doubling get no handler here; the controller receives both buttons through its
    // fields.
    ctr->signInBtn = flow::SheetButton("SignInBtn", window->transform(), kCentre, {-150, -300}, {240, 90}, kTileShut,
                                       "key_get", 30, {});
    ctr->doubleRwdBtn = flow::SheetButton("DoubleRwdBtn", window->transform(), kCentre, {150, -300}, {240, 90},
                                          kTileOpen, "key_watchAd", 26, {});
    Button* close = flow::MakeButton("SignInClose", window->transform(), {1, 1}, {-40, -40}, {64, 64},
                                     Color{0.85f, 0.35f, 0.3f, 1}, flow::kCrossSign, 32, {});

    // The listeners capture this reference and not the pointer, so a click after the controller is
    // gone finds null and does nothing.
    Ref<SignInWindowCtr> self(ctr);
    entry->onClick.AddListener([self] {
        if (SignInWindowCtr* w = self.get()) w->Open();
    });
    close->onClick.AddListener([self] {
        if (SignInWindowCtr* w = self.get()) w->Close();
    });
}

namespace {

// The goods of a calendar tile with their icons, in the order the tile pays them.
struct CalendarGood {
    int n;
    const char* icon;
};
// Always gives nine entries, zero amounts included, so callers must skip the empty ones. The order
// matters: a calendar tile shows just the first good that is not zero.
std::array<CalendarGood, 9> GoodsOf(const SignControl::SignItemValue& v) {
    return {{{v.coins, "ui_icon_coin"},
             {v.gems, "ui_icon_diamond"},
             {v.stamina, "ui_icon_stamina"},
             {v.greenStone, "ui_icon_stone_damage"},
             {v.yellowStone, "ui_icon_stone_hp"},
             {v.purpleStone, "ui_icon_stone_effect"},
             {v.luckMed, "ui_potion_lucky"},
             {v.powerMed, "ui_potion_damage"},
             {v.magicMed, "ui_potion_magic"}}};
}

// A row of the icons and counts of the given tiles' goods (a big reward ahead).
GameObject* RewardView(const std::string& name, Transform* parent, std::initializer_list<int> tiles) {
    GameObject* view = Box(name, parent, kCentre, {0, -330}, {600, 64});
    // Collects goods tile by tile and stops adding at four, which is what the row has room for.
    // Equal goods from two tiles are not summed but appear as two entries.
    std::vector<CalendarGood> shown;
    for (int tile : tiles)
        for (const CalendarGood& good : GoodsOf(SignControl::RewardOf(tile)))
            if (good.n && shown.size() < 4) shown.push_back(good);
    // Centred: an icon and its count every 140 points.
    float x = -70.f * float(shown.size() - 1) - 28;
    // One good starts at -28 with its count at 30; two start at -98 and 42. For an empty list
    // size() - 1 wraps round to a huge number, but then this loop does not run and x is never
    // used.
    for (const CalendarGood& good : shown) {
        Paint(Box(std::string("icon_") + good.icon, view->transform(), kCentre, {x, 0}, {52, 52}), Color::white(),
              good.icon, false)
            ->preserveAspect = true;
        Label("Count", view->transform(), std::string(flow::kCrossSign) + std::to_string(good.n), kCentre, {x + 58, 0},
              {64, 40}, 24);
        x += 140;
    }
    return view;
}

}  // namespace

// Like the sign-in window this needs the chapter overview, the top bar and the bottom bar to
// exist. The controller is created first so that the widgets can be stored in it as they are made.
void AddSignCalendar(GameUIController& c, Transform* canvas) {
    GameObject* root = Fill("SignCalendar", canvas);
    auto* mgr = root->AddComponent<SignManager>();
    Button* entry = flow::SheetButton("SignCalendarEntry", c.chapter.ChapterOverview->transform(), {0, 1},
                                      {menu_layout::kCalendarEntranceX, menu_layout::kEntranceRowY},
                                      menu_layout::kEntranceSize, kTileOpen, "key_signCalendar", 18, {});
    mgr->b_sign = entry->gameObject();
    // Hangs on the corner of the entrance and moves with it; the manager gets it to switch it on
    // and off.
    GameObject* point = Box("i_point", entry->transform(), {1, 1}, {-6, -6}, {26, 26});
    Paint(point, Color{0.9f, 0.2f, 0.2f, 1}, "ui_knob", false);
    mgr->i_point = point;

    GameObject* icons = Node("FlyingIcons", root->transform());
    // One hidden copy of each good for the whole calendar. The tiles below share these nine
    // objects, so a flight started by one tile uses the same icon as any other.
    GameObject* coin = FlyingIcon(icons->transform(), "ui_icon_coin");
    GameObject* gem = FlyingIcon(icons->transform(), "ui_icon_diamond");
    GameObject* stamina = FlyingIcon(icons->transform(), "ui_icon_stamina");
    GameObject* green = FlyingIcon(icons->transform(), "ui_icon_stone_damage");
    GameObject* yellow = FlyingIcon(icons->transform(), "ui_icon_stone_hp");
    GameObject* purple = FlyingIcon(icons->transform(), "ui_icon_stone_effect");
    GameObject* luck = FlyingIcon(icons->transform(), "ui_potion_lucky");
    GameObject* power = FlyingIcon(icons->transform(), "ui_potion_damage");
    GameObject* magic = FlyingIcon(icons->transform(), "ui_potion_magic");
    // Looked up once here, since the targets are the same for every tile.
    Transform* toCoin = IconOf(c.topPanel.coin.CoinNum);
    Transform* toGems = IconOf(c.topPanel.diamond.DiamondNum);
    Transform* toStamina = IconOf(c.topPanel.hp.HpNum);
    // Either button may be missing; the tiles then keep their bag or battle target unset.
    Button* heroes = c.bottomPanel.character.button.get();
    Button* battle = c.bottomPanel.chooseLevel.button.get();

    GameObject* window = Fill("p_sign", root->transform());
    Paint(window, Color{0, 0, 0, 0.6f}, {}, true);
    GameObject* panel = Box("SignPanel", window->transform(), kCentre, {0, 0}, {680, 1020});
    Paint(panel, Color::white(), "ui_window_panel", true);
    mgr->p_sign = window;
    SheetLabel("Title", panel->transform(), "key_signCalendar", {0.5f, 1}, {0, -56}, {560, 70}, 38);
    for (int d = 0; d < SignManager::kDays; ++d) {
        // Six tiles to a row, 108 apart across and 128 down. Index 7 is column 1 of row 1 and lies
        // at (-162, 202).
        Vector2 pos{-270.f + 108.f * float(d % 6), 330.f - 128.f * float(d / 6)};
        GameObject* g = Box("SignDay" + std::to_string(d + 1), panel->transform(), kCentre, pos, {100, 120});
        Paint(g, kTileShut, "ui_panel", false);
        auto* tile = g->AddComponent<SignControl>();
        // The index from 0 serves as tile ID, as argument of RewardOf and as place in signList, so
        // these three must keep the same numbering.
        tile->id = d;
        GameObject* today = Fill("i_itemBackToday", g->transform());
        Paint(today, kTileOpen, "ui_panel", false);
        tile->i_itemBackToday = today;
        tile->t_dayName = Label("Day", g->transform(), "", {0.5f, 1}, {0, -18}, {100, 30}, 20);
        // Draws the first good with an amount and stops, because a tile has room for one icon. A
        // day that pays coins and gems shows the coins, as they come first in GoodsOf.
        for (const CalendarGood& good : GoodsOf(SignControl::RewardOf(d))) {
            if (!good.n) continue;
            Paint(Box("icon", g->transform(), kCentre, {0, -2}, {48, 48}), Color::white(), good.icon, false)
                ->preserveAspect = true;
            Label("Count", g->transform(), std::string(flow::kCrossSign) + std::to_string(good.n), kCentre, {0, -40},
                  {96, 30}, 20);
            break;
        }
        GameObject* tick = Box("i_duihao", g->transform(), {1, 0.5f}, {-18, 10}, {34, 34});
        Paint(tick, Color::white(), "ui_icon_tick", false);
        tile->i_duihao = tick;
        // The tile holds references to the shared icons and does not own them.
        tile->obj_coin = coin, tile->obj_gems = gem, tile->obj_stamina = stamina;
        tile->obj_greenStone = green, tile->obj_yellowStone = yellow, tile->obj_purpleStone = purple;
        tile->obj_luck = luck, tile->obj_power = power, tile->obj_magic = magic;
        tile->trans_coin = toCoin, tile->trans_gems = toGems, tile->trans_stamina = toStamina;
        if (heroes) tile->trans_bag = heroes->transform();
        if (battle) tile->trans_battle = battle->transform();
        mgr->signList[size_t(d)] = tile;
    }
    mgr->t_signTips = Label("t_signTips", panel->transform(), "", kCentre, {0, -272}, {620, 40}, 24);
    // Translations differ in length: the text shrinks to fit.
    mgr->t_signTips->resizeTextForBestFit = true;
    mgr->t_signTips->resizeTextMaxSize = 24;
    mgr->t_signTips->resizeTextMinSize = 14;
    // RewardView takes indices from 0, so tile 13 is the fourteenth day; the second view joins the
    // nineteenth and twenty-fourth, and the third shows the thirtieth. The three views lie on the
    // same spot, so one should be visible at a time.
    mgr->view_get_1 = RewardView("view_get_1", panel->transform(), {13});
    mgr->view_get_2 = RewardView("view_get_2", panel->transform(), {18, 23});
    mgr->view_get_3 = RewardView("view_get_3", panel->transform(), {29});
    // Both claim buttons are stored without a handler, whereas the entrance and the close button
    // are wired below.
    mgr->b_get = flow::SheetButton("SignGetBtn", panel->transform(), kCentre, {-150, -430}, {240, 80}, kTileShut,
                                   "key_get", 30, {});
    mgr->b_adsGet = flow::SheetButton("SignAdsGetBtn", panel->transform(), kCentre, {150, -430}, {240, 80}, kTileOpen,
                                      "key_watchAd", 26, {});
    Button* close = flow::MakeButton("SignCloseBtn", panel->transform(), {1, 1}, {-40, -40}, {64, 64},
                                     Color{0.85f, 0.35f, 0.3f, 1}, flow::kCrossSign, 32, {});
    // Held by the two listeners in place of the pointer and checked on every click, for the case
    // that the manager no longer exists.
    Ref<SignManager> self(mgr);
    entry->onClick.AddListener([self] {
        if (SignManager* m = self.get()) m->click_openSign();
    });
    close->onClick.AddListener([self] {
        if (SignManager* m = self.get()) m->click_closeSign(true);
    });
    // Placed on the calendar's own root, so it lives as long as the calendar does, and added last,
    // when the manager it refers to has its tiles and buttons.
    root->AddComponent<PopWindowManager>()->SignManager_ = mgr;
}

}  // namespace qv::scenes

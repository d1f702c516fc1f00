#include "scenes/menu/sign_in_builder.h"

#include <string>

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

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Paint;
using flow::SheetLabel;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kTileOpen{0.30f, 0.62f, 0.95f, 1};
constexpr Color kTileShut{0.95f, 0.78f, 0.30f, 1};

// One tile: the day, the reward's icons and counts, the open and the taken looks.
SignInButtonCtr* Tile(Transform* parent, int day, Vector2 pos) {
    GameObject* g = Box("SignInDay" + std::to_string(day + 1), parent, kCentre, pos, {140, 200});
    auto* tile = g->AddComponent<SignInButtonCtr>();
    tile->buttonID = "SignInBtnState" + std::to_string(day);
    GameObject* yellow = Fill("yellowBtn", g->transform());
    Paint(yellow, kTileShut, "ui_panel", false);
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
    int shown = 0;
    for (const Good& good : goods) {
        if (!good.n) continue;
        float y = shown == 0 ? 6.f : -50.f;
        Paint(Box(std::string("icon_") + good.icon, g->transform(), kCentre, {-30, y}, {52, 52}), Color::white(), good.icon,
              false)->preserveAspect = true;
        std::string count = good.n >= 10 ? std::to_string(good.n) : std::string(flow::kCrossSign) + std::to_string(good.n);
        Label("Count", g->transform(), count, kCentre, {30, y}, {76, 40}, 26);
        ++shown;
    }
    GameObject* tick = Box("hasChecked", g->transform(), {1, 0}, {-26, 26}, {48, 48});
    Paint(tick, Color::white(), "ui_icon_tick", false);
    tile->hasChecked = tick;
    tick->SetActive(false);
    return tile;
}

}  // namespace

void AddSignInWindow(GameUIController& c, Transform* canvas) {
    GameObject* root = Fill("SignInWindow", canvas);
    auto* ctr = root->AddComponent<SignInWindowCtr>();

    // The entrance on the chapter overview.
    Button* entry = flow::SheetButton("SignInEntry", c.chapter.ChapterOverview->transform(), {0, 1}, {90, -45},
                                      {150, 64}, kTileShut, "key_signIn", 18, {});
    ctr->signInEntry = entry->gameObject();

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
        Vector2 pos = d < 4 ? Vector2{-225.f + 150.f * float(d), 150} : Vector2{-150.f + 150.f * float(d - 4), -70};
        ctr->signInButtonCtrs[size_t(d)] = Tile(window->transform(), d, pos);
    }
    ctr->signInBtn = flow::SheetButton("SignInBtn", window->transform(), kCentre, {-150, -300}, {240, 90}, kTileShut,
                                       "key_get", 30, {});
    ctr->doubleRwdBtn = flow::SheetButton("DoubleRwdBtn", window->transform(), kCentre, {150, -300}, {240, 90},
                                          kTileOpen, "key_watchAd", 26, {});
    Button* close = flow::MakeButton("SignInClose", window->transform(), {1, 1}, {-40, -40}, {64, 64},
                                     Color{0.85f, 0.35f, 0.3f, 1}, flow::kCrossSign, 32, {});

    Ref<SignInWindowCtr> self(ctr);
    entry->onClick.AddListener([self] {
        if (SignInWindowCtr* w = self.get()) w->Open();
    });
    close->onClick.AddListener([self] {
        if (SignInWindowCtr* w = self.get()) w->Close();
    });
}

void AddSignCalendar(GameUIController& c, Transform* canvas) {
    GameObject* root = Fill("SignCalendar", canvas);
    auto* mgr = root->AddComponent<SignManager>();
    Button* entry = flow::SheetButton("SignCalendarEntry", c.chapter.ChapterOverview->transform(), {1, 1}, {-90, -45},
                                      {150, 64}, kTileOpen, "key_signCalendar", 18, {});
    mgr->b_sign = entry->gameObject();

    GameObject* window = Fill("p_sign", root->transform());
    Paint(window, Color{0, 0, 0, 0.6f}, {}, true);
    GameObject* panel = Box("SignPanel", window->transform(), kCentre, {0, 0}, {680, 1020});
    Paint(panel, Color::white(), "ui_window_panel", true);
    mgr->p_sign = window;
    SheetLabel("Title", panel->transform(), "key_signCalendar", {0.5f, 1}, {0, -56}, {560, 70}, 38);
    for (int d = 0; d < SignManager::kDays; ++d) {
        Vector2 pos{-270.f + 108.f * float(d % 6), 330.f - 128.f * float(d / 6)};
        GameObject* g = Box("SignDay" + std::to_string(d + 1), panel->transform(), kCentre, pos, {100, 120});
        Paint(g, kTileShut, "ui_panel", false);
        auto* tile = g->AddComponent<SignControl>();
        tile->id = d;
        GameObject* today = Fill("i_itemBackToday", g->transform());
        Paint(today, kTileOpen, "ui_panel", false);
        tile->i_itemBackToday = today;
        flow::NumberedLabel("Day", g->transform(), "key_signDay", d + 1, {0.5f, 1}, {0, -18}, {100, 30}, 20);
        SignControl::SignItemValue v = SignControl::RewardOf(d);
        struct Good {
            int n;
            const char* icon;
        } goods[] = {{v.coins, "ui_icon_coin"}, {v.gems, "ui_icon_diamond"}, {v.stamina, "ui_icon_stamina"},
                     {v.greenStone, "ui_icon_stone_hp"}, {v.luckMed, "ui_potion_lucky"}};
        for (const Good& good : goods) {
            if (!good.n) continue;
            Paint(Box("icon", g->transform(), kCentre, {0, -2}, {48, 48}), Color::white(), good.icon, false)
                ->preserveAspect = true;
            Label("Count", g->transform(), std::string(flow::kCrossSign) + std::to_string(good.n), kCentre, {0, -40},
                  {96, 30}, 20);
            break;
        }
        GameObject* tick = Box("i_duihao", g->transform(), {1, 0}, {-20, 20}, {40, 40});
        Paint(tick, Color::white(), "ui_icon_tick", false);
        tile->i_duihao = tick;
        mgr->signList[size_t(d)] = tile;
    }
    mgr->b_get = flow::SheetButton("SignGetBtn", panel->transform(), kCentre, {-150, -420}, {240, 90}, kTileShut,
                                   "key_get", 30, {});
    mgr->b_adsGet = flow::SheetButton("SignAdsGetBtn", panel->transform(), kCentre, {150, -420}, {240, 90}, kTileOpen,
                                      "key_watchAd", 26, {});
    Button* close = flow::MakeButton("SignCloseBtn", panel->transform(), {1, 1}, {-40, -40}, {64, 64},
                                     Color{0.85f, 0.35f, 0.3f, 1}, flow::kCrossSign, 32, {});
    Ref<SignManager> self(mgr);
    entry->onClick.AddListener([self] {
        if (SignManager* m = self.get()) m->click_openSign();
    });
    close->onClick.AddListener([self] {
        if (SignManager* m = self.get()) m->click_closeSign(true);
    });
    root->AddComponent<PopWindowManager>()->SignManager_ = mgr;
}

}  // namespace qv::scenes

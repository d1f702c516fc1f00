#include "scenes/menu/sign_in_builder.h"

#include <string>

#include "menu/game_ui_controller.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/sign_in/sign_in_window_ctr.h"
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

}  // namespace qv::scenes

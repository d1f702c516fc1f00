/*
 * Builds the VIP window on the canvas, leaves it hidden, and adds the button that opens it under a
 * second parent. The window holds two bodies, the plan list and the subscriber view, and its
 * controller receives both together with the price labels and the bonus panel. The close, plan and
 * entrance buttons reach the controller through one captured Ref, which is tested at each tap.
 * Everything is handed over before ShowBtn runs, and the window is switched off only after that.
 */
#include "scenes/menu/vip_window_builder.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"
#include "store/sub_scription_window_ctr.h"
#include "store/subscription_mgr.h"
#include "store/vip_daily_bonus_panel_ctrl.h"

namespace qv::scenes {
using namespace flow;

namespace {
constexpr Color kGreen{0.3f, 0.72f, 0.35f, 1};
constexpr Color kGold{0.95f, 0.68f, 0.18f, 1};
// The items, the prices and the button names in AddVipWindow share one index, which is also the
// number OnClickSub receives: 0 is the week, 1 the month, 2 the year. Reordering one array means
// reordering all three.
constexpr const char* kPlanItems[] = {"key_vipWeek", "key_vipMonth", "key_vipYear"};
constexpr const char* kPlanPrices[] = {"$4.99", "$12.99", "$69.99"};
}  // namespace

void AddVipWindow(Transform* canvas, Transform* entranceParent) {
    GameObject* window = Box("SubScriptionWindow", canvas, {0.5f, 0.5f}, {0, 0}, {600, 760});
    Paint(window, Color::white(), "ui_window_panel", true);
    DimBehind(window);
    SheetLabel("Title", window->transform(), "key_vipTitle", {0.5f, 1}, {0, -50}, {500, 70}, 44);
    SheetLabel("Perks", window->transform(), "key_vipPerks", {0.5f, 1}, {0, -160}, {520, 120}, 26);
    SubScriptionWindowCtr* w = window->AddComponent<SubScriptionWindowCtr>();
    SubScriptionWindowCtr::instance = Ref<SubScriptionWindowCtr>(w);
    Ref<SubScriptionWindowCtr> ref(w);

    // The plans.
    GameObject* plans = Fill("SubGo", window->transform(), 0, 0, 240, 40);
    w->SubGo = plans;
    const char* buttonNames[] = {"WeekBtn", "MonthBtn", "YearBtn"};
    for (int i = 0; i < 3; ++i) {
        // The rows step down by 130: y is -40, -170 and -300 for the three plans.
        float y = -40 - 130.f * float(i);
        SheetLabel(std::string(buttonNames[i]) + "Name", plans->transform(), kPlanItems[i], {0.5f, 1}, {-120, y},
                   {240, 90}, 32);
        Button* b = MakeButton(buttonNames[i], plans->transform(), {0.5f, 1}, {140, y}, {220, 90}, kGreen, {}, 32,
                               [ref, i] {
                                   if (SubScriptionWindowCtr* c = ref.get()) c->OnClickSub(i);
                               });
        // The button's own caption is left empty because this label covers its whole face; the
        // controller keeps it under the plan's index.
        w->prices[size_t(i)] = Label("Price", b->transform(), kPlanPrices[i], {0.5f, 0.5f}, {0, 0}, {220, 90}, 32);
    }

    // The subscriber view and its daily bonus.
    GameObject* vip = Fill("VipGetGO", window->transform(), 0, 0, 240, 40);
    // Built with the same Fill arguments as SubGo, so the two bodies occupy the same area of the
    // window.
    w->VipGetGO = vip;
    SheetLabel("Active", vip->transform(), "key_vipActive", {0.5f, 1}, {0, -40}, {500, 70}, 38);
    SheetLabel("BonusText", vip->transform(), "key_vipDailyBonus", {0.5f, 1}, {0, -130}, {520, 70}, 28);
    VIPDailyBonusPanelCtrl* bonus = vip->AddComponent<VIPDailyBonusPanelCtrl>();
    w->bonus = Ref<VIPDailyBonusPanelCtrl>(bonus);
    Paint(Box("goldIcon", vip->transform(), {0.5f, 1}, {-170, -220}, {56, 56}), Color::white(), "ui_icon_coin");
    bonus->gold = Label("gold", vip->transform(), "", {0.5f, 1}, {-80, -220}, {120, 56}, 30);
    Paint(Box("diamondIcon", vip->transform(), {0.5f, 1}, {40, -220}, {56, 56}), Color::white(), "ui_icon_diamond");
    bonus->diamond = Label("diamond", vip->transform(), "", {0.5f, 1}, {130, -220}, {120, 56}, 30);
    // No tap handler is given here; the button is passed to the bonus panel through GetVipBtn.
    Button* claim = MakeButton("GetVipBtn", vip->transform(), {0.5f, 1}, {0, -330}, {240, 90}, kGold, {}, 32, nullptr);
    bonus->GetVipBtn = claim;
    // The two captions lie at the same place on the claim button, and the bonus panel holds both.
    GameObject* on = SheetLabel("GetVipEnable", claim->transform(), "key_get", {0.5f, 0.5f}, {0, 0}, {240, 90}, 32)
                         ->gameObject();
    GameObject* off = SheetLabel("GetVipDisable", claim->transform(), "key_yilingqu", {0.5f, 0.5f}, {0, 0}, {240, 90}, 32)
                          ->gameObject();
    bonus->GetVipEnable = on;
    bonus->GetVipDisable = off;

    MakeButton("SubCloseBtn", window->transform(), {1, 1}, {-40, -40}, {64, 64}, Color{0.85f, 0.35f, 0.3f, 1}, kCrossSign,
               32, [ref] {
                   if (SubScriptionWindowCtr* c = ref.get()) c->CloseWindow();
               });
    w->ShowBtn();
    window->SetActive(false);

    // The entrance hangs outside the window, so it stays usable while the window is inactive.
    SheetButton("VipBtn", entranceParent, {0.5f, 0.5f}, {-100, 0}, {90, 72}, kGold, "key_vipTitle", 30, [ref] {
        if (SubScriptionWindowCtr* c = ref.get()) c->OpenWindow();
    });
}

}  // namespace qv::scenes

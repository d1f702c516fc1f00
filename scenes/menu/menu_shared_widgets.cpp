/*
 * Adds pieces that belong to the menu as a whole: a marker point on the canvas, a login button in
 * the settings window and a hidden reward pop-up. AddMenuSharedWidgets runs the builders on a menu
 * whose bars and settings window already exist, because they read those widgets to place the
 * button and to find where reward icons land. The results are handed over by filling fields of the
 * SettigPanel and PlayerGetAssetDisplay components. IconOf and GoldLettering stand apart as
 * helpers for other builders.
 */
#include "scenes/menu/menu_shared_widgets.h"

#include <string>

#include "core/context/game_context.h"
#include "core/texts/static_text_language_selector.h"
#include "menu/game_ui_controller.h"
#include "menu/widgets/content_obj.h"
#include "menu/widgets/player_get_asset_display.h"
#include "menu/widgets/ui_animations.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"
#include "menu/settings/settig_panel.h"
#include "menu/widgets/text_color_gradient.h"
#include "store/services/facebook_utils.h"

namespace qv::scenes {

// Goes up from the number to its parent and looks there for a child named "icon", so the two must
// be siblings. An unset reference gives null, and so does a failed search, so callers may end up
// storing a null target.
Transform* IconOf(const Ref<Text>& counterNumber) {
    Text* t = counterNumber.get();
    return t ? t->transform()->parent()->Find("icon") : nullptr;
}

namespace {

using flow::Box;
using flow::Fill;
using flow::Paint;

constexpr float kWindowPop = 0.3f;
constexpr Color kWindowColor{0.20f, 0.23f, 0.36f, 1};

Text* LanguageLabel(const std::string& name, Transform* parent, const std::string& item, Vector2 anchor, Vector2 pos,
                    Vector2 size, int fontSize, Color color = Color::white()) {
    Text* t = flow::Label(name, parent, "", anchor, pos, size, fontSize, color);
    // The string stays empty; the selector holds the key of the wording. To change what such a
    // label says, change its key and not its text.
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

void PopsOut(GameObject* window) {
    auto* pop = window->AddComponent<UIPanelAnimationCtr>();
    pop->PopOutTime = kWindowPop;
}

Transform* Row(const std::string& name, Transform* panel, float y) {
    GameObject* row = Box(name, panel, {0.5f, 0.5f}, {0, y}, {640, 190});
    // With both expand flags off the tiles are not spread over the spare width but stay together
    // in the middle. Three tiles of 150 with two gaps of 20 take 490 of the 640.
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return row->transform();
}

// The tile: an icon, its amount below it, and the infinity mark that stands for 0.
ContentObj* TileTemplate(Transform* parent) {
    GameObject* tile = GameObject::CreateWith<RectTransform>("ContentObj", parent);
    flow::Rt(tile)->SetSizeDelta({150, 180});
    Paint(tile, Color{0, 0, 0, 0.25f}, "ui_panel", false);
    auto* obj = tile->AddComponent<ContentObj>();
    GameObject* icon = Box("Icon", tile->transform(), {0.5f, 0.5f}, {0, 20}, {ContentObj::kIconSize, ContentObj::kIconSize});
    obj->image = Paint(icon, Color::white(), {}, false);
    obj->m_text = flow::Label("Amount", tile->transform(), "", {0.5f, 0}, {0, 24}, {150, 40}, 30);
    Text* infinite = flow::Label("Infinite", tile->transform(), "\u221E", {0.5f, 0}, {0, 24}, {150, 40}, 36);
    infinite->gameObject()->SetActive(false);
    obj->Infinite = infinite->gameObject();
    // This tile is a template and not one to show, so it stays inactive.
    tile->SetActive(false);
    return obj;
}

void BuildRewardPopUp(GameUIController& c, Transform* canvas) {
    // The component sits on the root, which stays active; only the panel below it is hidden at the
    // end.
    GameObject* root = Fill("PlayerGetAssetDisplay", canvas);
    auto* popUp = root->AddComponent<PlayerGetAssetDisplay>();

    // The visible panel is the first child; a tap anywhere on it closes it.
    GameObject* panel = Fill("Panel", root->transform());
    Paint(panel, Color{0, 0, 0, 0.7f}, {}, false);
    GameObject* screen = Fill("ScreenBtn", panel->transform());
    Paint(screen, Color{0, 0, 0, 0}, {}, true);
    popUp->screenBtn = screen->AddComponent<Button>();

    GameObject* window = Box("Window", panel->transform(), {0.5f, 0.5f}, {0, 0}, {680, 620});
    Paint(window, kWindowColor, "ui_window_panel", false);
    PopsOut(window);
    GameObject* titles = Box("AllTitleParent", window->transform(), {0.5f, 1}, {0, -60}, {600, 70});
    // The five titles lie on the same spot with keys key_rewardTitle_0 to key_rewardTitle_4. Just
    // one may be active at a time, and it is number 0 to begin with.
    for (int i = 0; i < 5; ++i) {
        Text* t = LanguageLabel("Title" + std::to_string(i), titles->transform(), "key_rewardTitle_" + std::to_string(i),
                                {0.5f, 0.5f}, {0, 0}, {600, 70}, 42, Color{1, 0.85f, 0.3f, 1});
        t->gameObject()->SetActive(i == 0);
    }
    popUp->AllTitleParent = titles->transform();
    popUp->content = Row("Content", window->transform(), 95);
    popUp->stoneContainer = Row("ContentStone", window->transform(), -105);
    Text* tap = LanguageLabel("TapText", window->transform(), "key_tapToContinue", {0.5f, 0}, {0, 40}, {600, 44}, 26,
                              Color{1, 1, 1, 0.8f});
    tap->gameObject()->AddComponent<BreathAnimation>()->endValue = 1.08f;
    panel->SetActive(false);

    // Built after the panel and beside it, not inside it: the panel has to remain the root's first
    // child.
    popUp->contentObj = TileTemplate(root->transform());
    PlayerGetAssetDisplay::ContentSprite& s = popUp->contentSprite;
    s.coin = "ui_icon_coin";
    s.diamond = "ui_icon_diamond";
    s.stamina = "ui_icon_stamina";
    s.magicStone = "ui_icon_stone_hp";
    s.yellowStone = "ui_icon_stone_damage";
    s.purpleStone = "ui_icon_stone_effect";
    s.luckMed = "ui_potion_lucky";
    s.powerMed = "ui_potion_damage";
    s.magicMed = "ui_potion_magic";

    // The icons fly to the counters of the top bar, the stones to the heroes tab and the
    // potions to the battle tab.
    popUp->coinPos = IconOf(c.topPanel.coin.CoinNum);
    popUp->diamondPos = IconOf(c.topPanel.diamond.DiamondNum);
    popUp->staminaPos = IconOf(c.topPanel.hp.HpNum);
    // Without its tab button a target is simply left unset, and the rest of the pop-up is still
    // built.
    if (Button* heroes = c.bottomPanel.character.button.get()) popUp->stonesTargetPos = heroes->transform();
    if (Button* battle = c.bottomPanel.chooseLevel.button.get()) popUp->battlePos = battle->transform();
}

void BuildSocialLogin(GameUIController& c) {
    SettigPanel* panel = c.popOutPanel.settingPanel.panel.get();
    // With no settings window there is nothing to attach the button to, so the login is left out.
    if (!panel) return;
    GameObject* g = Box("FacebookLoginBtn", panel->transform(), {0.5f, 0.5f}, {0, -260}, {300, 80});
    Paint(g, Color{0.26f, 0.45f, 0.85f, 1}, "ui_button_blue", true);
    panel->loginText = LanguageLabel("Text", g->transform(), "key_socialLogin", {0.5f, 0.5f}, {0, 0}, {300, 80}, 30)
                           ->gameObject();
    GameObject* out = LanguageLabel("LogoutText", g->transform(), "key_socialLogout", {0.5f, 0.5f}, {0, 0}, {300, 80}, 30)
                          ->gameObject();
    // Both labels fill the same button, so one has to be hidden; the logged-out look is the
    // starting state.
    out->SetActive(false);
    panel->logoutText = out;
    panel->spx_login = Sprite("ui_button_blue");
    panel->spx_signOut = Sprite("ui_button_red");
    // The window handles the click: log in, or out when logged in.
    panel->facebookLoginButton = g->AddComponent<Button>();
    // Among the window's own buttons, under the language panel and the cloud dialogs.
    if (GameObject* lan = panel->languageDisplayPanel.get()) g->transform()->SetSiblingIndex(lan->transform()->GetSiblingIndex());
}

}  // namespace

TextColorGradient* GoldLettering(Text* t) {
    if (!t) return nullptr;
    // A component is added on each call, so call this once per text. The unlocked gradient has
    // keys at 0, 0.5 and 1, the locked one just at the two ends.
    auto* g = t->gameObject()->AddComponent<TextColorGradient>();
    g->gradientColorUnlock.colorKeys = {{Color{1, 0.96f, 0.62f, 1}, 0}, {Color{1, 0.8f, 0.25f, 1}, 0.5f},
                                        {Color{0.93f, 0.5f, 0.12f, 1}, 1}};
    g->gradientColorLocked.colorKeys = {{Color{0.9f, 0.9f, 0.92f, 1}, 0}, {Color{0.52f, 0.53f, 0.58f, 1}, 1}};
    return g;
}

void AddMenuSharedWidgets(GameUIController& c, Transform* canvas) {
    // A box of zero size, used purely as a position 260 above the centre. The result is not kept,
    // so its name is the way to find it.
    Box("GameUITipsLocation", canvas, {0.5f, 0.5f}, {0, 260}, {0, 0});
    BuildSocialLogin(c);
    BuildRewardPopUp(c, canvas);
}

}  // namespace qv::scenes

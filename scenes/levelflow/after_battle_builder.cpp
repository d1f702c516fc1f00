/*
 * Builds the windows around the end of a battle as object trees and hands their parts to the
 * components that run them. The pause button takes the panel it opens, so the panel is made first.
 * The revive window works differently: its builder is registered as a named template and runs when
 * that template is asked for, while the battle canvas holds just an empty place for it. Captions
 * come from the language sheets through a selector on each label.
 */
#include "scenes/levelflow/after_battle_builder.h"

#include "core/texts/static_text_language_selector.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/pause/battle_pause_button.h"
#include "levelflow/pause/battle_pause_panel.h"
#include "levelflow/revive/resurrect_game_obj_ctr.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "levelflow/win_stars/win_stars.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/resources.h"
#include "platform/ui/outline.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {
using namespace flow;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kWindow{0.20f, 0.23f, 0.36f, 1};
constexpr Color kDark{0.12f, 0.13f, 0.20f, 1};
constexpr Color kGold{1, 0.84f, 0.22f, 1};
constexpr Color kOrange{0.93f, 0.55f, 0.16f, 1};
constexpr Color kBlue{0.3f, 0.6f, 0.9f, 1};
constexpr Color kGreen{0.3f, 0.72f, 0.35f, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.55f, 1};
constexpr Color kDiamond{0.4f, 0.75f, 1, 1};

// A label whose text comes from the language sheets.
Text* Say(const std::string& name, Transform* parent, const std::string& item, Vector2 pos, Vector2 size, int fontSize,
          Color color = Color::white()) {
    Text* t = Label(name, parent, "", kCentre, pos, size, fontSize, color);
    t->gameObject()->AddComponent<StaticTextLanguageSelector>()->languagePackageMemberName = item;
    return t;
}

// A button with a caption from the language sheets.
Button* SayButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
                  const std::string& item, int fontSize) {
    // The button gets neither caption nor handler from MakeButton: the caption is the sheet label
    // added below, and callers attach the click themselves.
    Button* b = MakeButton(name, parent, kCentre, pos, size, color, "", fontSize, nullptr);
    Say("Text", b->transform(), item, {0, 0}, size, fontSize);
    return b;
}

template <class C, class F> void OnClick(Button* b, C* target, F f) {
    // The listener holds a Ref and not the raw pointer, so a click that comes after the target is
    // gone finds null and does nothing.
    Ref<C> ref(target);
    b->onClick.AddListener([ref, f] {
        if (C* c = ref.get()) (c->*f)();
    });
}

// A star row of the pause panel: lit or dark, its caption from the sheets with the level's
// number put in.
void StarRow(Transform* body, int order, float y, const std::string& item) {
    GameObject* row = Box("EnterGameTip" + std::to_string(order), body, kCentre, {0, y}, {540, 62});
    EnterGameTip* tip = row->AddComponent<EnterGameTip>();
    tip->orderID = order;
    tip->Bg = Paint(row, kDark);
    // The light and dark stars share one spot at the row's left edge. The row's EnterGameTip gets
    // both, as it does the two captions, so that it can show the pair that fits.
    GameObject* light = Box("lightStar", row->transform(), {0, 0.5f}, {36, 0}, {40, 40});
    Paint(light, kGold);
    GameObject* dark = Box("darkStar", row->transform(), {0, 0.5f}, {36, 0}, {40, 40});
    Paint(dark, Color{0.38f, 0.40f, 0.48f, 1});
    tip->lightStar = light;
    tip->darkStar = dark;
    auto caption = [&](const char* name, Color c) {
        // Centred at 30 and 440 wide, the caption spans -190 to 250 in the 540 wide row. The star
        // ends at -214, so they do not touch.
        Text* t = Label(name, row->transform(), "", kCentre, {30, 0}, {440, 56}, 26, c, TextAnchor::MiddleLeft);
        auto* sel = t->gameObject()->AddComponent<StaticTextLanguageSelector>();
        sel->languagePackageMemberName = item;
        // Row 1, the plain win, has no number in its caption. Rows 2 and 3 have theirs supplied by
        // the row's EnterGameTip.
        sel->hasFormatter = order != 1;
        sel->textFormatter = tip;
        return t->gameObject();
    };
    tip->lightText = caption("lightText", kGold);
    tip->darkText = caption("darkText", Color{0.7f, 0.72f, 0.8f, 1});
}

// One switch: its on and off buttons in one place, one of them shown.
void Switch(Transform* body, const std::string& name, const std::string& item, float y, Ref<GameObject>& onLook,
            Ref<GameObject>& offLook, Ref<Button>& onButton, Ref<Button>& offButton) {
    Say(name + "Label", body, item, {-130, y}, {240, 60}, 32);
    Button* on = SayButton(name + "On", body, {130, y}, {180, 70}, kGreen, "key_on", 30);
    Button* off = SayButton(name + "Off", body, {130, y}, {180, 70}, kGrey, "key_off", 30);
    // The results go straight into the caller's fields. Each button is handed over twice, as an
    // object to show or hide and as a Button to listen to; neither is hidden here.
    onLook = on->gameObject();
    offLook = off->gameObject();
    onButton = on;
    offButton = off;
}

void BuildReviveWindow(GameObject& root) {
    auto* ctr = root.AddComponent<ResurrectGameObjCtr>();
    GameObject* body = GameObject::CreateWith<RectTransform>("Body", root.transform());
    Rt(body)->SetAnchors(kCentre, kCentre);
    Rt(body)->SetSizeDelta({600, 560});
    Paint(body, kWindow, {}, true);
    Say("Title", body->transform(), "key_reviveAsk", {0, 200}, {540, 110}, 38, kGold);
    ctr->countdown = Label("Countdown", body->transform(), "", kCentre, {0, 110}, {400, 60}, 32);

    // Makes a button with a caption above and a diamond and price below, and returns the price
    // text too, so that the controller can change the number.
    auto priced = [&](const char* name, Color color) {
        Button* b = MakeButton(name, body->transform(), kCentre, {-140, -20}, {240, 110}, color, "", 30, nullptr);
        Say("Caption", b->transform(), "key_revive", {0, 22}, {220, 44}, 28);
        Paint(Box("Diamond", b->transform(), kCentre, {-30, -22}, {34, 34}), kDiamond);
        Text* price = Label("Price", b->transform(), "10", kCentre, {20, -22}, {80, 44}, 30);
        return std::make_pair(b, price);
    };
    // The orange and the grey button lie in exactly the same place, so only one should be visible
    // at a time. The controller gets both, each with its own price text.
    auto [buy, price] = priced("ResurrectBtn", kOrange);
    auto [gray, grayPrice] = priced("GrayButton", kGrey);
    ctr->ResurrectBtn = buy;
    ctr->diamond = price;
    ctr->GrayButton = gray;
    ctr->diamondGray = grayPrice;

    Button* ad = MakeButton("ReviveAdBtn", body->transform(), kCentre, {140, -20}, {240, 110}, kGreen, "", 30, nullptr);
    Say("Caption", ad->transform(), "key_watchAd", {0, 0}, {220, 100}, 28);
    // The ad button has a controller of its own, apart from the one that runs the window.
    auto* adCtr = ad->gameObject()->AddComponent<ResurrectADctr>();
    adCtr->mBtn = ad;

    // No click listener is attached in this builder: the controllers are given the buttons and
    // have to do that.
    ctr->CloseBtn = SayButton("CloseBtn", body->transform(), {0, -190}, {240, 84}, kGrey, "key_close", 32);
}
}  // namespace

void MakePauseButton(Transform* pauseObject, BattlePausePanel* panel) {
    // A top bar without a pause object is accepted and simply gets no button.
    if (!pauseObject) return;
    GameObject* g = pauseObject->gameObject();
    // Without this the picture could let the touch through and the button would never be pressed.
    if (Image* img = g->GetComponent<Image>()) img->raycastTarget = true;
    // Call this once per object, since each call adds another Button and another
    // BattlePauseButton.
    g->AddComponent<Button>();
    auto* button = g->AddComponent<BattlePauseButton>();
    button->battlePausePanel = panel;
}

BattlePausePanel* AddPausePanel(Transform* canvas) {
    GameObject* root = Fill("BattlePausePanel", canvas);
    // The dim catches every touch: nothing reaches the board while paused.
    Paint(root, Color{0, 0, 0, 0.6f}, {}, true);
    GameObject* body = Box("Body", root->transform(), kCentre, {0, 0}, {620, 980});
    Paint(body, kWindow, {}, true);
    auto* panel = root->AddComponent<BattlePausePanel>();
    Transform* b = body->transform();
    Say("Title", b, "key_pause", {0, 420}, {560, 90}, 56, kGold);
    // Rows are 62 high and 70 apart, which leaves a gap of 8.
    StarRow(b, 1, 310, "key_starWin");
    StarRow(b, 2, 240, "key_starKill");
    StarRow(b, 3, 170, "key_starHp");
    // This must stay a reference: Switch fills these fields, and with a copy the panel would never
    // see the buttons.
    MusicSoundSwitches& s = panel->music_Sound;
    Switch(b, "Music", "key_music", 60, s.musicOn, s.musicoff, s.buttonMusicOn, s.buttonMusicOff);
    Switch(b, "Sound", "key_sound", -30, s.soundOn, s.soundoff, s.buttonSoundOn, s.buttonSoundOff);
    OnClick(SayButton("ResumeBtn", b, {0, -150}, {300, 96}, kOrange, "key_resume", 40), panel,
            &BattlePausePanel::OnResumeClick);
    OnClick(SayButton("RestartBtn", b, {-150, -290}, {250, 90}, kBlue, "key_restart", 34), panel,
            &BattlePausePanel::OnRestartClick);
    OnClick(SayButton("ExitBtn", b, {150, -290}, {250, 90}, kGrey, "key_exit", 34), panel, &BattlePausePanel::OnExitClick);

    // The confirm window is added after the body, so it lies on top, and its own dim keeps touches
    // from the panel's buttons while it is open.
    GameObject* confirm = Fill("ConfirmWindow", root->transform());
    Paint(confirm, Color{0, 0, 0, 0.5f}, {}, true);
    GameObject* box = Box("Box", confirm->transform(), kCentre, {0, 0}, {560, 380});
    Paint(box, kDark, {}, true);
    // Both questions share one place in the box and the same two answer buttons, so the panel has
    // to show just the one being asked.
    panel->restartQuestion = Say("RestartAsk", box->transform(), "key_restartAsk", {0, 70}, {500, 170}, 32)->gameObject();
    panel->exitQuestion = Say("ExitAsk", box->transform(), "key_exitAsk", {0, 70}, {500, 170}, 32)->gameObject();
    panel->YesButton = SayButton("YesBtn", box->transform(), {-120, -110}, {200, 84}, kOrange, "key_yes", 34);
    panel->NoButton = SayButton("NoBtn", box->transform(), {120, -110}, {200, 84}, kGrey, "key_no", 34);
    panel->ConfirmWindow = confirm;
    return panel;
}

void AddWinCelebration(Transform* canvas, WinLosePaneCallBack* win) {
    GameObject* holder = Fill("WinSpineAnimation", canvas);
    // The component sits on the holder and the visible part is a child, so hiding the child does
    // not switch off the component that must show it.
    auto* celebration = holder->AddComponent<WinSpineAnimation>();
    celebration->win = win;
    GameObject* show = Fill("Celebration", holder->transform());
    Paint(show, Color{1, 0.85f, 0.3f, 0.25f});
    auto* spine = show->AddComponent<SkeletonGraphic>();
    spine->skeletonName = "Ui_WinCelebration";
    Text* title = Say("Victory", show->transform(), "key_victory", {0, 160}, {700, 160}, 110, kGold);
    title->gameObject()->AddComponent<Outline>()->effectColor = {0.35f, 0.15f, 0, 1};
    celebration->celebration = show;
}

// The holder is empty and is known by its name alone, which comes from the controller's constant
// so that both sides agree.
void AddReviveLocation(Transform* canvas) { Fill(ResurrectGameObjCtr::kLocation, canvas); }

// This has to run before the template is first asked for by name.
void RegisterReviveTemplate() { Resources::Register(ResurrectGameObjCtr::kTemplate, BuildReviveWindow); }

}  // namespace qv::scenes

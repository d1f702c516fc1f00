/*
 * Builds the main menu scene in code: camera and music, one canvas with pages, bars and pop-ups,
 * and a second canvas for the tutorial. Build creates the GameUIController first and passes it by
 * reference to the builders, which store the widgets they make in its fields for later builders
 * and the running menu to use. The order of calls matters, because later steps read fields set by
 * earlier ones and later siblings on the canvas lie over earlier ones. Handlers added here hold
 * Ref handles and check them on each click. RegisterChooseLevelScene gives Build to the scene
 * manager.
 */
#include "scenes/menu/choose_level_scene.h"
#include "scenes/levelflow/chapter_map_builder.h"
#include "scenes/levelflow/end_panels_builder.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/menu/menu_shared_widgets.h"
#include "scenes/menu/hero_page_builder.h"
#include "scenes/menu/sign_in_builder.h"
#include "scenes/menu/bestiary_builder.h"
#include "scenes/menu/store_page_builder.h"
#include "scenes/menu/stamina_window_builder.h"
#include "scenes/menu/quests_page_builder.h"
#include "menu/buy_hp_panel_ctr.h"
#include "scenes/menu/offers_builder.h"
#include "scenes/menu/vip_window_builder.h"
#include "scenes/menu/menu_layout.h"
#include "menu/startup/pop_window_manager.h"
#include "store/offers/package_in_turn_mgr.h"
#include "store/sub_scription_window_ctr.h"

#include <string>

#include "core/time/display_inifinite_remain_time.h"
#include "core/flow/loading_controller.h"
#include "core/time/recover_time.h"
#include "core/contracts/back2_shop.h"
#include "menu/widgets/canvas_root.h"
#include "menu/widgets/game_object_identifier.h"
#include "menu/game_ui_controller.h"
#include "menu/widgets/hp_text.h"
#include "menu/settings/data_process_window.h"
#include "menu/settings/settig_panel.h"
#include "store/services/rate_us_ctr.h"
#include "devtools/debug_test.h"
#include "core/texts/language_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/tutorial/tutorial_step_executer.h"

namespace qv::scenes {
namespace {

using Ctrl = GameUIController;

// The bar heights also serve as the top and bottom insets of the pages and the chapter overview,
// so changing one here moves the bar and the page edge together.
constexpr float kTopBarHeight = 130;
constexpr float kBottomBarHeight = 150;
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kBarColor{0.10f, 0.12f, 0.22f, 0.92f};
constexpr Color kPageColor{0.13f, 0.16f, 0.28f, 0.85f};
constexpr Color kTabOff{0.22f, 0.25f, 0.38f, 1};
constexpr Color kTabOn{0.95f, 0.68f, 0.18f, 1};

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Node;
using flow::Rt;
using flow::SheetLabel;

// Menu surfaces catch touches unless told otherwise.
Image* Paint(GameObject* g, Color c, const std::string& sprite = {}, bool catchesTouches = true) {
    // Differs from flow::Paint in its default alone: here a surface catches touches unless the
    // caller passes false. Decorations laid over a button pass false, so that they don't take the
    // press meant for it.
    return flow::Paint(g, c, sprite, catchesTouches);
}

// A button whose caption, if any, is a sheet item.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                   const std::string& sprite = {}, const std::string& captionItem = {}, int fontSize = 30) {
    // The caption becomes a child named "Text" and is left out when no item is given. No action is
    // attached, so the caller adds a listener or stores the button in a controller's field.
    GameObject* g = Box(name, parent, anchor, pos, size);
    Paint(g, color, sprite.empty() ? "ui_button" : sprite);  // the white button art takes the colour
    Button* b = g->AddComponent<Button>();
    if (!captionItem.empty()) SheetLabel("Text", g->transform(), captionItem, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    return b;
}

// A button marked with a sign ("+", the cross) rather than a word.
Button* SignButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                   const std::string& sign, int fontSize) {
    // MakeButton is called without a caption item, so it adds no "Text" child and the literal sign
    // can take that name without a duplicate. The sign doesn't come from the sheet.
    Button* b = MakeButton(name, parent, anchor, pos, size, color);
    Label("Text", b->transform(), sign, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    return b;
}

// One counter of the top bar: icon, number, and the "+" that opens its window or page.
Text* Counter(const std::string& name, Transform* bar, float x, const std::string& icon, Color iconColor,
              Ref<Button>& button, GameObject** holder = nullptr) {
    // The new button goes out through the reference parameter and the number through the return
    // value. A caller that wants to hang more under the counter passes holder to receive the box
    // itself. The top bar places counters at 120, 360 and 600; at 210 wide that leaves 30 between
    // neighbours.
    GameObject* g = Box(name, bar, {0, 0.5f}, {x, -8}, {210, 64});
    Paint(g, Color{0, 0, 0, 0.35f}, "ui_panel", false);
    Paint(Box("icon", g->transform(), {0, 0.5f}, {30, 0}, {56, 56}), Color::white(), icon, false);
    Text* number = Label(name + "Num", g->transform(), "0", {0.5f, 0.5f}, {6, 0}, {110, 56}, 30);
    button = SignButton(name + "Button", g->transform(), {1, 0.5f}, {-28, 0}, {48, 48}, Color{0.3f, 0.78f, 0.3f, 1}, "+",
                        34);
    if (holder) *holder = g;
    return number;
}

// The page fills the space between the two bars and starts switched off. Its tint takes no
// touches, so what the page holds must catch its own.
GameObject* Page(const std::string& name, Transform* canvas, const std::string& titleItem) {
    GameObject* page = Fill(name, canvas, 0, 0, kTopBarHeight, kBottomBarHeight);
    Paint(page, kPageColor, {}, false);
    SheetLabel("Title", page->transform(), titleItem, {0.5f, 1}, {0, -60}, {600, 80}, 44);
    page->SetActive(false);
    return page;
}

// Builds one tab with its two looks stacked, the plain one on and the highlighted one off. The
// icon and caption are added after both so that they stay visible over either look. The entry
// returned has its button and looks set but no content, which the caller has to link.
Ctrl::BottomButton Tab(const std::string& name, Transform* bar, int slot, const std::string& captionItem,
                       const std::string& icon) {
    Ctrl::BottomButton tab;
    // A quarter of the 720 wide bar is 180. Slot 2 is centred at 180 * 2.5 = 450 and is 172 wide,
    // which leaves 8 between tabs.
    float width = 720.f / 4;
    GameObject* g = Box(name, bar, {0, 0.5f}, {width * (float(slot) + 0.5f), 0}, {width - 8, kBottomBarHeight - 16});
    // Fully transparent but touchable, so the whole tab area presses the button while the visible
    // layers on top ignore touches.
    Paint(g, Color{1, 1, 1, 0});
    tab.button = g->AddComponent<Button>();
    GameObject* off = Fill("disable", g->transform());
    Paint(off, kTabOff, "ui_panel", false);
    GameObject* on = Fill("active", g->transform());
    Paint(on, kTabOn, "ui_panel", false);
    on->SetActive(false);
    tab.disable = off;
    tab.active = on;
    Paint(Box("icon", g->transform(), {0.5f, 0.5f}, {0, 14}, {70, 70}), Color{1, 1, 1, 1}, icon, false);
    SheetLabel("Text", g->transform(), captionItem, {0.5f, 0}, {0, 22}, {width, 36}, 24);
    return tab;
}

void BuildTopBar(Ctrl& c, Transform* canvas) {
    GameObject* bar = Node("TopPanel", canvas);
    // Anchored to both top corners with a width delta of 0, the bar spans the canvas at any width;
    // the pivot on its top edge makes it hang down from there by its height.
    Rt(bar)->SetAnchors({0, 1}, {1, 1});
    Rt(bar)->SetPivot({0.5f, 1});
    Rt(bar)->SetSizeDelta({0, kTopBarHeight});
    Rt(bar)->SetAnchoredPosition({0, 0});
    Paint(bar, kBarColor, "ui_panel");
    c.topPanel.TopPanelGameobject = bar;

    // Receives the stamina counter's box, because the unlimited sign, HpText and both countdowns
    // are attached to it.
    GameObject* hp = nullptr;
    Text* hpNum = Counter("Hp", bar->transform(), 120, "ui_icon_stamina", Color{0.35f, 0.85f, 0.45f, 1},
                          c.topPanel.hp.button, &hp);
    hpNum->gameObject()->name = "HpNum";
    c.topPanel.hp.HpNum = hpNum;
    // The unlimited sign stands where the number is while unlimited stamina runs.
    Text* infinite = Label("HpInfinite", hp->transform(), "\u221E", {0.5f, 0.5f}, {6, 0}, {110, 56}, 40);
    // Starts hidden because it occupies the same spot as the number; HpText gets both objects
    // below.
    infinite->gameObject()->SetActive(false);
    HpText* hpText = hp->AddComponent<HpText>();
    hpText->text = hpNum->gameObject();
    hpText->textInifinite = infinite->gameObject();
    // The stamina countdowns under the counter.
    Text* recover = Label("RecoverTime", hp->transform(), "", {0.5f, 0}, {-52, -14}, {104, 26}, 20);
    // The two countdowns are 104 wide and centred at -52 and 52, so they meet in the middle
    // without overlapping.
    recover->gameObject()->AddComponent<RecoverTime>();
    Text* unlimited = Label("InfiniteRemainTime", hp->transform(), "", {0.5f, 0}, {52, -14}, {104, 26}, 20);
    unlimited->gameObject()->AddComponent<DisplayInifiniteRemainTime>();

    Text* diamondNum = Counter("diamond", bar->transform(), 360, "ui_icon_diamond", Color{0.4f, 0.75f, 1, 1},
                               c.topPanel.diamond.button);
    // Counter named this after its box, "diamondNum"; the object is renamed with a capital D. The
    // coin number is treated the same way.
    diamondNum->gameObject()->name = "DiamondNum";
    c.topPanel.diamond.DiamondNum = diamondNum;
    Text* coinNum = Counter("coin", bar->transform(), 600, "ui_icon_coin", Color{1, 0.82f, 0.2f, 1},
                            c.topPanel.coin.button);
    coinNum->gameObject()->name = "CoinNum";
    c.topPanel.coin.CoinNum = coinNum;
}

void BuildBottomBar(Ctrl& c, Transform* canvas) {
    GameObject* bar = Node("BottomPanel", canvas);
    // The mirror of the top bar: anchored to both bottom corners with the pivot on the bottom
    // edge, so it grows upward from the screen's lower edge.
    Rt(bar)->SetAnchors({0, 0}, {1, 0});
    Rt(bar)->SetPivot({0.5f, 0});
    Rt(bar)->SetSizeDelta({0, kBottomBarHeight});
    Rt(bar)->SetAnchoredPosition({0, 0});
    Paint(bar, kBarColor, "ui_panel");
    c.bottomPanel.BottomPanelGameobject = bar;
    // The slot numbers run from 0 to 3, left to right. Each assignment replaces the whole tab
    // entry with what Tab returns, including its content field.
    c.bottomPanel.chooseLevel = Tab("BattleBtn", bar->transform(), 0, "key_battle", "ui_tab_battle");
    c.bottomPanel.character = Tab("CharacterBtn", bar->transform(), 1, "key_heroes", "ui_tab_heroes");
    c.bottomPanel.achievement = Tab("AchievementBtn", bar->transform(), 2, "key_quests", "ui_tab_achievements");
    c.bottomPanel.store = Tab("StoreBtn", bar->transform(), 3, "key_shop", "ui_tab_store");
    // The red dots' anchors.
    c.bottomPanel.character.button->gameObject()->AddComponent<GameObjectIdentifier>()->m_name =
        GameObjectIdentifier::IDName::characterBottom;
    c.bottomPanel.achievement.button->gameObject()->AddComponent<GameObjectIdentifier>()->m_name =
        GameObjectIdentifier::IDName::achievment;
}

// Builds the overview and the level map as siblings under one panel, with the overview showing and
// the map off. Other builders later hang their entrances on the overview, so this has to run
// before them.
void BuildChapters(Ctrl& c, Transform* canvas) {
    GameObject* panel = Fill("ChapterPanel", canvas);
    c.chapter.ChapterPanel = panel;

    GameObject* overview = Fill("ChapterOverview", panel->transform(), 0, 0, kTopBarHeight, kBottomBarHeight);
    c.chapter.ChapterOverview = overview;
    SheetLabel("Title", overview->transform(), "key_chapters", {0.5f, 1}, {0, -45}, {600, 60}, 40);
    // Under the title: the row of the sign-in, calendar and bestiary entrances and the offer slot.
    GameObject* grid = Fill("ChapterGrid", overview->transform(), 20, 20, menu_layout::kChapterGridTop, 10);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Three cells and two gaps need 3 * 216 + 2 * 12 = 672, which fits the 680 left on a 720 wide
    // canvas after the side insets of 20. Widening the cells or the spacing by much would push the
    // columns past those insets.
    layout->cellSize = {216, 190};
    layout->spacing = {12, 8};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = TextAnchor::UpperCenter;
    // Chapters count from 1 in names, sprites and labels but from 0 in the controller's arrays,
    // hence the k - 1 below. The first chapter's button and text carry no number in their names.
    for (int k = 1; k <= Ctrl::kChapterCount; ++k) {
        std::string n = std::to_string(k);
        GameObject* slot = Node("ChapterSlot" + n, grid->transform());
        Rt(slot)->SetSizeDelta({216, 190});
        // Each chapter button sits in the middle of its slot.
        std::string buttonName = k == 1 ? "ChapterEnterMapBtn" : "ChapterEnterMapBtn" + n;
        // The button is a child of the slot and not of the grid, so the grid sizes the slot while
        // the button keeps its own size.
        Button* b = MakeButton(buttonName, slot->transform(), {0.5f, 0.5f}, {0, 0}, menu_layout::kChapterButtonSize,
                               Color::white(), "ui_chapter_" + n);
        // Just the first chapter's button gets this tag; a lookup by tag then finds a single
        // object.
        if (k == 1) b->gameObject()->tag = "TutorialFirstButton";
        flow::NumberedLabel("Name", b->transform(), "key_chapter", k, {0.5f, 1}, {0, -36}, {200, 44}, 30);
        Paint(Box("star", b->transform(), {0.5f, 0}, {-52, 40}, {40, 40}), Color::white(), "ui_icon_star", false);
        std::string textName = k == 1 ? "ChapterText" : "ChapterText" + n;
        c.chapter.ChapterEnterMapBtn[size_t(k - 1)] = b;
        // "0/75" is the text the label starts with; the controller keeps the label so the count
        // can be replaced.
        c.chapter.ChapterText[size_t(k - 1)] =
            Label(textName, b->transform(), "0/75", {0.5f, 0}, {20, 40}, {120, 40}, 28, kInk, TextAnchor::MiddleLeft);
    }

    // The level map of the chapter picked; the map's own content draws itself in here.
    GameObject* map = Fill("ChooseLevelMap", panel->transform());
    // The backdrop ignores touches, so it can't take presses from map content.
    Paint(map, Color::white(), "map_bg", false);
    c.chapter.ChooseLevelMap = map;
    GameObject* mapBar = Box("ReadyTopBar", map->transform(), {0.5f, 1}, {0, -60}, {720, 120});
    Paint(mapBar, kBarColor, "ui_panel", false);
    c.chapter.backToMainUI_btn = MakeButton("backToMainUI_btn", mapBar->transform(), {0, 0.5f}, {80, 0}, {120, 80},
                                            Color{0.85f, 0.35f, 0.3f, 1}, {}, "key_back", 28);
    Paint(Box("icon", mapBar->transform(), {1, 0.5f}, {-190, 0}, {56, 56}), Color::white(), "ui_icon_stamina", false);
    // This label sits in the map's bar, yet it is stored with the top bar's fields next to the
    // other stamina number.
    c.topPanel.readyPanleStamina = Label("readyPanleStamina", mapBar->transform(), "0", {1, 0.5f}, {-95, 0},
                                         {120, 56}, 30);
    SheetLabel("Title", map->transform(), "key_levelMap", {0.5f, 0.5f}, {0, 0}, {600, 80}, 44);
    map->SetActive(false);
}

// A sliding switch: the knob runs between its on marker (right) and off marker (left), and the
// grey fill behind it grows as it goes off.
template <class Ctr>
Ctr* Toggle(const std::string& name, Transform* window, float y, const std::string& captionItem) {
    // Ctr has to offer onPos, offPos, fill, onImage, offImage and button, since all of them are
    // assigned here. The knob is built at the on marker, 48 right of the centre, so the switch
    // looks on until its controller moves it.
    SheetLabel(name + "Label", window, captionItem, {0.5f, 0.5f}, {-120, y}, {260, 56}, 32, kInk, TextAnchor::MiddleLeft);
    GameObject* track = Box(name, window, {0.5f, 0.5f}, {150, y}, {160, 64});
    Paint(track, Color{0.35f, 0.8f, 0.45f, 1}, "ui_progress_bg");
    GameObject* fill = Node("Fill", track->transform());
    Rt(fill)->Stretch();
    Image* fillImage = Paint(fill, Color{0.55f, 0.55f, 0.6f, 1}, "ui_progress_fill", false);
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    // Origin 1 of a horizontal fill is the right end, so the grey spreads leftward from the side
    // the knob leaves.
    fillImage->fillOrigin = 1;
    GameObject* onMark = Box("OnPos", track->transform(), {0.5f, 0.5f}, {48, 0}, {0, 0});
    GameObject* offMark = Box("OffPos", track->transform(), {0.5f, 0.5f}, {-48, 0}, {0, 0});
    GameObject* knob = Box("Knob", track->transform(), {0.5f, 0.5f}, {48, 0}, {60, 60});
    Paint(knob, Color::white(), "ui_knob", false);
    Ctr* ctr = knob->AddComponent<Ctr>();
    ctr->onPos = onMark->transform();
    ctr->offPos = offMark->transform();
    ctr->fill = fillImage;
    // Both states use the same knob picture, so only the knob's place and the grey fill tell on
    // from off.
    ctr->onImage = Sprite("ui_knob");
    ctr->offImage = Sprite("ui_knob");
    // The button is on the track and not on the knob, so a press anywhere along the switch counts,
    // wherever the knob stands.
    ctr->button = track->AddComponent<Button>();
    return ctr;
}

// The language panel: nine buttons, each with its plain and its chosen look, and a close button.
void BuildLanguagePanel(SettigPanel& panel, Transform* window) {
    // The item, name and field arrays below run in parallel, and the shared index also becomes
    // each button's LanID. A language has to keep the same position in all three, and moving it
    // changes the id that its button reports.
    GameObject* g = Box("LanguagePanel", window, {0.5f, 0.5f}, {0, 0}, {600, 760});
    Paint(g, Color::white(), "ui_window_panel");
    SheetLabel("Title", g->transform(), "key_language", {0.5f, 1}, {0, -50}, {500, 70}, 40);
    static const char* kItems[9] = {"key_lanEn", "key_lanZh", "key_lanFan", "key_lanFa", "key_lanDe",
                                    "key_lanXiBanYa", "key_lanPutaoYa", "key_lanTuerQi", "key_lanRussian"};
    static const char* kNames[9] = {"buttonEn", "buttonZh", "buttonFan", "buttonFa", "buttonDe",
                                    "buttonXiBanYa", "buttonPutaoYa", "buttonTuerQi", "buttonRussian"};
    Ref<Button>* fields[9] = {&panel.otherObjs.buttonEn,      &panel.otherObjs.buttonZh,      &panel.otherObjs.buttonFan,
                              &panel.otherObjs.buttonFa,      &panel.otherObjs.buttonDe,      &panel.otherObjs.buttonXiBanYa,
                              &panel.otherObjs.buttonPutaoYa, &panel.otherObjs.buttonTuerQi, &panel.otherObjs.buttonRussian};
    for (int k = 0; k < 9; ++k) {
        // Fills a grid of three columns row by row: k = 5 gives x = -180 + 180 * 2 = 180 and y =
        // 170 - 150 = 20, the right end of the middle row.
        float x = -180 + 180 * float(k % 3);
        float y = 170 - 150 * float(k / 3);
        GameObject* b = Box(kNames[k], g->transform(), {0.5f, 0.5f}, {x, y}, {170, 110});
        // An invisible surface takes the touches for the whole button, since both looks drawn over
        // it ignore them.
        Paint(b, Color{0, 0, 0, 0}, {}, true);
        GameObject* plain = Fill("Plain", b->transform());
        Paint(plain, kTabOff, "ui_button", false);
        GameObject* chosen = Fill("Chosen", b->transform());
        Paint(chosen, kTabOn, "ui_button", false);
        chosen->SetActive(false);
        SheetLabel("Text", b->transform(), kItems[k], {0.5f, 0.5f}, {0, 0}, {160, 100}, 26);
        b->AddComponent<MutiLanButtonCtr>()->LanID = k;
        *fields[k] = b->AddComponent<Button>();
    }
    Ref<SettigPanel> owner(&panel);
    Button* close = SignButton("LanguageCloseBtn", g->transform(), {1, 1}, {-40, -40}, {64, 64},
                               Color{0.85f, 0.35f, 0.3f, 1}, flow::kCrossSign, 32);
    close->onClick.AddListener([owner] {
        if (SettigPanel* p = owner.get()) p->CloseLanguagePanel();
    });
    // Starts closed; the settings panel keeps the object so that it can be opened from there.
    g->SetActive(false);
    panel.languageDisplayPanel = g;
}

// A cloud dialog over the settings window: its question with yes and no, the busy text with
// cancel, the outcome with its confirm button; hidden until the window opens it.
template <class Ctr>
Ctr* BuildCloudDialog(const std::string& name, Transform* window, const std::string& askItem, const std::string& busyItem) {
    // Ctr supplies the groups mquest, mProcessing and mfinish and the method setWindowDisplay. The
    // three texts share one place, and the lone cancel and confirm buttons share another, so just
    // one group may be visible at a time.
    GameObject* root = Fill(name, window);
    Paint(root, Color{0, 0, 0, 0.6f});  // the window behind takes no touches
    GameObject* body = Box("Body", root->transform(), {0.5f, 0.5f}, {0, 0}, {540, 420});
    Paint(body, Color::white(), "ui_window_panel");
    Ctr* w = root->AddComponent<Ctr>();
    w->mquest.quest = SheetLabel("Quest", body->transform(), askItem, {0.5f, 0.5f}, {0, 60}, {460, 200}, 30, kInk);
    w->mquest.yes = MakeButton("CloudYesBtn", body->transform(), {0.5f, 0}, {120, 80}, {200, 80},
                               Color{0.3f, 0.75f, 0.4f, 1}, {}, "key_yes", 30);
    w->mquest.no = MakeButton("CloudNoBtn", body->transform(), {0.5f, 0}, {-120, 80}, {200, 80}, kTabOff, {}, "key_no", 30);
    w->mProcessing.processing =
        SheetLabel("Processing", body->transform(), busyItem, {0.5f, 0.5f}, {0, 60}, {460, 200}, 30, kInk);
    w->mProcessing.cancel = MakeButton("CloudCancelBtn", body->transform(), {0.5f, 0}, {0, 80}, {240, 80}, kTabOff, {},
                                       "key_cancel", 30);
    // The outcome's item is set when the answer comes.
    w->mfinish.finish = SheetLabel("Finish", body->transform(), "key_cloudSaved", {0.5f, 0.5f}, {0, 60}, {460, 200}, 30, kInk);
    w->mfinish.ok = MakeButton("CloudOkBtn", body->transform(), {0.5f, 0}, {0, 80}, {240, 80}, Color{0.3f, 0.75f, 0.4f, 1},
                               {}, "key_confirm", 30);
    // Comes after every group is filled in, so the switch to the question state has all its
    // widgets to work on, and before the dialog is hidden, so that it is already in that state
    // when first opened.
    w->setWindowDisplay(DataProcessWindowCtr::kQuestion);
    root->SetActive(false);
    return w;
}

// Needs the top bar built beforehand, since the stamina window is given the icon of the top bar's
// counter. All windows go into one layer after the dim background, which keeps them above it.
void BuildPopOuts(Ctrl& c, GameObject* controllerObject, Transform* canvas) {
    GameObject* layer = Fill("PopOutPanel", canvas);
    GameObject* dim = Fill("BgPanel", layer->transform());
    Paint(dim, Color{0, 0, 0, 0.6f});
    dim->SetActive(false);
    c.popOutPanel.BgPanel = dim;

    // The controller is fetched from its object to make a Ref. The closeButton helper copies it
    // into each listener, so these handlers stay valid after this function returns.
    Ref<Ctrl> ctrl(controllerObject->GetComponent<Ctrl>());
    auto closeButton = [ctrl](Transform* window) {
        Button* b = SignButton("CloseBtn", window, {1, 1}, {-40, -40}, {64, 64}, Color{0.85f, 0.35f, 0.3f, 1},
                               flow::kCrossSign, 32);
        b->onClick.AddListener([ctrl] {
            if (Ctrl* cc = ctrl.get()) cc->ClosePanel();
        });
    };

    GameObject* buyHp = Box("BuyHpPanel", layer->transform(), {0.5f, 0.5f}, {0, 0}, {600, 640});
    Paint(buyHp, Color::white(), "ui_window_panel");
    SheetLabel("Title", buyHp->transform(), "key_stamina", {0.5f, 1}, {0, -50}, {500, 70}, 40);
    // Goes from the number up to its counter box and down to the child named "icon". Without a
    // stamina number the icon is null; renaming that child in Counter would make this search miss
    // it.
    Transform* hpIcon = c.topPanel.hp.HpNum ? c.topPanel.hp.HpNum->transform()->parent()->Find("icon") : nullptr;
    c.buyHpInstance = BuildStaminaWindow(buyHp, hpIcon);
    closeButton(buyHp->transform());
    // This window is switched off right after it is built, while the settings window further down
    // is left on so that its components can wake.
    buyHp->SetActive(false);
    c.popOutPanel.buyHpPanel.BuyHpPanelObj = buyHp;

    // Awake when the menu loads: the window applies the stored switches, then hides itself.
    GameObject* settings = Box("SetPanel", layer->transform(), {0.5f, 0.5f}, {0, 0}, {600, 900});
    Paint(settings, Color::white(), "ui_window_panel");
    GoldLettering(SheetLabel("Title", settings->transform(), "key_settings", {0.5f, 1}, {0, -50}, {500, 70}, 44));
    SettigPanel* panel = settings->AddComponent<SettigPanel>();
    // The two switches differ in their controller type; their look and wiring come from the same
    // template.
    panel->musicBtn = Toggle<MusicVolumeCtr>("MusicVolume", settings->transform(), 230, "key_music");
    panel->soundBtn = Toggle<SoundVolumeCtr>("SoundVolume", settings->transform(), 140, "key_sound");
    panel->languageDisplay = MakeButton("LanguageBtn", settings->transform(), {0.5f, 0.5f}, {0, 40}, {420, 80},
                                        Color{0.95f, 0.68f, 0.18f, 1}, {}, "key_language", 30);
    panel->contactUs = MakeButton("ContactUsBtn", settings->transform(), {0.5f, 0.5f}, {-110, -60}, {200, 80},
                                  Color{0.35f, 0.6f, 0.9f, 1}, {}, "key_contactUs", 26);
    panel->rateUs = MakeButton("RateUsBtn", settings->transform(), {0.5f, 0.5f}, {110, -60}, {200, 80},
                               Color{0.35f, 0.6f, 0.9f, 1}, {}, "key_rateUs", 26);
    panel->facebookShareButton = MakeButton("FacebookShareBtn", settings->transform(), {0.5f, 0.5f}, {0, -160},
                                            {300, 80}, Color{0.26f, 0.45f, 0.85f, 1}, {}, "key_share", 28);
    // The cloud dialogs, each opened by its button once the games service signs the player in.
    Ref<SettigPanel> owner(panel);
    // The cloud buttons are 250 wide and centred at -135 and 135, which leaves 20 between them.
    // They just ask the panel to open a dialog; the dialogs themselves are built and handed over
    // below.
    MakeButton("CloudSaveBtn", settings->transform(), {0.5f, 0.5f}, {-135, -355}, {250, 76}, Color{0.35f, 0.7f, 0.55f, 1},
               {}, "key_cloudSave", 26)
        ->onClick.AddListener([owner] {
            if (SettigPanel* p = owner.get()) p->OpenSaveGameDataProcessDialog();
        });
    MakeButton("CloudLoadBtn", settings->transform(), {0.5f, 0.5f}, {135, -355}, {250, 76}, Color{0.35f, 0.7f, 0.55f, 1},
               {}, "key_cloudLoad", 26)
        ->onClick.AddListener([owner] {
            if (SettigPanel* p = owner.get()) p->OpenLoadGameDataProcessDialog();
        });
    BuildLanguagePanel(*panel, settings->transform());
    closeButton(settings->transform());
    // Both dialogs are made after the window's other widgets, its close button included, so an
    // open dialog covers them and has to be answered first.
    panel->saveWindow = BuildCloudDialog<SaveDataWindowCtr>("SaveDataWindow", settings->transform(), "key_cloudSaveAsk",
                                                            "key_cloudSaving");
    panel->loadWindow = BuildCloudDialog<SyncDataWindowCtr>("SyncDataWindow", settings->transform(), "key_cloudLoadAsk",
                                                            "key_cloudLoading");
    c.popOutPanel.settingPanel.panel = panel;

    // The window's language choice goes to the language manager, which reloads the game in it.
    LanguageManager* languages = GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    // The language manager lives on an object of its own outside the canvas, so it and the panel
    // are held by separate Refs and either may be gone when the event fires.
    Ref<LanguageManager> manager(languages);
    Ref<SettigPanel> chooser(panel);
    panel->lanValueChanged.AddListener([manager, chooser] {
        LanguageManager* m = manager.get();
        SettigPanel* p = chooser.get();
        // The choice is read from the panel when the event fires and not captured when the
        // listener is added, so the manager gets the current value.
        if (m && p) m->OnLanguageChanged(p->LanValue());
    });
    c.popOutPanel.settingPanel.SetPanel = settings;
}

// The rate-us pop-up: its mask first, its body second; both hidden until a prompt opens.
void BuildRateUs(Transform* canvas) {
    // The controller sits on the root, which stays on while the mask and the body are hidden. It
    // is added after both children are in place and is given no fields here, so the order of the
    // children matters.
    GameObject* root = Fill("RateUsPanel", canvas);
    GameObject* mask = Fill("BlackMask", root->transform());
    Paint(mask, Color{0, 0, 0, 0.6f});
    mask->SetActive(false);
    GameObject* body = Box("Contents", root->transform(), {0.5f, 0.5f}, {0, 0}, {600, 460});
    Paint(body, Color::white(), "ui_window_panel");
    SheetLabel("Title", body->transform(), "key_rateUs", {0.5f, 1}, {0, -50}, {500, 70}, 40);
    SheetLabel("Ask", body->transform(), "key_rateUsAsk", {0.5f, 0.5f}, {0, 40}, {520, 140}, 30);
    body->SetActive(false);
    RateUsCtr* ctr = root->AddComponent<RateUsCtr>();
    Ref<RateUsCtr> self(ctr);
    // Both buttons act through the same Ref: this one calls RateUs and the other NotRate.
    MakeButton("RateUsConfirmBtn", body->transform(), {0.5f, 0}, {130, 80}, {220, 80}, Color{0.3f, 0.75f, 0.4f, 1},
               {}, "key_rateUs", 28)
        ->onClick.AddListener([self] {
            if (RateUsCtr* r = self.get()) r->RateUs();
        });
    MakeButton("RateUsLaterBtn", body->transform(), {0.5f, 0}, {-130, 80}, {220, 80}, kTabOff, {}, "key_notNow", 28)
        ->onClick.AddListener([self] {
            if (RateUsCtr* r = self.get()) r->NotRate();
        });
}

// The developer panel: an entry button over the tab bar and a panel of fields,
// each a preset amount with its apply button. Shown only in debug mode.
void BuildDebugTools(Ctrl& c, Transform* canvas) {
    GameObject* holder = Node("DebugTest", canvas);
    DebugTest* d = holder->AddComponent<DebugTest>();
    // Above the tab bar's right end, clear of the side buttons under the top bar.
    Button* entry = MakeButton("DebugBtn", canvas, {1, 0}, {-75, kBottomBarHeight + 22}, {130, 40},
                               Color{0.85f, 0.3f, 0.3f, 1}, {}, "key_debugTools", 20);
    // The entry is handed over twice, once as an object and once as its button.
    d->b_debug = entry->gameObject();
    d->debugButton = entry;
    GameObject* scroll = Box("DebugScroll", canvas, {0.5f, 0.5f}, {0, 0}, {600, 860});
    Paint(scroll, Color{0.1f, 0.1f, 0.15f, 0.95f}, "ui_panel");
    SheetLabel("Title", scroll->transform(), "key_debugTools", {0.5f, 1}, {0, -45}, {500, 60}, 34);
    // Each row ties a preset amount to its apply button and text field through pointers to
    // members, so one loop can fill all the DebugTest fields. Button and field in a row must
    // belong together, or a press would go with another row's amount.
    struct Row {
        const char* name;
        const char* item;
        const char* amount;
        Ref<Button> DebugTest::*button;
        Ref<Text> DebugTest::*field;
    } rows[] = {
        {"coin", "key_debugGold", "1000", &DebugTest::coin, &DebugTest::coinInput},
        {"diamond", "key_debugDiamonds", "100", &DebugTest::diamond, &DebugTest::diamondInput},
        {"unlockN", "key_debugUnlock", "5", &DebugTest::unlockN, &DebugTest::unlockNInput},
        {"stone", "key_debugStones", "10", &DebugTest::stone, &DebugTest::stoneInput},
        {"combo", "key_debugCombo", "10", &DebugTest::combo, &DebugTest::comboInput},
        {"kill", "key_debugKills", "100", &DebugTest::kill, &DebugTest::killInput},
        {"upgrade", "key_debugUpgrades", "10", &DebugTest::upgrade, &DebugTest::upgradeInput},
    };
    // Rows go down by 90 from 270, so the seventh stands at 270 - 6 * 90 = -270, well inside the
    // 860 high panel. An added row continues downward by itself.
    float y = 270;
    for (const Row& r : rows) {
        SheetLabel(std::string(r.name) + "Label", scroll->transform(), r.item, {0.5f, 0.5f}, {-150, y}, {260, 60}, 26,
                   kInk, TextAnchor::MiddleLeft);
        GameObject* box = Box(std::string(r.name) + "Input", scroll->transform(), {0.5f, 0.5f}, {60, y}, {140, 60});
        Paint(box, Color{1, 1, 1, 0.15f}, "ui_panel", false);
        // Stores the new label in the DebugTest field named by the row; for the "coin" row this is
        // coinInput, which starts at "1000".
        d->*r.field = Label("Text", box->transform(), r.amount, {0.5f, 0.5f}, {0, 0}, {140, 60}, 28);
        d->*r.button = MakeButton(std::string(r.name) + "ApplyBtn", scroll->transform(), {0.5f, 0.5f}, {210, y},
                                  {140, 60}, Color{0.3f, 0.75f, 0.4f, 1}, {}, "key_debugApply", 24);
        y -= 90;
    }
    Ref<DebugTest> self(d);
    SignButton("DebugCloseBtn", scroll->transform(), {1, 1}, {-40, -40}, {64, 64}, Color{0.85f, 0.35f, 0.3f, 1},
               flow::kCrossSign, 32)
        ->onClick.AddListener([self] {
            if (DebugTest* t = self.get()) t->Close();
        });
    d->Scroll = scroll;
}

// Runs the builders in dependency order: controller, chapters and pages, bars, pop-outs, then the
// widgets that attach to them. Moving a call up may leave it with a controller field that isn't
// set yet.
void Build(Scene&) {
    // Set up ahead of the first sheet label, since nearly every caption below takes its text from
    // the sheet.
    flow::AddTextManager();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->localPosition = Vector3{0, 0, -10};
    camera->AddComponent<Camera>();
    // The music source sits on the camera, and the controller gets a pointer to it below.
    AudioSource* music = camera->AddComponent<AudioSource>();
    music->music = true;
    music->loop = true;
    music->clip = AudioClip::Load("Music", "menu");
    music->playOnAwake = true;

    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    canvas->AddComponent<CanvasRoot>();

    GameObject* controllerObject = GameObject::Create("GameUIController");
    // Taken as a reference to the live component, so what the builders write goes straight into
    // the controller that runs the menu.
    Ctrl& c = *controllerObject->AddComponent<Ctrl>();
    c.music = music;

    // The first child of the canvas, so all that follows is drawn over it; it ignores touches.
    GameObject* background = Fill("UIbg", canvas->transform());
    Paint(background, Color::white(), "ui_menu_bg", false);
    c.UIbg = background;

    BuildChapters(c, canvas->transform());
    // The three pages start hidden while the chapter panel stays on, so the menu first shows the
    // chapters. The hero and quest pages are filled while switched off.
    c.charactersPanel.CharacterPanel = Page("CharacterPanel", canvas->transform(), "key_heroes");
    BuildHeroPage(c.charactersPanel.CharacterPanel.get());
    c.achievementPanel.AchievementPanel = Page("AchievementPanel", canvas->transform(), "key_quests");
    BuildQuestsPage(c.achievementPanel.AchievementPanel.get());
    // Only the empty shop page is made here. Its place among the canvas children is fixed now,
    // under the bars, although its content is added after the pop-outs.
    c.store.storePanel = Page("storePanel", canvas->transform(), "key_shop");
    c.bottomPanel.chooseLevel.content = c.chapter.ChapterPanel;
    BuildTopBar(c, canvas->transform());

    // The settings button hangs under the top bar and goes with it.
    GameObject* side = Box("SidePanel", c.topPanel.TopPanelGameobject->transform(), {1, 0}, {-50, -50}, {80, 80});
    // The holder is 80 high and centred 50 below the bar's lower edge, so it starts 10 under the
    // bar. The VIP window later receives the same holder.
    c.sidePanel.Setting = MakeButton("Setting", side->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72},
                                     Color::white(), "ui_icon_setting");
    BuildBottomBar(c, canvas->transform());
    // BuildBottomBar assigns whole tab entries, so these three pages are linked after it has run.
    c.bottomPanel.character.content = c.charactersPanel.CharacterPanel;
    c.bottomPanel.achievement.content = c.achievementPanel.AchievementPanel;
    c.bottomPanel.store.content = c.store.storePanel;
    // Anchored to the bar's top left corner and raised by 18, the 28 high line stands from 4 to 32
    // above the bar instead of inside it.
    c.t_version = Label("t_version", c.bottomPanel.BottomPanelGameobject->transform(), "", {0, 1}, {110, 18},
                        {200, 28}, 18, Color{1, 1, 1, 0.6f}, TextAnchor::MiddleLeft);
    // Runs after BuildTopBar because the stamina window looks up the icon beside the top bar's
    // number.
    BuildPopOuts(c, controllerObject, canvas->transform());
    BuildStorePage(c, c.store.storePanel.get(), canvas->transform());
    AddChapterMap(canvas->transform());
    AddMenuSharedWidgets(c, canvas->transform());
    AddSignInWindow(c, canvas->transform());
    AddSignCalendar(c, canvas->transform());
    // Depends on BuildChapters, as the bestiary's entrance is attached to the chapter overview
    // stored there.
    AddBestiary(c, canvas->transform());
    BuildRateUs(canvas->transform());
    BuildDebugTools(c, canvas->transform());
    // The piggy bank's icon hangs under the top bar's stamina counter and goes with it.
    AddPiggyIcon(c.topPanel.TopPanelGameobject->transform(), {0, 0}, {70, -60});
    AddPiggyWindows(canvas->transform(), true);
    AddVipWindow(canvas->transform(), side->transform());
    // The rotating offer's slot closes the entrance row at its right end, under the VIP and
    // settings buttons, and shows with the overview only.
    GameObject* offerSlot = Box("OfferSlot", c.chapter.ChapterOverview->transform(), {1, 1}, {-64, -143}, {110, 130});
    // The slot is laid out at 110 by 130 and shown at 0.8, so it covers 88 by 104; whatever the
    // offer puts inside shrinks with it.
    offerSlot->transform()->localScale = Vector3{0.8f, 0.8f, 1};
    packageInTurnMgr* offers = AddOffers(canvas->transform(), offerSlot->transform());
    // The start-up chain knows every window it may open.
    if (PopWindowManager* chain = FindObjectOfType<PopWindowManager>(true)) {
        // Linked near the end, when the windows have been added. The search for the chain also
        // covers inactive objects, and if none is found both links are skipped.
        chain->SubScriptionWindowCtr_ = SubScriptionWindowCtr::instance;
        chain->packageInTurnMgr_ = offers;
    }

    // The tutorial's own canvas, over the menu.
    GameObject* tutorial = GameObject::CreateWith<RectTransform>("CanvasTutorial");
    Canvas* tc = tutorial->AddComponent<Canvas>();
    // The menu's canvas keeps its default order, and 10 puts the tutorial in front whatever is
    // added to the menu later.
    tc->sortingOrder = 10;
    tutorial->AddComponent<CanvasScaler>();
    // One executer type takes its scene from this field, so it has to be set to MainMenu here.
    tutorial->AddComponent<TutorialStepExecuter>()->m_GameScene = TutorialManager::Scene::MainMenu;
}

}  // namespace

// Registers the store templates before the scene, so they are in place by the time Build asks for
// a store page. No menu object is created here; Build is passed on as a function to be called
// later.
void RegisterChooseLevelScene() {
    RegisterStoreTemplates();
    SceneManager::Register(kChooseLevelSceneIndex, kChooseLevelSceneName, Build);
}

}  // namespace qv::scenes

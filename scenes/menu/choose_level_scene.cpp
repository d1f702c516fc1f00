#include "scenes/menu/choose_level_scene.h"
#include "scenes/levelflow/chapter_map_builder.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/menu/menu_shared_widgets.h"
#include "scenes/menu/hero_page_builder.h"
#include "scenes/menu/store_page_builder.h"

#include <string>

#include "core/time/display_inifinite_remain_time.h"
#include "core/flow/loading_controller.h"
#include "core/time/recover_time.h"
#include "core/contracts/back2_shop.h"
#include "menu/widgets/canvas_root.h"
#include "menu/widgets/game_object_identifier.h"
#include "menu/game_ui_controller.h"
#include "menu/widgets/hp_text.h"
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
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "quests/tutorial/tutorial_step_executer.h"

namespace qv::scenes {
namespace {

using Ctrl = GameUIController;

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
    return flow::Paint(g, c, sprite, catchesTouches);
}

// A button whose caption, if any, is a sheet item.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                   const std::string& sprite = {}, const std::string& captionItem = {}, int fontSize = 30) {
    GameObject* g = Box(name, parent, anchor, pos, size);
    Paint(g, color, sprite.empty() ? "ui_button" : sprite);  // the white button art takes the colour
    Button* b = g->AddComponent<Button>();
    if (!captionItem.empty()) SheetLabel("Text", g->transform(), captionItem, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    return b;
}

// A button marked with a sign ("+", the cross) rather than a word.
Button* SignButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                   const std::string& sign, int fontSize) {
    Button* b = MakeButton(name, parent, anchor, pos, size, color);
    Label("Text", b->transform(), sign, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    return b;
}

// One counter of the top bar: icon, number, and the "+" that opens its window or page.
Text* Counter(const std::string& name, Transform* bar, float x, const std::string& icon, Color iconColor,
              Ref<Button>& button, GameObject** holder = nullptr) {
    GameObject* g = Box(name, bar, {0, 0.5f}, {x, -8}, {210, 64});
    Paint(g, Color{0, 0, 0, 0.35f}, "ui_panel", false);
    Paint(Box("icon", g->transform(), {0, 0.5f}, {30, 0}, {56, 56}), Color::white(), icon, false);
    Text* number = Label(name + "Num", g->transform(), "0", {0.5f, 0.5f}, {6, 0}, {110, 56}, 30);
    button = SignButton(name + "Button", g->transform(), {1, 0.5f}, {-28, 0}, {48, 48}, Color{0.3f, 0.78f, 0.3f, 1}, "+",
                        34);
    if (holder) *holder = g;
    return number;
}

GameObject* Page(const std::string& name, Transform* canvas, const std::string& titleItem) {
    GameObject* page = Fill(name, canvas, 0, 0, kTopBarHeight, kBottomBarHeight);
    Paint(page, kPageColor, {}, false);
    SheetLabel("Title", page->transform(), titleItem, {0.5f, 1}, {0, -60}, {600, 80}, 44);
    page->SetActive(false);
    return page;
}

Ctrl::BottomButton Tab(const std::string& name, Transform* bar, int slot, const std::string& captionItem,
                       const std::string& icon) {
    Ctrl::BottomButton tab;
    float width = 720.f / 4;
    GameObject* g = Box(name, bar, {0, 0.5f}, {width * (float(slot) + 0.5f), 0}, {width - 8, kBottomBarHeight - 16});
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
    Rt(bar)->SetAnchors({0, 1}, {1, 1});
    Rt(bar)->SetPivot({0.5f, 1});
    Rt(bar)->SetSizeDelta({0, kTopBarHeight});
    Rt(bar)->SetAnchoredPosition({0, 0});
    Paint(bar, kBarColor, "ui_panel");
    c.topPanel.TopPanelGameobject = bar;

    GameObject* hp = nullptr;
    Text* hpNum = Counter("Hp", bar->transform(), 120, "ui_icon_stamina", Color{0.35f, 0.85f, 0.45f, 1},
                          c.topPanel.hp.button, &hp);
    hpNum->gameObject()->name = "HpNum";
    c.topPanel.hp.HpNum = hpNum;
    // The unlimited sign stands where the number is while unlimited stamina runs.
    Text* infinite = Label("HpInfinite", hp->transform(), "\u221E", {0.5f, 0.5f}, {6, 0}, {110, 56}, 40);
    infinite->gameObject()->SetActive(false);
    HpText* hpText = hp->AddComponent<HpText>();
    hpText->text = hpNum->gameObject();
    hpText->textInifinite = infinite->gameObject();
    // The stamina countdowns under the counter.
    Text* recover = Label("RecoverTime", hp->transform(), "", {0.5f, 0}, {-52, -14}, {104, 26}, 20);
    recover->gameObject()->AddComponent<RecoverTime>();
    Text* unlimited = Label("InfiniteRemainTime", hp->transform(), "", {0.5f, 0}, {52, -14}, {104, 26}, 20);
    unlimited->gameObject()->AddComponent<DisplayInifiniteRemainTime>();

    Text* diamondNum = Counter("diamond", bar->transform(), 360, "ui_icon_diamond", Color{0.4f, 0.75f, 1, 1},
                               c.topPanel.diamond.button);
    diamondNum->gameObject()->name = "DiamondNum";
    c.topPanel.diamond.DiamondNum = diamondNum;
    Text* coinNum = Counter("coin", bar->transform(), 600, "ui_icon_coin", Color{1, 0.82f, 0.2f, 1},
                            c.topPanel.coin.button);
    coinNum->gameObject()->name = "CoinNum";
    c.topPanel.coin.CoinNum = coinNum;
}

void BuildBottomBar(Ctrl& c, Transform* canvas) {
    GameObject* bar = Node("BottomPanel", canvas);
    Rt(bar)->SetAnchors({0, 0}, {1, 0});
    Rt(bar)->SetPivot({0.5f, 0});
    Rt(bar)->SetSizeDelta({0, kBottomBarHeight});
    Rt(bar)->SetAnchoredPosition({0, 0});
    Paint(bar, kBarColor, "ui_panel");
    c.bottomPanel.BottomPanelGameobject = bar;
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

void BuildChapters(Ctrl& c, Transform* canvas) {
    GameObject* panel = Fill("ChapterPanel", canvas);
    c.chapter.ChapterPanel = panel;

    GameObject* overview = Fill("ChapterOverview", panel->transform(), 0, 0, kTopBarHeight, kBottomBarHeight);
    c.chapter.ChapterOverview = overview;
    SheetLabel("Title", overview->transform(), "key_chapters", {0.5f, 1}, {0, -45}, {600, 60}, 40);
    GameObject* grid = Fill("ChapterGrid", overview->transform(), 20, 20, 90, 10);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {216, 214};
    layout->spacing = {12, 12};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = TextAnchor::UpperCenter;
    for (int k = 1; k <= Ctrl::kChapterCount; ++k) {
        std::string n = std::to_string(k);
        GameObject* slot = Node("ChapterSlot" + n, grid->transform());
        Rt(slot)->SetSizeDelta({216, 214});
        // Each chapter button sits in the middle of its slot.
        std::string buttonName = k == 1 ? "ChapterEnterMapBtn" : "ChapterEnterMapBtn" + n;
        Button* b = MakeButton(buttonName, slot->transform(), {0.5f, 0.5f}, {0, 0}, {204, 204}, Color::white(),
                               "ui_chapter_" + n);
        if (k == 1) b->gameObject()->tag = "TutorialFirstButton";
        flow::NumberedLabel("Name", b->transform(), "key_chapter", k, {0.5f, 1}, {0, -36}, {200, 44}, 30);
        Paint(Box("star", b->transform(), {0.5f, 0}, {-52, 40}, {40, 40}), Color::white(), "ui_icon_star", false);
        std::string textName = k == 1 ? "ChapterText" : "ChapterText" + n;
        c.chapter.ChapterEnterMapBtn[size_t(k - 1)] = b;
        c.chapter.ChapterText[size_t(k - 1)] =
            Label(textName, b->transform(), "0/75", {0.5f, 0}, {20, 40}, {120, 40}, 28, kInk, TextAnchor::MiddleLeft);
    }

    // The level map of the chapter picked; the map's own content draws itself in here.
    GameObject* map = Fill("ChooseLevelMap", panel->transform());
    Paint(map, Color::white(), "map_bg", false);
    c.chapter.ChooseLevelMap = map;
    GameObject* mapBar = Box("ReadyTopBar", map->transform(), {0.5f, 1}, {0, -60}, {720, 120});
    Paint(mapBar, kBarColor, "ui_panel", false);
    c.chapter.backToMainUI_btn = MakeButton("backToMainUI_btn", mapBar->transform(), {0, 0.5f}, {80, 0}, {120, 80},
                                            Color{0.85f, 0.35f, 0.3f, 1}, {}, "key_back", 28);
    Paint(Box("icon", mapBar->transform(), {1, 0.5f}, {-190, 0}, {56, 56}), Color::white(), "ui_icon_stamina", false);
    c.topPanel.readyPanleStamina = Label("readyPanleStamina", mapBar->transform(), "0", {1, 0.5f}, {-95, 0},
                                         {120, 56}, 30);
    SheetLabel("Title", map->transform(), "key_levelMap", {0.5f, 0.5f}, {0, 0}, {600, 80}, 44);
    map->SetActive(false);
}

Slider* VolumeSlider(const std::string& name, Transform* window, float y, const std::string& captionItem) {
    SheetLabel(name + "Label", window, captionItem, {0.5f, 0.5f}, {-150, y}, {200, 50}, 30, kInk, TextAnchor::MiddleLeft);
    GameObject* track = Box(name, window, {0.5f, 0.5f}, {80, y}, {300, 24});
    Paint(track, Color::white(), "ui_progress_bg");
    GameObject* fill = Node("Fill", track->transform());
    Rt(fill)->Stretch();
    Paint(fill, Color{0.35f, 0.75f, 0.95f, 1}, "ui_progress_fill", false);
    GameObject* handle = Box("Handle", track->transform(), {1, 0.5f}, {0, 0}, {40, 40});
    Paint(handle, Color::white(), "ui_knob", false);
    Slider* s = track->AddComponent<Slider>();
    s->fillRect = Rt(fill);
    s->handleRect = Rt(handle);
    s->SetValueWithoutNotify(1);
    return s;
}

void BuildPopOuts(Ctrl& c, GameObject* controllerObject, Transform* canvas) {
    GameObject* layer = Fill("PopOutPanel", canvas);
    GameObject* dim = Fill("BgPanel", layer->transform());
    Paint(dim, Color{0, 0, 0, 0.6f});
    dim->SetActive(false);
    c.popOutPanel.BgPanel = dim;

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
    Paint(Box("icon", buyHp->transform(), {0.5f, 0.5f}, {0, 40}, {160, 160}), Color::white(), "ui_icon_stamina", false);
    closeButton(buyHp->transform());
    buyHp->SetActive(false);
    c.popOutPanel.buyHpPanel.BuyHpPanelObj = buyHp;

    GameObject* settings = Box("SetPanel", layer->transform(), {0.5f, 0.5f}, {0, 0}, {600, 560});
    Paint(settings, Color::white(), "ui_window_panel");
    SheetLabel("Title", settings->transform(), "key_settings", {0.5f, 1}, {0, -50}, {500, 70}, 40);
    c.popOutPanel.settingPanel.MusicVolume = VolumeSlider("MusicVolume", settings->transform(), 60, "key_music");
    c.popOutPanel.settingPanel.EffectVolume = VolumeSlider("EffectVolume", settings->transform(), -40, "key_sound");
    closeButton(settings->transform());
    settings->SetActive(false);
    c.popOutPanel.settingPanel.SetPanel = settings;
}

void Build(Scene&) {
    flow::AddTextManager();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->localPosition = Vector3{0, 0, -10};
    camera->AddComponent<Camera>();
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
    Ctrl& c = *controllerObject->AddComponent<Ctrl>();
    c.music = music;

    GameObject* background = Fill("UIbg", canvas->transform());
    Paint(background, Color::white(), "ui_menu_bg", false);
    c.UIbg = background;

    BuildChapters(c, canvas->transform());
    c.charactersPanel.CharacterPanel = Page("CharacterPanel", canvas->transform(), "key_heroes");
    BuildHeroPage(c.charactersPanel.CharacterPanel.get());
    c.achievementPanel.AchievementPanel = Page("AchievementPanel", canvas->transform(), "key_achievements");
    c.store.storePanel = Page("storePanel", canvas->transform(), "key_shop");
    c.bottomPanel.chooseLevel.content = c.chapter.ChapterPanel;
    BuildTopBar(c, canvas->transform());

    // The settings button hangs under the top bar and goes with it.
    GameObject* side = Box("SidePanel", c.topPanel.TopPanelGameobject->transform(), {1, 0}, {-50, -50}, {80, 80});
    c.sidePanel.Setting = MakeButton("Setting", side->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72},
                                     Color::white(), "ui_icon_setting");
    BuildBottomBar(c, canvas->transform());
    c.bottomPanel.character.content = c.charactersPanel.CharacterPanel;
    c.bottomPanel.achievement.content = c.achievementPanel.AchievementPanel;
    c.bottomPanel.store.content = c.store.storePanel;
    c.t_version = Label("t_version", c.bottomPanel.BottomPanelGameobject->transform(), "", {0, 1}, {110, 18},
                        {200, 28}, 18, Color{1, 1, 1, 0.6f}, TextAnchor::MiddleLeft);
    BuildPopOuts(c, controllerObject, canvas->transform());
    BuildStorePage(c, c.store.storePanel.get(), canvas->transform());
    AddChapterMap(canvas->transform());
    AddMenuSharedWidgets(c, canvas->transform());

    // The tutorial's own canvas, over the menu.
    GameObject* tutorial = GameObject::CreateWith<RectTransform>("CanvasTutorial");
    Canvas* tc = tutorial->AddComponent<Canvas>();
    tc->sortingOrder = 10;
    tutorial->AddComponent<CanvasScaler>();
    tutorial->AddComponent<TutorialStepExecuter>()->m_GameScene = TutorialManager::Scene::MainMenu;
}

}  // namespace

void RegisterChooseLevelScene() {
    RegisterStoreTemplates();
    SceneManager::Register(kChooseLevelSceneIndex, kChooseLevelSceneName, Build);
}

}  // namespace qv::scenes

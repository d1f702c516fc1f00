#include "scenes/levelflow/chapter_map_builder.h"

#include "core/texts/language_switches.h"
#include "levelflow/chapter_titles.h"
#include "levelflow/enter_game_tip.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/level_btn_ctr.h"
#include "levelflow/level_map_scroll.h"
#include "levelflow/select_skill_panel.h"
#include "levelflow/star_level_ctr.h"
#include "levelflow/treasure_chest_state_ctr.h"
#include "levelflow/unlock_new_level_spine.h"
#include "menu/widgets/click_shake.h"
#include "menu/game_ui_controller.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/log.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/levelflow/flow_widgets.h"
#include "scenes/battle/monster_table.h"
#include "scenes/levelflow/potion_slots_builder.h"
#include "scenes/menu/menu_layout.h"

namespace qv::scenes {
namespace {
using namespace flow;

constexpr int kButtons = LevelBtnCtr::kLevelsPerChapter;
constexpr int kChapters = 12;
constexpr int kColumns = 5;
constexpr Vector2 kButtonSize{116, 150};
constexpr Color kDark{0.12f, 0.13f, 0.20f, 1};
constexpr Color kStarGold{1, 0.84f, 0.22f, 1};

// The monster ids the monster table marks as bosses.
std::vector<int> BossIds() {
    std::vector<int> ids;
    for (const MonsterTemplateData& m : MonsterTemplates())
        if (m.boss) ids.push_back(m.id);
    return ids;
}

// The map is taller than the screen: it scrolls, and opens on the level to play next.
constexpr float kRowStep = 330;
constexpr float kMapHeight = 150 + kRowStep * 4 + 200;
constexpr float kMapBarHeight = 120;

// Place k of the winding path: rows from the bottom, every other row running back.
Vector2 PathPoint(int k) {
    int row = k / kColumns, col = k % kColumns;
    if (row % 2 == 1) col = kColumns - 1 - col;
    return {104 + 128.f * float(col), 150 + kRowStep * float(row)};
}

// The scroll view under the map's bar; its content holds the level buttons.
Transform* BuildMapScroll(Transform* map) {
    GameObject* view = Fill("LevelMapScroll", map, 0, 0, kMapBarHeight, 0);
    Paint(view, Color{1, 1, 1, 0}, {}, true);  // catches the drags between the buttons
    view->AddComponent<Mask>()->showMaskGraphic = false;
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("Map", view->transform(), {0.5f, 0.5f}, {0, 0}, {720, kMapHeight});
    scroll->content = Rt(content);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* buttons = Fill("LevelButtons", content->transform());
    LevelMapScroll_zarn* centring = view->AddComponent<LevelMapScroll_zarn>();
    centring->Map = Rt(content);
    centring->ButtonsParent = Rt(buttons);
    centring->scrollRect = scroll;
    // The scroll view sits under the bar, so the bar and its buttons stay on top.
    if (Transform* bar = map->Find("ReadyTopBar")) view->transform()->SetSiblingIndex(bar->GetSiblingIndex());
    return buttons->transform();
}

// The bar's title: the chapter's name from the sheets, one child per chapter.
void BuildChapterTitles(Transform* map) {
    Transform* bar = map->Find("ReadyTopBar");
    if (!bar) return;
    // Between the back button and the stamina counter; a long name (German, Russian) shrinks
    // or takes two lines rather than running under either.
    GameObject* titles = Box("ChapterTitles", bar, {0.5f, 0.5f}, {-35, 0}, {340, 80});
    for (int k = 1; k <= kChapters; ++k) {
        Text* t = SheetLabel("Title" + std::to_string(k), titles->transform(), "key_chapterName" + std::to_string(k),
                             {0.5f, 0.5f}, {0, 0}, {340, 76}, 38);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 20;
        t->resizeTextMaxSize = 42;
        // The title's outline: the Chinese glyphs get a thinner one and a second, golden one.
        Outline* outline = t->gameObject()->AddComponent<Outline>();
        outline->effectColor = Color{0.05f, 0.06f, 0.12f, 1};
        FontAdjust* adjust = t->gameObject()->AddComponent<FontAdjust>();
        adjust->outline = outline;
        adjust->effectDistanceEn = {2, -2};
        adjust->zhOutLineColor = Color{0.55f, 0.38f, 0.08f, 1};
        // The Chinese title is drawn a little larger.
        LanguageSwitchDynamic* size = t->gameObject()->AddComponent<LanguageSwitchDynamic>();
        size->fontEnSize = 38;
        size->fontZhSize = 42;
    }
    titles->AddComponent<ChapterTitleCtr>()->totalChapter = kChapters;
}

// The chapter list: a chapter the frontier has not reached lies under a cover, and the
// player's total stars stand under the list's title.
void BuildChapterCovers(Transform* canvas) {
    Transform* overview = canvas->Find("ChapterPanel/ChapterOverview");
    Transform* grid = overview ? overview->Find("ChapterGrid") : nullptr;
    if (!grid) {
        Log::Error("chapter map: the menu has no ChapterGrid");
        return;
    }
    Text* stars = Label("TotalStars", overview, "", {0, 1}, {115, -45}, {200, 44}, 26, kStarGold);
    stars->resizeTextForBestFit = true;
    stars->resizeTextMaxSize = 26;
    stars->resizeTextMinSize = 13;
    stars->gameObject()->AddComponent<LevelProgressControl>()->t_starNum = stars;
    for (int k = 1; k <= kChapters; ++k) {
        Transform* slot = grid->Find("ChapterSlot" + std::to_string(k));
        Transform* button = slot ? slot->Find(k == 1 ? "ChapterEnterMapBtn" : "ChapterEnterMapBtn" + std::to_string(k))
                                 : nullptr;
        if (!button) continue;
        GameObject* cover = Box("LockedMap", slot, {0.5f, 0.5f}, {0, 0}, menu_layout::kChapterButtonSize);
        Paint(cover, Color{0.35f, 0.37f, 0.45f, 1}, "ui_panel", true);  // takes the taps of the chapter under it
        Paint(Box("Lock", cover->transform(), {0.5f, 0.5f}, {0, 10}, {84, 84}), Color::white(), "ui_icon_lock");
        NumberedLabel("Name", cover->transform(), "key_chapter", k, {0.5f, 1}, {0, -36}, {200, 44}, 30,
                      Color{0.8f, 0.82f, 0.9f, 1});
        LockedMap* lock = cover->AddComponent<LockedMap>();
        lock->map = button->gameObject();
        lock->MapID = k - 1;
    }
}

// An art of the button: its tile (the colour is what it stands for; the tile is drawn in it)
// with its own number text.
GameObject* Art(const std::string& name, Transform* parent, const std::string& tile, Ref<Text>* number) {
    GameObject* g = Box(name, parent, {0.5f, 0.5f}, {0, 14}, {104, 104});
    Paint(g, Color::white(), tile);
    // The chest look: the plain art is switched off and this one shown.
    GameObject* chest = Fill("Image", g->transform());
    Paint(chest, Color::white(), "map_level_chest");
    chest->SetActive(false);
    if (number) {
        Text* t = Label("Num", g->transform(), "", {0.5f, 0.5f}, {0, 0}, {100, 80}, 44);
        t->gameObject()->AddComponent<Outline>()->SetEnabled(false);
        *number = t;
    }
    return g;
}

GameObject* FrontierArt(const std::string& name, Transform* parent, const std::string& tile, Ref<Text>* number) {
    GameObject* g = Art(name, parent, tile, number);
    Rt(g)->SetSizeDelta({114, 114});
    auto* spine = g->AddComponent<SkeletonGraphic>();
    spine->skeletonName = "Map_LevelUnlock";
    g->AddComponent<UnlockNewLevelSpine>()->skeletonGraphic = spine;
    g->SetActive(false);
    return g;
}

void BuildLevelButton(Transform* parent, int place) {
    GameObject* g = Box("LevelBtn" + std::to_string(place + 1), parent, {0, 0}, PathPoint(place), kButtonSize);
    Paint(g, Color{1, 1, 1, 0}, {}, true);
    Button* button = g->AddComponent<Button>();
    LevelBtnCtr* l = g->AddComponent<LevelBtnCtr>();
    static const std::vector<int> bosses = BossIds();
    l->bossIds = bosses;
    g->AddComponent<ClickShake>();
    Ref<LevelBtnCtr> ref(l);
    button->onClick.AddListener([ref] {
        if (LevelBtnCtr* c = ref.get()) c->ClickButton();
    });

    GameObject* normal = Fill("Normal", g->transform());
    l->NormalButton = Art("NormalButton", normal->transform(), "map_level_locked", &l->LevelNumTextLocked);
    l->NormalButtonPassed = Art("NormalButtonPassed", normal->transform(), "map_level_passed", &l->LevelNumText);
    GameObject* boss = Fill("Boss", g->transform());
    l->BossButton = Art("BossButton", boss->transform(), "map_level_boss_locked", nullptr);
    SheetLabel("Lock", l->BossButton->transform(), "key_boss", {0.5f, 0.5f}, {0, 0}, {100, 40}, 24,
               Color{1, 1, 1, 0.8f});
    l->BossButtonPassed = Art("BossButtonPassed", boss->transform(), "map_level_boss_passed", &l->LevelNumTextBoss);
    // The frontier arts sit with their kind: the button shows only its own kind's holder.
    l->PlayingNormal = FrontierArt("PlayingNormal", normal->transform(), "map_level_current", &l->LevelNumTextPlaying);
    l->PlayingHard = FrontierArt("PlayingHard", normal->transform(), "map_level_hard", &l->LevelNumTextBaoXiangPlaying);
    l->PlayingBoss = FrontierArt("PlayingBoss", boss->transform(), "map_level_boss_current", nullptr);
    SheetLabel("Boss", l->PlayingBoss->transform(), "key_boss", {0.5f, 0.5f}, {0, 0}, {110, 40}, 26);

    // Stars: native-sized art under a scaled holder.
    GameObject* stars = Box("Stars", g->transform(), {0.5f, 0}, {0, 14}, {300, 100});
    stars->transform()->localScale = Vector3{0.36f, 0.36f, 1};
    StarLevelCtr* s = stars->AddComponent<StarLevelCtr>();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Box(i == 0 ? "Left" : i == 1 ? "Middle" : "Right", stars->transform(), {0.5f, 0.5f},
                               {-100.f + 100.f * float(i), i == 1 ? 12.f : 0.f}, {100, 100});
        Paint(star, Color::white(), "map_star_empty");
    }
    s->LeftSprites = s->MiddleSprites = s->RightSprites = {Sprite(), Sprite("map_star_empty"), Sprite("map_star")};

    GameObject* chest = Box("Chest", g->transform(), {1, 1}, {-14, -10}, {34, 30});
    TreasureChestStateCtr* c = chest->AddComponent<TreasureChestStateCtr>();
    GameObject* closed = Fill("treasureChest", chest->transform());
    Paint(closed, Color::white(), "ui_chest_closed");
    closed->SetActive(false);
    GameObject* opened = Fill("treasureChestOpened", chest->transform());
    Paint(opened, Color{1, 1, 1, 0.8f}, "ui_chest_open");
    opened->SetActive(false);
    c->treasureChest = closed;
    c->treasureChestOpened = opened;
}

// One star-condition row of the before-fight panel; the row supplies the number of its
// caption (the panel has its captions applied again whenever it opens for a level).
void BuildTip(Transform* body, int order, float y, const std::string& captionItem) {
    GameObject* row = Box("EnterGameTip" + std::to_string(order), body, {0.5f, 0.5f}, {0, y}, {540, 72});
    EnterGameTip* tip = row->AddComponent<EnterGameTip>();
    tip->orderID = order;
    tip->Bg = Paint(row, kDark, "ui_panel");
    tip->sprite_LightBg = tip->sprite_DarkBg = Sprite("ui_panel");
    tip->sprite_LightSpot = tip->sprite_DarkSpot = Sprite("ui_disc");
    GameObject* spot = Box("Spot", row->transform(), {0, 0.5f}, {40, 0}, {44, 44});
    tip->Spot = Paint(spot, Color{0.3f, 0.32f, 0.4f, 1}, "ui_disc");
    GameObject* light = Box("lightStar", row->transform(), {0, 0.5f}, {40, 0}, {44, 44});
    Paint(light, Color::white(), "ui_icon_star");
    GameObject* dark = Box("darkStar", row->transform(), {0, 0.5f}, {40, 0}, {44, 44});
    Paint(dark, Color::white(), "ui_icon_star_empty");
    tip->lightStar = light;
    tip->darkStar = dark;
    Text* lightLabel = Label("lightText", row->transform(), "", {0.5f, 0.5f}, {34, 0}, {440, 60}, 28, kStarGold,
                        TextAnchor::MiddleLeft);
    Text* darkLabel = Label("darkText", row->transform(), "", {0.5f, 0.5f}, {34, 0}, {440, 60}, 28,
                       Color{0.7f, 0.72f, 0.8f, 1}, TextAnchor::MiddleLeft);
    tip->lightText = Translate(lightLabel, captionItem, tip)->gameObject();
    tip->darkText = Translate(darkLabel, captionItem, tip)->gameObject();
}

SelectSkillPanel* BuildBeforeFightPanel(Transform* canvas) {
    GameObject* panel = Fill("selectSkillPanel", canvas);
    Paint(panel, Color{0, 0, 0, 0.62f}, {}, true);

    // Child 0 is the body: closing scales it away.
    GameObject* body = Box("Body", panel->transform(), {0.5f, 0.5f}, {0, -30}, {620, 800});
    Paint(body, Color::white(), "ui_window_panel", true);
    Ref<SelectSkillPanel> ref;
    SelectSkillPanel* p = nullptr;

    Text* level = Label("LevelNum", body->transform(), "", {0.5f, 1}, {0, -60}, {560, 70}, 44);
    SheetLabel("Conditions", body->transform(), "key_starGoals", {0.5f, 1}, {0, -110}, {560, 40}, 28,
               Color{0.8f, 0.82f, 0.9f, 1});
    BuildTip(body->transform(), 1, 220, "key_starWin");
    BuildTip(body->transform(), 2, 145, "key_starKill");
    BuildTip(body->transform(), 3, 70, "key_starHp");

    GameObject* cost = Box("Cost", body->transform(), {0.5f, 0.5f}, {0, -175}, {300, 64});
    Paint(Box("icon", cost->transform(), {0.5f, 0.5f}, {-50, 0}, {52, 52}), Color::white(), "ui_icon_stamina");
    Text* staminaText = Label("staminaText", cost->transform(), "0", {0.5f, 0.5f}, {30, 0}, {100, 60}, 36,
                              Color::white(), TextAnchor::MiddleLeft);

    Button* fight = SheetButton("FightBtn", body->transform(), {0.5f, 0}, {0, 95}, {320, 110},
                                Color{0.93f, 0.55f, 0.16f, 1}, "key_fight", 44, nullptr);
    GameObject* burst = Box("effect", fight->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140});
    auto* effect = burst->AddComponent<SkeletonGraphic>();
    effect->skeletonName = "Ui_FlyIconBurst";
    effect->freeze = true;
    Button* close = MakeButton("CloseBtn", body->transform(), {1, 1}, {-44, -44}, {68, 68},
                               Color{0.85f, 0.35f, 0.3f, 1}, kCrossSign, 34, nullptr);

    // The stamina bar over the dimmed map: the icon flies from here to the Fight button.
    GameObject* hp = Box("hp", panel->transform(), {0.5f, 1}, {0, -60}, {720, 120});
    Paint(hp, Color{0.10f, 0.12f, 0.22f, 1}, "ui_panel");
    GameObject* from = Box("FlyStaminaPosition", hp->transform(), {1, 0.5f}, {-250, 0}, {56, 56});
    Paint(from, Color::white(), "ui_icon_stamina");
    Label("staminaTextTop", hp->transform(), "0", {1, 0.5f}, {-160, 0}, {110, 56}, 32);
    MakeButton("HpAddButton", hp->transform(), {1, 0.5f}, {-70, 0}, {56, 56}, Color{0.3f, 0.78f, 0.3f, 1}, "+", 34,
               [] {
                   if (GameUIController* menu = GameUIController::Instance.get()) menu->OpenBuyHpPanel();
               });
    // The flying icon's template, hidden.
    GameObject* flying = Box("StaminaFly", panel->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56});
    Paint(flying, Color::white(), "ui_icon_stamina");
    flying->SetActive(false);

    // The panel's values are set before it wakes: it finds its stamina texts under hp then.
    p = panel->AddComponent<SelectSkillPanel>();
    ref = p;
    p->hp = hp->transform();
    if (Transform* b = hp->transform()->Find("HpAddButton")) p->addHpbutton = b->gameObject()->GetComponent<Button>();
    if (Transform* t = hp->transform()->Find("staminaTextTop")) p->staminaTextTop = t->gameObject()->GetComponent<Text>();
    // The level's title: the panel gives its number and applies it again on every opening.
    p->levelNumText = Translate(level, "key_levelNum", p);
    p->staminaText = staminaText;
    p->topBar = hp;
    p->staminaPrefab = flying;
    p->staminaPrefabMoveTo = fight->transform();
    p->effect = effect;
    fight->onClick.AddListener([ref] {
        if (SelectSkillPanel* s = ref.get()) s->OnFightPressed();
    });
    close->onClick.AddListener([ref] {
        if (SelectSkillPanel* s = ref.get()) s->ClosePanel();
    });
    AddPotionSlots(p, body->transform(), panel->transform(), -50);
    return p;
}

}  // namespace

void AddChapterMap(Transform* canvas) {
    Transform* map = canvas ? canvas->Find("ChapterPanel/ChooseLevelMap") : nullptr;
    if (!map) {
        Log::Error("chapter map: the menu has no ChooseLevelMap");
        return;
    }
    // The menu's own caption of the empty map makes way for the buttons.
    if (Transform* caption = map->Find("Title")) caption->gameObject()->SetActive(false);
    Transform* buttons = BuildMapScroll(map);
    for (int k = 0; k < kButtons; ++k) BuildLevelButton(buttons, k);
    BuildChapterTitles(map);
    BuildChapterCovers(canvas);

    SelectSkillPanel* panel = BuildBeforeFightPanel(canvas);
    // Under the pop-up layer, so the stamina window opens over the panel.
    if (Transform* popOuts = canvas->Find("PopOutPanel"))
        panel->transform()->SetSiblingIndex(popOuts->GetSiblingIndex());

    GameObject* cacheObject = GameObject::Create("GameDataCache");
    GameDataCache* cache = cacheObject->AddComponent<GameDataCache>();
    cache->skillPanel = panel->gameObject();
}

}  // namespace qv::scenes

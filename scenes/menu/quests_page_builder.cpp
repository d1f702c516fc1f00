/*
 * Builds the quests page as two overlapping panels, daily tasks and achievements, with a pair of
 * switches on top. BuildQuestsPage creates the widgets and stores them in DayTaskPanel,
 * AchievementsSort and QuestsPageTabs, which need them to show progress and to change pages.
 * Achievement rows are made one by one by BuildAchievementRow, each with its own AchieveItem that
 * is then registered with the list. The texts, amounts and bars set here are starting values, and
 * the tasks are the page left visible.
 */
#include "scenes/menu/quests_page_builder.h"

#include <string>

#include "core/texts/static_text_language_selector.h"
#include "menu/achievements/achievement_list.h"
#include "menu/day_task_panel.h"
#include "menu/widgets/ui_animations.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {

using flow::Box;
using flow::Fill;
using flow::Label;
using flow::Paint;
using flow::SheetLabel;

// Anchors at the top centre, so the y offsets used with it are negative and grow downwards.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kRowColor{0.20f, 0.24f, 0.40f, 0.95f};
constexpr Color kSoft{0.82f, 0.86f, 1, 1};
constexpr Vector2 kLeft{0, 0.5f};

// The rows of the list, top to bottom before the first sort; the super shot's row turns into
// the spell's once the super shot is all claimed.
constexpr AchievementEnum kRows[] = {AchievementEnum::FinishLevel, AchievementEnum::PerfectFinishLevel,
                                     AchievementEnum::killEnemy,   AchievementEnum::Combo,
                                     AchievementEnum::EarnGold,    AchievementEnum::Upgrade,
                                     AchievementEnum::UnlockGZ,    AchievementEnum::ownChar};

// One reward line of a row: its icon and amount, the line hidden at 0.
Text* RewardLine(const std::string& name, Transform* parent, float y, const std::string& icon, Image** iconOut = nullptr) {
    // The icon and the amount share this box as parent. The returned text therefore also leads to
    // the whole line, which can be hidden through its parent.
    GameObject* line = Box(name, parent, kCentre, {0, y}, {100, 28});
    Image* i = Paint(Box("icon", line->transform(), kLeft, {14, 0}, {26, 26}), Color::white(), icon);
    // Optional, because the coin and diamond lines keep their icon; the Other line asks for it so
    // that its picture can be changed later.
    if (iconOut) *iconOut = i;
    return Label("Amount", line->transform(), "0", kLeft, {64, 0}, {70, 28}, 20, Color::white(), TextAnchor::MiddleLeft);
}

// Reads the top and spacing of the list, so both must be set before the first call. With -50 and
// 100, place 0 lies at -50 and place 3 at -350; a row is 94 high, which leaves a gap of 6. Object
// names carry the value of the kind and not the place, so they stay right when the list is sorted.
void BuildAchievementRow(AchievementsSort* list, Transform* parent, AchievementEnum kind, int place) {
    const std::string id = std::to_string(int(kind));
    GameObject* row = Box("Achieve" + id, parent, kTop, {0, list->top - list->spacing * float(place)}, {660, 94});
    auto* item = row->AddComponent<AchieveItem>();
    item->m_type = kind;
    // Pushed in order, so the index in the vector equals the number in the sprite's name.
    for (int i = 0; i < 8; ++i) item->contentSprites.push_back("ui_achieve_" + std::to_string(i));
    auto* bg = row->AddComponent<AchievementItemImageCtr>();
    bg->image = Paint(row, Color::white(), "ui_achieve_row_0");
    bg->sprites = {"ui_achieve_row_0", "ui_achieve_row_1"};
    item->background = bg;
    Transform* r = row->transform();

    // Created before the icon on the same spot, so that it shines from behind it.
    GameObject* glow = Box("Shining", r, kLeft, {54, 0}, {104, 104});
    Paint(glow, Color::white(), "ui_glow");
    item->shining = glow;
    item->icon = Paint(Box("Icon", r, kLeft, {54, 0}, {78, 78}), Color::white(), "ui_achieve_0");
    GameObject* tier = Box("Tier", r, kLeft, {86, -28}, {38, 38});
    Paint(tier, Color::white(), "ui_badge");
    item->currentLevel = Label("Level", tier->transform(), "1", kCentre, {0, 0}, {38, 38}, 20);
    GameObject* tick = Box("Tick", r, kLeft, {22, 30}, {34, 34});
    Paint(tick, Color::white(), "ui_icon_tick");
    item->tick = tick;

    Text* title = Label("Title", r, "", kLeft, {262, 20}, {300, 40}, 24, Color::white(), TextAnchor::MiddleLeft);
    // Translate must come before the next line, which fetches the selector that it put on the
    // title. Every row starts with the FinishLevel key, whatever its kind; the selector is kept in
    // the item so that the key can be replaced.
    flow::Translate(title, "key_achieve_FinishLevel", item);
    item->titleDecription = title->gameObject()->GetComponent<StaticTextLanguageSelector>();
    GameObject* bar = Box("Bar", r, kLeft, {262, -20}, {300, 26});
    Paint(bar, Color::white(), "ui_progress_bg");
    Image* fill = Paint(Fill("Fill", bar->transform(), 3, 3, 3, 3), Color{0.42f, 0.84f, 0.36f, 1}, "ui_progress_fill");
    // As a filled image the bar is cut off at fillAmount, from 0 for empty to 1 for full, and its
    // rectangle never has to be resized.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    item->imaScaleFill = fill;
    item->Scale = Label("Scale", bar->transform(), "0/0", kCentre, {0, 0}, {300, 26}, 18);

    GameObject* awards = Box("Awards", r, kLeft, {470, 0}, {100, 90});
    item->awards = awards;
    item->texCoin = RewardLine("Coin", awards->transform(), 29, "ui_icon_coin");
    item->texDiamond = RewardLine("Diamond", awards->transform(), 0, "ui_icon_diamond");
    Image* stoneIcon = nullptr;
    item->texOther = RewardLine("Other", awards->transform(), -29, "ui_icon_stone", &stoneIcon);
    item->otherIcon = stoneIcon;

    // The three ends of a row: not reached yet, claimable, all claimed.
    GameObject* notGet = Box("AchieveNotGetBtn" + id, r, {1, 0.5f}, {-70, 0}, {124, 60});
    // This button, the claim button and the finished mark lie on the same spot, so one at a time
    // may be active. A new row starts with this one; the other two are hidden as they are built.
    Paint(notGet, Color::white(), "ui_button_disabled", true);
    item->NotGetBtn = notGet->AddComponent<Button>();
    notGet->AddComponent<DoShake>();
    SheetLabel("Text", notGet->transform(), "key_get", kCentre, {0, 0}, {116, 52}, 24);
    item->btNotGet = notGet;
    GameObject* get = Box("AchieveGetBtn" + id, r, {1, 0.5f}, {-70, 0}, {124, 60});
    Paint(get, Color::white(), "ui_button_green", true);
    item->GetRewardBtn = get->AddComponent<Button>();
    get->AddComponent<BreathAnimation>()->endValue = 1.06f;
    SheetLabel("Text", get->transform(), "key_get", kCentre, {0, 0}, {116, 52}, 24);
    get->SetActive(false);
    item->btGet = get;
    GameObject* finish = Box("AchieveFinish" + id, r, {1, 0.5f}, {-70, 0}, {124, 60});
    Paint(Box("icon", finish->transform(), kLeft, {16, 0}, {32, 32}), Color::white(), "ui_icon_tick");
    SheetLabel("Text", finish->transform(), "key_finished", kCentre, {16, 0}, {90, 52}, 22);
    finish->SetActive(false);
    item->btFinish = finish;

    // Comes last, so the list receives an item whose widgets are all in place.
    list->AddToList(item);
}

}  // namespace

// Expects an empty or at least unbuilt page: a second call would add another full set of widgets
// and components.
void BuildQuestsPage(GameObject* page) {
    Transform* t = page->transform();
    GameObject* holder = Fill("DayTask", t, 0, 0, 110, 0);
    DayTaskPanel* panel = holder->AddComponent<DayTaskPanel>();
    Transform* h = holder->transform();
    panel->activity = Label("Activity", h, "", kTop, {0, -70}, {600, 40}, 24, kSoft);

    // The activity bar, the chests above its three thresholds.
    GameObject* barBack = Box("ActivityBar", h, kTop, {0, -230}, {560, 30});
    Paint(barBack, Color::white(), "ui_progress_bg");
    Image* fill = Paint(Fill("Fill", barBack->transform(), 3, 3, 3, 3), Color{0.95f, 0.68f, 0.18f, 1}, "ui_progress_fill");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    panel->bar = fill;
    for (int c = 0; c < 3; ++c) {
        // The bar is 560 wide around its centre, so it runs from -280 to 280 and the marks stand
        // at its thirds: about -93, 93 and 280. The last one is pulled in by 40, to 240, so that
        // its chest does not stick out so far. Chest and marker share x because both parents are
        // centred.
        const float x = -280.f + 560.f * float(c + 1) / 3.f - (c == 2 ? 40.f : 0.f);
        GameObject* marker = Box("Point" + std::to_string(c), barBack->transform(), {0.5f, 0.5f}, {x, 0}, {30, 30});
        Paint(marker, Color::white(), "ui_activity_mark");
        marker->SetActive(false);
        // Markers and chests use the same index, so entry c of both arrays belongs to the same
        // threshold.
        panel->markers[size_t(c)] = marker;
        GameObject* chest = Box("Chest" + std::to_string(c), h, kTop, {x, -160}, {96, 90});
        DayTaskPanel::Chest& ch = panel->chests[size_t(c)];
        ch.picture = Paint(chest, Color::white(), "ui_chest_closed", true);
        ch.button = chest->AddComponent<Button>();
        // Shows 10, 20 and 30 for the three chests. The panel gets no reference to this text, so
        // these numbers have to agree with the thresholds it uses.
        Text* need = Label("Need", chest->transform(), std::to_string(10 * (c + 1)), {0.5f, 0}, {0, 8}, {60, 28}, 22);
        (void)need;
        GameObject* label = Box("Label", chest->transform(), {0.5f, 0}, {0, -14}, {120, 30});
        Text* lt = Label("Text", label->transform(), "", kCentre, {0, 0}, {120, 30}, 20);
        flow::Translate(lt, "key_kelingqu");
        // The panel gets the selector to change the wording and, below, the surrounding box to
        // show or hide it; the box starts hidden.
        ch.labelText = lt->gameObject()->GetComponent<StaticTextLanguageSelector>();
        label->SetActive(false);
        ch.label = label;
    }

    // The six tasks.
    for (int i = 0; i < 6; ++i) {
        // Rows are 100 apart and 88 high: task 0 lies at -320, task 5 at -820.
        GameObject* row = Box("Task" + std::to_string(i), h, kTop, {0, -320.f - 100.f * float(i)}, {640, 88});
        Paint(row, kRowColor, "ui_panel");
        DayTaskPanel::Row& r = panel->rows[size_t(i)];
        // The loop index picks both the wording, key_task_0 to key_task_5, and the entry in the
        // panel's rows, so the two orders must stay the same.
        SheetLabel("Info", row->transform(), "key_task_" + std::to_string(i), {0, 0.5f}, {190, 12}, {340, 44}, 26,
                   Color::white(), TextAnchor::MiddleLeft);
        SheetLabel("Points", row->transform(), "key_huoyue", {0, 0.5f}, {130, -22}, {220, 30}, 20, kSoft,
                   TextAnchor::MiddleLeft);
        r.progress = Label("Progress", row->transform(), "0/1", {1, 0.5f}, {-210, 0}, {90, 40}, 24, kSoft);
        GameObject* going = Box("TaskBtn" + std::to_string(i), row->transform(), {1, 0.5f}, {-85, 0}, {140, 64});
        // Image, button and label are all handed over, because one button serves several states of
        // the task and starts with the disabled look.
        r.buttonImage = Paint(going, Color::white(), "ui_button_disabled", true);
        r.button = going->AddComponent<Button>();
        Text* bl = Label("Text", going->transform(), "", kCentre, {0, 0}, {130, 56}, 24);
        flow::Translate(bl, "key_goTo");
        r.buttonLabel = bl->gameObject()->GetComponent<StaticTextLanguageSelector>();
        r.going = going;
        // Takes the same place as the button, so it is hidden until it replaces it.
        GameObject* done = Box("Done", row->transform(), {1, 0.5f}, {-85, 0}, {140, 64});
        Paint(Box("icon", done->transform(), {0, 0.5f}, {24, 0}, {40, 40}), Color::white(), "ui_icon_tick");
        SheetLabel("Text", done->transform(), "key_yilingqu", kCentre, {20, 0}, {100, 56}, 22);
        done->SetActive(false);
        r.done = done;
    }

    // The achievement list, in place of the tasks while its switch is on.
    GameObject* achievements = Fill("Achievements", t, 0, 0, 170, 0);
    auto* list = achievements->AddComponent<AchievementsSort>();
    // Set before the loop below, as each row works out its height from these two values.
    list->top = -50;
    list->spacing = 100;
    int place = 0;
    for (AchievementEnum kind : kRows) BuildAchievementRow(list, achievements->transform(), kind, place++);
    achievements->SetActive(false);

    // The two switches above both pages.
    auto* tabs = page->AddComponent<QuestsPageTabs>();
    tabs->tasksPage = holder;
    tabs->achievementsPage = achievements;
    // Writes the button and its image straight into the fields passed by reference and returns the
    // object, which the achievements switch needs as parent for its dot.
    auto makeSwitch = [&](const std::string& name, float x, const std::string& item, Ref<Button>& button,
                          Ref<Image>& look) {
        GameObject* g = Box(name, t, kTop, {x, -136}, {300, 56});
        look = Paint(g, Color::white(), "ui_button", true);
        button = g->AddComponent<Button>();
        SheetLabel("Text", g->transform(), item, kCentre, {0, 0}, {290, 50}, 28);
        return g;
    };
    // At -156 and 156 with a width of 300, the switches leave a gap of 12 between them. They are
    // created after the pages and so lie above them.
    makeSwitch("QuestsTasksBtn", -156, "key_dailyTasks", tabs->tasksBtn, tabs->tasksLook);
    GameObject* achieveSwitch =
        makeSwitch("QuestsAchievementsBtn", 156, "key_achievements", tabs->achievementsBtn, tabs->achievementsLook);
    GameObject* dot = Box("Dot", achieveSwitch->transform(), {1, 1}, {-10, -10}, {30, 30});
    Paint(dot, Color::white(), "ui_red_dot");
    dot->SetActive(false);
    tabs->achievementsDot = dot;
}

}  // namespace qv::scenes

#include "scenes/menu/quests_page_builder.h"

#include <string>

#include "core/texts/static_text_language_selector.h"
#include "menu/day_task_panel.h"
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

constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kRowColor{0.20f, 0.24f, 0.40f, 0.95f};
constexpr Color kSoft{0.82f, 0.86f, 1, 1};

}  // namespace

void BuildQuestsPage(GameObject* page) {
    Transform* t = page->transform();
    GameObject* holder = Fill("DayTask", t, 0, 0, 110, 0);
    DayTaskPanel* panel = holder->AddComponent<DayTaskPanel>();
    Transform* h = holder->transform();
    SheetLabel("Header", h, "key_dailyTasks", kTop, {0, -20}, {600, 50}, 32);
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
        const float x = -280.f + 560.f * float(c + 1) / 3.f - (c == 2 ? 40.f : 0.f);
        GameObject* marker = Box("Point" + std::to_string(c), barBack->transform(), {0.5f, 0.5f}, {x, 0}, {30, 30});
        Paint(marker, Color::white(), "ui_activity_mark");
        marker->SetActive(false);
        panel->markers[size_t(c)] = marker;
        GameObject* chest = Box("Chest" + std::to_string(c), h, kTop, {x, -160}, {96, 90});
        DayTaskPanel::Chest& ch = panel->chests[size_t(c)];
        ch.picture = Paint(chest, Color::white(), "ui_chest_closed", true);
        ch.button = chest->AddComponent<Button>();
        Text* need = Label("Need", chest->transform(), std::to_string(10 * (c + 1)), {0.5f, 0}, {0, 8}, {60, 28}, 22);
        (void)need;
        GameObject* label = Box("Label", chest->transform(), {0.5f, 0}, {0, -14}, {120, 30});
        Text* lt = Label("Text", label->transform(), "", kCentre, {0, 0}, {120, 30}, 20);
        flow::Translate(lt, "key_kelingqu");
        ch.labelText = lt->gameObject()->GetComponent<StaticTextLanguageSelector>();
        label->SetActive(false);
        ch.label = label;
    }

    // The six tasks.
    for (int i = 0; i < 6; ++i) {
        GameObject* row = Box("Task" + std::to_string(i), h, kTop, {0, -320.f - 100.f * float(i)}, {640, 88});
        Paint(row, kRowColor, "ui_panel");
        DayTaskPanel::Row& r = panel->rows[size_t(i)];
        SheetLabel("Info", row->transform(), "key_task_" + std::to_string(i), {0, 0.5f}, {190, 12}, {340, 44}, 26,
                   Color::white(), TextAnchor::MiddleLeft);
        SheetLabel("Points", row->transform(), "key_huoyue", {0, 0.5f}, {130, -22}, {220, 30}, 20, kSoft,
                   TextAnchor::MiddleLeft);
        r.progress = Label("Progress", row->transform(), "0/1", {1, 0.5f}, {-210, 0}, {90, 40}, 24, kSoft);
        GameObject* going = Box("TaskBtn" + std::to_string(i), row->transform(), {1, 0.5f}, {-85, 0}, {140, 64});
        r.buttonImage = Paint(going, Color::white(), "ui_button_disabled", true);
        r.button = going->AddComponent<Button>();
        Text* bl = Label("Text", going->transform(), "", kCentre, {0, 0}, {130, 56}, 24);
        flow::Translate(bl, "key_goTo");
        r.buttonLabel = bl->gameObject()->GetComponent<StaticTextLanguageSelector>();
        r.going = going;
        GameObject* done = Box("Done", row->transform(), {1, 0.5f}, {-85, 0}, {140, 64});
        Paint(Box("icon", done->transform(), {0, 0.5f}, {24, 0}, {40, 40}), Color::white(), "ui_icon_tick");
        SheetLabel("Text", done->transform(), "key_yilingqu", kCentre, {20, 0}, {100, 56}, 22);
        done->SetActive(false);
        r.done = done;
    }
}

}  // namespace qv::scenes

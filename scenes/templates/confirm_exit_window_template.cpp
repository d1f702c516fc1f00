/*
 * Builds the exit confirmation window in two forms from one function: a plain question, and a
 * taller one that adds a progress bar with three rewards. The root carries the ExcitGameCtr, while
 * everything visible hangs under one child that starts inactive, so the controller can be present
 * before the window is seen. The builder lays out the parts and passes them to the controller; it
 * attaches no tap handlers itself. Registration files each form under its own path.
 */
#include "scenes/templates/confirm_exit_window_template.h"

#include <string>

#include "core/backkey/excit_game_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {

// The window places everything from the centre of its parent.
GameObject* Node(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return flow::Box(name, parent, {0.5f, 0.5f}, pos, size);
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size, int fontSize) {
    return flow::Label(name, parent, text, {0.5f, 0.5f}, pos, size, fontSize);
}

// A label showing a sheet item.
Text* SheetLabel(const std::string& name, Transform* parent, const std::string& item, Vector2 pos, Vector2 size, int fontSize) {
    // The label is created empty and Translate then supplies its text from the item; the same Text
    // is returned, so callers can go on using it.
    return flow::Translate(Label(name, parent, "", pos, size, fontSize), item);
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& sprite, const std::string& captionItem,
                   Vector2 pos) {
    GameObject* g = Node(name, parent, pos, {220, 90});
    Image* img = g->AddComponent<Image>();
    img->sprite = sprite;
    Button* b = g->AddComponent<Button>();
    SheetLabel("Text", g->transform(), captionItem, {0, 0}, {220, 90}, 30);
    return b;
}

// The window both templates share: a dimmed screen, the panel, the question, Yes and No.
// Its content stays hidden until the window pops out.
ExcitGameCtr* BuildWindow(GameObject& root, bool task) {
    // The controller sits on the root and not on uiObjs, because uiObjs is switched off below and
    // the controller's object has to stay active.
    auto* ctr = root.AddComponent<ExcitGameCtr>();
    ctr->isTaskQuit = task;

    GameObject* content = GameObject::CreateWith<RectTransform>("uiObjs", root.transform());
    flow::Rt(content)->Stretch();
    content->SetActive(false);
    ctr->uiObjs = content;

    GameObject* dim = GameObject::CreateWith<RectTransform>("Mask", content->transform());
    flow::Rt(dim)->Stretch();
    dim->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};

    GameObject* panel = Node("Panel", content->transform(), {0, 0}, {600, task ? 640.f : 420.f});
    panel->AddComponent<Image>()->sprite = "ui_window_panel";
    // The button row follows the panel's height: -230 where half the panel is 320, -120 where half
    // is 210.
    float bottom = task ? -230.f : -120.f;
    SheetLabel("Title", panel->transform(), "key_quitGame", {0, task ? 260.f : 120.f}, {540, 80}, 36);
    ctr->excitYes = MakeButton("excitYes", panel->transform(), "ui_button_yellow", "key_yes", {-140, bottom});
    ctr->excitNo = MakeButton("excitNo", panel->transform(), "ui_button_blue", "key_no", {140, bottom});
    // The plain window ends here, so its description, progress and reward fields keep their
    // initial values.
    if (!task) return ctr;

    ctr->t_desc = Label("t_desc", panel->transform(), "", {0, 170}, {540, 80}, 26);

    GameObject* bar = Node("ProgressBg", panel->transform(), {0, 70}, {480, 28});
    bar->AddComponent<Image>()->sprite = "ui_progress_bg";
    GameObject* fillObj = Node("i_progress", bar->transform(), {0, 0}, {480, 28});
    Image* fill = fillObj->AddComponent<Image>();
    fill->sprite = "ui_progress_fill";
    // A filled image is cut by fillAmount and not resized, so the bar keeps its 480 width and
    // shows nothing at 0.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    ctr->i_progress = fill;

    // The colours and sprite names are set before the loop, which reads c_get and spx_keling for
    // the starting look of each reward.
    ctr->c_get = Color{0.55f, 0.27f, 0.0f, 1};
    ctr->c_getDone = Color{0.35f, 0.35f, 0.35f, 1};
    ctr->spx_keling = "ui_activity_reward_open";
    ctr->spx_yiling = "ui_activity_reward_claimed";
    for (int i = 0; i < 3; ++i) {
        // x is -160, 0 and 160 for the rewards. The marks are shifted by 80 to -80, 80 and 240; on
        // a bar running from -240 to 240 these are one third, two thirds and the full length, so a
        // fillAmount of 1/3 ends at the first mark.
        float x = -160.f + 160.f * float(i);
        GameObject* mark = Node("i_point" + std::to_string(i + 1), bar->transform(), {x + 80.f, 0}, {36, 36});
        mark->AddComponent<Image>()->sprite = "ui_activity_mark";
        // The three lists grow together, so index i in i_points, b_lingqu and t_lingqu belongs to
        // the same reward. The object names count from 1, the lists from 0.
        ctr->i_points.emplace_back(mark);

        GameObject* reward = Node("b_lingqu" + std::to_string(i + 1), panel->transform(), {x, -60}, {110, 110});
        Image* picture = reward->AddComponent<Image>();
        picture->sprite = ctr->spx_keling;
        ctr->b_lingqu.emplace_back(picture);
        Text* label = Label("t_lingqu", reward->transform(), "", {0, -70}, {150, 40}, 22);
        label->gameObject()->AddComponent<Outline>()->effectColor = ctr->c_get;
        ctr->t_lingqu.emplace_back(label);
    }
    return ctr;
}

}  // namespace

void RegisterConfirmExitWindowTemplates() {
    // The flag is fixed for each path, so whoever loads the template chooses the form by the path
    // alone.
    Resources::Register(ExcitGameCtr::kPlainWindowPath, [](GameObject& root) { BuildWindow(root, false); });
    Resources::Register(ExcitGameCtr::kTaskWindowPath, [](GameObject& root) { BuildWindow(root, true); });
}

}  // namespace qv::scenes

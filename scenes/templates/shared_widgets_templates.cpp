/*
 * Registers the build functions for the toast tips, the red dot manager and two kinds of red dot.
 * The toast is built inactive, with a moving body and two fixed markers that give the ends of its
 * slide, and is then handed to the tips object. Both dots come from one builder and differ only in
 * the type written to their RedPointCtr.
 */
#include "scenes/templates/shared_widgets_templates.h"

#include "core/texts/game_pop_out_tips.h"
#include "menu/widgets/red_point_pool_manager.h"
#include "menu/widgets/tip_in_game.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/levelflow/flow_widgets.h"

namespace qv::scenes {
namespace {

constexpr float kToastSlide = 0.4f;
constexpr Vector2 kToastSize{600, 96};
constexpr Vector2 kDotSize{34, 34};

// The tips object and its hidden toast: a dark rounded strip with the text, sliding up from
// below its place to its place.
void BuildTipsPool(GameObject& root) {
    auto* tips = root.AddComponent<GamePopOutTips>();
    tips->UseShippedSheets();

    GameObject* toast = flow::Box("Tip", root.transform(), {0.5f, 0.5f}, {0, 0}, kToastSize);
    // The toast is switched off before its parts are added, so it is not on the screen while it is
    // being put together.
    toast->SetActive(false);
    auto* motion = toast->AddComponent<TipInGame>();
    motion->_cg = toast->AddComponent<CanvasGroup>();
    motion->duration = kToastSlide;

    // The markers have no size or picture and serve only as positions, the start 90 below the end.
    // They are siblings of the body, not its children, so moving the body leaves them where they
    // are.
    GameObject* start = flow::Box("startPos", toast->transform(), {0.5f, 0.5f}, {0, -90}, {0, 0});
    GameObject* end = flow::Box("endPos", toast->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* moving = flow::Box("TipBody", toast->transform(), {0.5f, 0.5f}, {0, 0}, kToastSize);
    flow::Paint(moving, Color{0.08f, 0.09f, 0.16f, 0.92f}, "ui_panel", false);
    // The text is 40 narrower than the strip, 560 of 600, which keeps it off the rounded ends.
    Text* label = flow::Label("TipText", moving->transform(), "", {0.5f, 0.5f}, {0, 0}, {kToastSize.x - 40, kToastSize.y},
                              28);
    motion->_gameObject = moving;
    motion->text = label;
    motion->startPos = start->transform();
    motion->endPos = end->transform();
    tips->tip = toast;
}

void BuildDot(GameObject& root, RedPointCtr::RedPointType type) {
    // The dot sits on its anchor's upper-right corner.
    GameObject* g = flow::Box("Dot", root.transform(), {1, 1}, {-22, -22}, kDotSize);
    Image* dot = g->AddComponent<Image>();
    dot->sprite = "ui_badge";
    dot->color = Color{0.92f, 0.16f, 0.16f, 1};
    // The dot lies over a control's corner; without this it would catch taps meant for the
    // control.
    dot->raycastTarget = false;
    root.AddComponent<RedPointCtr>()->m_RedPointType = type;
}

}  // namespace

void RegisterSharedWidgetTemplates() {
    Resources::Register(GamePopOutTips::kTemplatePath, BuildTipsPool);
    Resources::Register(RedPointPoolManager::kTemplatePath,
                        [](GameObject& root) { root.AddComponent<RedPointPoolManager>(); });
    // The key is the folder followed by the dot's name, so a dot must be requested with the same
    // two constants. The type passed to BuildDot has to agree with that name.
    Resources::Register(RedPointPoolManager::kDotFolder + RedPointPoolManager::RED_POINT_CHARACTER,
                        [](GameObject& root) { BuildDot(root, RedPointCtr::RedPointType::Character); });
    Resources::Register(RedPointPoolManager::kDotFolder + RedPointPoolManager::RED_POINT_ACHIEVEMENT,
                        [](GameObject& root) { BuildDot(root, RedPointCtr::RedPointType::Achievement); });
}

}  // namespace qv::scenes

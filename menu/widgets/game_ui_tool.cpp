/*
 * Provides shared interface helpers: icon flights, point conversion between canvases and lookup of
 * marked anchors. The helpers work on what the caller passes and keep no state in the class; what
 * a flight needs at its end travels in its completion callback. Null arguments are tolerated.
 */
#include "menu/widgets/game_ui_tool.h"

#include <cstdlib>

#include "core/sounds/audio_manager.h"
#include "menu/widgets/canvas_root.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyScale = 0.5f;
constexpr float kBatchGap = 0.03f;

// A whole number at the start of the text (after spaces), as the counters write them.
}  // namespace

// The action runs even when there is nothing to fly, so a caller that continues from it is not
// left waiting. In that case it runs before the return, and the returned sequence is empty.
Sequence GameUITool::FlyToTarget(Transform* image, Transform* target, std::function<void()> action) {
    Sequence s = Tween::NewSequence();
    if (!image || !target) {
        qv::Log::Warning("GameUITool::FlyToTarget: nothing to fly or nowhere to go");
        if (action) action();
        return s;
    }
    // Join runs the scaling alongside the move, so the whole flight lasts 0.5 s rather than 1 s.
    s.Append(Tween::Move(image, target->position(), kFlySeconds))
        .Join(Tween::Scale(image, kFlyScale, kFlySeconds))
        .SetEase(Ease::OutCubic)
        .SetTarget(image);
    if (action) s.OnComplete(std::move(action));
    return s;
}




Vector2 GameUITool::ScreenSpaceCam2ScreenSpaceOverlay(const RectTransform* ui, const Camera* cam,
                                                     const RectTransform* rect) {
    if (!ui || !rect) return {};
    // The element's offset is applied on top of its own placement, as the screens expect.
    Vector3 world = ui->TransformPoint(ui->localPosition);
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, world);
    Vector2 local;
    // The camera is null here because points of an overlay canvas are already screen points; cam
    // serves only the projection above.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local)) return {};
    return local;
}

void GameUITool::SetRectPosAndSize(RectTransform* rect, Vector2 pos, Vector2 size) {
    if (!rect) return;
    rect->localPosition = Vector3{pos.x, pos.y, 0};
    if (!(size == Vector2{0, 0})) rect->SetSizeDelta(size);
}

Transform* GameUITool::Find(GameObjectIdentifier::IDName name) {
    CanvasRoot* root = CanvasRoot::Instance.get();
    if (!root) return nullptr;
    // If several anchors carry the same name, the first one found wins.
    for (GameObjectIdentifier* id : root->GetComponentsInChildren<GameObjectIdentifier>(true))
        if (id->m_name == name) return id->transform();
    return nullptr;
}

void GameUITool::OpenLose() { WinLosePaneCallBack::OpenLoseScreen(); }



void GameUITool::MoreFlyingGameobject(GameObject* obj, Vector3 starPos, int num, Vector3 target, float time,
                                      int assetType, bool isSingleImage) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (obj && num > 0 && !canvas) qv::Log::Warning("GameUITool: no object named Canvas; flying icons go to the scene root");
    for (int i = 0; obj && i < num; ++i) {
        GameObject* copy = Instantiate(obj, canvas ? canvas->transform() : nullptr);
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetPosition(starPos);
        copy->SetActive(true);
        // The amount label is found by position, as the first child of the first child, so both
        // levels are checked before it is hidden.
        if (!isSingleImage && copy->transform()->childCount() > 0) {
            Transform* first = copy->transform()->GetChild(0);
            if (first->childCount() > 0) first->GetChild(0)->gameObject()->SetActive(false);
        }
        // One after another, each on its own tween: a window closed meanwhile (which stops its
        // routines) leaves no copy standing on the screen.
        Ref<GameObject> held(copy);
        // Copy i starts i * 0.03 s late: with time 0.5, the fourth copy (i = 3) leaves at 0.09 s
        // and arrives at 0.59 s.
        Tween::Move(copy->transform(), target, time)
            .SetDelay(kBatchGap * float(i))
            .OnComplete([held, assetType] {
                AudioManager::Instance()->Play(assetType);
                // The copy may have been destroyed during the flight, so the reference is tested
                // first.
                if (held) Destroy(held.get());
            });
    }
}

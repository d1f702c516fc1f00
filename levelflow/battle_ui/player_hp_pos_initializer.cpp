/*
 * Looks for the world marker every frame until it is found, then places this object over it a
 * single time. The marker's screen point is turned into a local point of the parent rectangle
 * through the interface camera.
 */
#include "levelflow/battle_ui/player_hp_pos_initializer.h"

#include "core/util/ui_helpers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

using namespace qv;

namespace {
Camera* CameraTagged(const char* tag) {
    GameObject* g = GameObject::FindWithTag(tag);
    return g ? g->GetComponent<Camera>() : nullptr;
}
}  // namespace

void PlayerHpPosInitializer::Update() {
    if (hasInited) return;
    if (!HpPosInWorld) HpPosInWorld = GameObject::FindWithTag("PlayerHpInWorld");
    if (!HpPosInWorld) return;
    // Set before the conversion, so there is one attempt only: a parent that is no RectTransform,
    // or a failed conversion, leaves the position unchanged. The depth is kept either way.
    hasInited = true;
    Log::Info("hit-point marker: " + HpPosInWorld->name);
    Vector2 screen = UIHelpers::WorldPoint2ScreenPoint(HpPosInWorld->transform());
    UICam = CameraTagged("UICam");
    m_MainCamera = CameraTagged("MainCamera");
    auto* parentRect = dynamic_cast<RectTransform*>(transform()->parent());
    Vector2 local;
    if (parentRect && RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, UICam.get(), local))
        transform()->localPosition = {local.x, local.y, transform()->localPosition.z};
}

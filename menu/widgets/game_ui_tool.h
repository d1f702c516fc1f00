#pragma once
// Small interface helpers every screen uses: icons flying to a counter, counters rolled to a
// new value, switching groups of objects, point conversions, finding anchors and scene
// objects, and the battle's lose sequence. The class is also the base of the reward screens
// that fly a batch of icons one after another.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <typeinfo>

#include "core/util/ui_helpers.h"
#include "menu/widgets/game_object_identifier.h"
#include "platform/engine/log.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/tween/tween.h"

namespace qv {
class Camera;
class RectTransform;
class Text;
}  // namespace qv

class GameUITool : public qv::Component, public UIHelpers {
public:

    float AspectFactor = 3.2f;  // not read

    // Moves image to target's world position and scales it to 0.5, both over 0.5 s with an
    // out-cubic ease; then runs action.
    static qv::Sequence FlyToTarget(qv::Transform* image, qv::Transform* target, std::function<void()> action);
    // Does nothing: the texts passed to it are not kept.
    static void Log(const std::string& text) {}
    // The element's local position taken as a point of its own space, projected through cam
    // and brought into rect as the local point of an overlay canvas; (0, 0) when that fails.
    static qv::Vector2 ScreenSpaceCam2ScreenSpaceOverlay(const qv::RectTransform* ui, const qv::Camera* cam,
                                                       const qv::RectTransform* rect);
    // Local position (pos.x, pos.y, 0); size unless it is (0, 0).
    static void SetRectPosAndSize(qv::RectTransform* rect, qv::Vector2 pos, qv::Vector2 size);
    // The anchor of that name under the menu canvas root, inactive ones included; null when
    // the scene has none.
    static qv::Transform* Find(GameObjectIdentifier::IDName name);
    // The battle's lose sequence: the end banner, and 3 s later the lose panel.
    static void OpenLose();

protected:
    // Makes num copies of obj under "Canvas" at the world point starPos and flies them one
    // every 0.03 s to target over time seconds; each plays interface sound assetType as it
    // arrives and is destroyed. isSingleImage false hides each copy's own amount label.
    void MoreFlyingGameobject(qv::GameObject* obj, qv::Vector3 starPos, int num, qv::Vector3 target, float time,
                              int assetType, bool isSingleImage);

};

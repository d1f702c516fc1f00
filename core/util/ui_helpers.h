#pragma once
// Interface helpers with no knowledge of any screen: counters rolled to a new value, switching
// groups of objects, the screen point of a world position, and finding scene objects. The
// main menu's GameUITool adds the screen-aware ones on top.
#include <string>
#include <typeinfo>
#include <vector>

#include "core/util/zarn_singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/tween/tween.h"

namespace qv {
class Text;
class Transform;
}  // namespace qv

class UIHelpers {
public:
    static constexpr int kMaxShown = 999999;
    static constexpr float kRollSeconds = 0.5f;

    // Every object of the list that exists.
    static void SetActive(bool active, const std::vector<qv::GameObject*>& objects);
    static void SetActive(bool active, const std::vector<qv::Ref<qv::GameObject>>& objects);
    // The screen point of the transform's world position through the main camera.
    static qv::Vector2 WorldPoint2ScreenPoint(const qv::Transform* transform);
    // Rolls a counter text to endValue (clamped to 0..999999) over 0.5 s, from the number it
    // shows ("0" when it shows a "/" or nothing).
    static qv::Tweener RollingNumber(qv::Text* text, int endValue);
    static int ClampShown(int v) { return v < 0 ? 0 : (v > kMaxShown ? kMaxShown : v); }

    // The first T of a loaded scene, inactive ones included; null (logged) when none.
    template <class T> static T* FindObjectInScene();
    // Every live T, inactive ones included, in the engine's order.
    template <class T> static std::vector<T*> FindObjectsInScene();

    static bool InLoadedScene(const qv::GameObject* g);
};

template <class T> T* UIHelpers::FindObjectInScene() {
    for (T* t : qv::FindObjectsOfType<T>(true))
        if (InLoadedScene(t->gameObject())) return t;
    qv::Log::Warning("GameUITool::FindObjectInScene: the scene holds no " + ZarnSingleton::SingletonTypeName(typeid(T)));
    return nullptr;
}

template <class T> std::vector<T*> UIHelpers::FindObjectsInScene() { return qv::FindObjectsOfType<T>(true); }

#pragma once
// A toast's motion: it starts at startPos, slides to endPos over duration (out-cubic),
// stays half a second, fades out in half a second and is destroyed. Each toast moves on its
// own, so several can be up at once.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace qv

class TipInGame : public qv::Component {
public:
    static constexpr float kStay = 0.5f;
    static constexpr float kFade = 0.5f;

    qv::Ref<qv::Text> text;
    qv::Ref<qv::GameObject> _gameObject;  // the moving part
    qv::Ref<qv::Transform> endPos, startPos;
    float duration = 0.4f;
    qv::Ref<qv::CanvasGroup> _cg;

    void Awake() override;
    void Start() override;
};

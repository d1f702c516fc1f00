#pragma once
// The shot-count label of a volley ("left/total"), which follows a world target, and the
// cancel-volley button beside it. Both are reached statically by the volley launcher.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Text;
class Transform;
}  // namespace qv

class FaqiuContext : public qv::Component {
public:
    static constexpr float kReferenceOrthographicSize = 5.5f;
    static inline const std::string kCancelButtonName = "cancel_btn";

    qv::Ref<qv::Transform> Target;
    qv::Vector3 Offset;
    static inline qv::Ref<qv::GameObject> cancel;
    static inline qv::Ref<qv::Text> text;

    void Start() override;
    void Update() override;

    // Both do nothing while the label or the button is missing.
    static void SetText(const std::string& s);
    static void ShowCancelBtn(bool show);
};

#pragma once
// The dashed aim line from the hero to the first obstacle. It sits on a child of "Hero"; its
// own transform is the aim origin and its local up axis the aim direction. The input modes set
// its length, direction and legality every frame and pick its dash style.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class SpriteRenderer;
class Transform;
}  // namespace qv

class AimLine : public qv::Component {
public:
    // ---- designer values ----
    qv::Sprite normalLineSprite;
    qv::Sprite normalLineEnd;
    qv::Sprite specialLineSprite;
    qv::Sprite specialLineEnd;
    qv::Ref<qv::Transform> endMask;  // cuts the dashes at the line's end
    qv::Ref<qv::Transform> line1, line2;  // the two dash strips; they scroll and leapfrog
    qv::Ref<qv::Transform> endpoint;

    // Parked by a tutorial step; runs once at the next show().
    static inline std::function<void()> CloseTutorial;

    void show();
    void hide();
    void EnterLegalDir();
    void ExitLegalDir();
    void setLength(float l);
    // Turns the line by angle degrees about its own forward axis (relative, not absolute).
    void setDirection(float angle);
    void setDirection(qv::Vector3 direction) { currentDirection = direction; }
    // 0 normal dashes, 1 special (super-shot) dashes; other values change nothing.
    void changeSpriteStyle(int type);
    void resetToInitial();
    bool IsDirLegal() const { return islegalDir; }
    float CurrentLength() const { return currentLength; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyMask();
    void CollectDashes();
    static void SetStripSprite(qv::Transform* strip, const qv::Sprite& s);

    float currentLength = 0;
    qv::Vector3 currentDirection;
    bool isShowing = true;
    qv::Vector3 line1StartPoint, line2StartPoint;
    float speed = 1;
    bool islegalDir = false;
    // The dash renderers of both strips, taken once: the mask hides those past the end. A
    // copied line takes its own.
    struct Dashes {
        std::vector<qv::SpriteRenderer*> list;
        bool taken = false;
        Dashes() = default;
        Dashes(const Dashes&) {}
        Dashes& operator=(const Dashes&) { return *this; }
    } dashes_;
};

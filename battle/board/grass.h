#pragma once
// A grass patch: ordinary monsters inside its trigger hide (no attacks, no buffs); it
// waggles as they enter and leave. Bosses never hide.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class AnimationState;
class Collider2D;
class SkeletonAnimation;
}  // namespace qv

class Grass : public qv::Component {
public:
    qv::Ref<qv::SkeletonAnimation> skeletonAnimation;
    qv::AnimationState* animState = nullptr;

    void Start() override;
    void OnTriggerEnter2D(qv::Collider2D* other) override;
    void OnTriggerStay2D(qv::Collider2D* other) override;
    void OnTriggerExit2D(qv::Collider2D* other) override;

private:
    void Waggle();
};

// A cell marker; no board operation uses it.
class GridItem : public qv::Component {
public:
    void setXY(int x, int y) {
        _x = x;
        _y = y;
    }
    int getX() const { return _x; }
    int getY() const { return _y; }

private:
    int _x = 0, _y = 0;
};

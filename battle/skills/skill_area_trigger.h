#pragma once
// The spell's target area: while the player aims, it collects the monsters under it (not
// those hidden in grass) and highlights them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Collider2D;
class SpriteRenderer;
}  // namespace qv
class BaseUnit;
class SimpleSkill;

class SkillAreaTrigger : public qv::Component {
public:
    float range2x2Scale = 0.9f;
    float range3x3Scale = 1.9f;
    float range4x4Scale = 2.9f;
    qv::Ref<qv::SpriteRenderer> render;  // the area's sprite, shown while scanning
    std::vector<qv::Ref<BaseUnit>> targets;
    bool isScanning = false;
    qv::Ref<SimpleSkill> owner;

    bool IsScanning() const { return isScanning; }
    void IsScanning(bool v) { isScanning = v; }

    void Start() override;
    // A hidden area holds no targets (it hears no exits while hidden).
    void OnDisable() override;
    void OnTriggerEnter2D(qv::Collider2D* other) override { Collect(other); }
    void OnTriggerStay2D(qv::Collider2D* other) override { Collect(other); }
    void OnTriggerExit2D(qv::Collider2D* other) override;

    void startScanning();
    void stopScanning();
    void reset();
    void SetRange(int range);

private:
    void Collect(qv::Collider2D* other);
    bool Has(const BaseUnit* u) const;
};

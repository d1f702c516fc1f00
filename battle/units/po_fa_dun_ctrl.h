#pragma once
// The magic shield on a monster: an absorber in front of it that swallows the shots
// meeting it, off while its owner is a sheep or hides in grass.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}
class BaseUnit;

class PoFaDunCtrl : public qv::Component {
public:
    // The tag by which shots know the absorber.
    static inline const std::string kAbsorberTag = "blackhole";

    qv::Ref<qv::GameObject> colliderObj;  // the absorber, a trigger
    qv::Ref<qv::GameObject> particleObj;  // its look
    qv::Ref<BaseUnit> owner;

    void Update() override;
    void DisableAbsorb();
    void EnableAbsorb();

private:
    bool reported_ = false;
};

#pragma once
// The logo's animation: after any animation of it completes, the idle one loops on track 1.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class SkeletonGraphic;
}

class LogoSpineCtr : public qv::Component {
public:
    qv::Ref<qv::SkeletonGraphic> spineAnimation;  // taken when created
    std::string stand;                            // the idle animation

    void Awake() override;
    void Start() override;
};

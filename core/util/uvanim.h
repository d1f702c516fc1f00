#pragma once
// Scrolls the texture of its renderer sideways, wrapping every 1 / scrollSpeed seconds.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Renderer;
}

class uvanim : public qv::Component {
public:
    float scrollSpeed = 0.5f;
    qv::Ref<qv::Renderer> rend;

    void Start() override;
    void Update() override;
};

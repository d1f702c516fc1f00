#pragma once
// The loading scene's sound, at the volume of the music switch.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class AudioSource;
}

class LoadingSoundCtr : public qv::Component {
public:
    qv::Ref<qv::AudioSource> audioSource;  // taken when created

    void Awake() override;
    void Start() override;
};

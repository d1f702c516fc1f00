#pragma once
// The loading scene's logo: the Chinese one for simplified and traditional Chinese, the
// English one for every other language; its sound follows the music switch.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class AudioSource;
}  // namespace qv

class LogoCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> EnLogo;
    qv::Ref<qv::GameObject> ZhLogo;
    bool isShowLogo = true;
    qv::Ref<qv::AudioSource> audioSource;

    // Hides both logos for good (a later start shows none).
    void SetGameObjectFalse();

    void Start() override;
};

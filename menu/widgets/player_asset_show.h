#pragma once
// A scene marker of the menu's asset bar; it carries no behaviour.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class PlayerAssetShow : public qv::Component {
public:
    struct AllAsset {
        qv::Ref<qv::GameObject> stamina, diamond, coin;
    };
};

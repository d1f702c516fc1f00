#pragma once
// The chest mark of a level button: none, closed or opened.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class TreasureChestStateCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> treasureChest;        // closed
    qv::Ref<qv::GameObject> treasureChestOpened;  // opened

    // 0 no chest, 1 closed, 2 opened; any other value changes nothing.
    void SetChestState(int state);
};

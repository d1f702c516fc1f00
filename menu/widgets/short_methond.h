#pragma once
// A switch bound to a button: each press hides or shows its group of objects in turn, the
// first press hiding them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class ShortMethond : public qv::Component {
public:
    int t = 1;
    std::vector<qv::Ref<qv::GameObject>> gameObjects;

    void Switch();

    template <class M> static void Methods(M& m) { m.add("Switch", &ShortMethond::Switch); }
    QV_METHODS(ShortMethond)
};

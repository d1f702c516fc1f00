#pragma once
// The menu's stamina countdown: every 0.3 s (the first time at once) one recovery step, its
// text shown while stamina is not full.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv

class RecoverTime : public qv::Component {
public:
    static constexpr float kInterval = 0.3f;

    qv::Ref<qv::GameObject> powerFullFlag;  // the marker shown when stamina is full

    void Awake() override;
    void Start() override;

    template <class M> static void Methods(M& m) { m.add("Tick", &RecoverTime::Tick); }
    QV_METHODS(RecoverTime)

private:
    void Tick();
    qv::Ref<qv::Text> text_;
};

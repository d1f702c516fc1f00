#pragma once
// The stamina countdown of the battle's win and lose panels, with the stamina count on both.
#include "platform/engine/component.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv

class RecoverTimeInGame : public qv::Component {
public:
    static constexpr float kInterval = 0.3f;

    qv::Ref<qv::GameObject> powerFullFlag;
    qv::Ref<qv::Text> HpWinPanel, HpLosePanle;  // stamina texts of the two panels

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class M> static void Methods(M& m) { m.add("Tick", &RecoverTimeInGame::Tick); }
    QV_METHODS(RecoverTimeInGame)

private:
    void Tick();
    qv::Ref<qv::Text> text_;
};

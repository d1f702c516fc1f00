#pragma once
// A small display: reveals its child segments one after another, 0.05 s apart, then after a
// pause hides them all and starts over, for as long as it is enabled.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class SightLine : public qv::Component {
public:
    std::vector<qv::Ref<qv::GameObject>> tracks;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    qv::Routine PlaySightLine(float interval);
    qv::Coroutine playSightLine;
};

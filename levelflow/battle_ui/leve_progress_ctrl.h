#pragma once
// The battle screen's round label: "current/total", never past the total.
#include <string>

#include "battle/battle_views.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Text;
}

class LeveProgressCtrl : public RoundLabelView {
public:
    qv::Ref<qv::Text> textProgress;

    void UpdateprogressText(int curRound, int totalRound) override;
    static std::string RoundText(int curRound, int totalRound);
};

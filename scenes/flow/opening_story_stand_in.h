#pragma once
// Scene 6 until the comics exist: what the end of the opening story does. The first battle
// loads behind it with its activation held; a tap marks the story watched ("WatchedPlot" 1)
// and lets the battle in.
#include <memory>

#include "platform/engine/component.h"

namespace qv {
class AsyncOperation;
}

class OpeningStoryStandIn : public qv::Component {
public:
    static constexpr int kBattleScene = 3;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<qv::AsyncOperation> battle_;
};

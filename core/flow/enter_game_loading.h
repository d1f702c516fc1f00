#pragma once
// The loading screens between the menu and a battle: the bar starts at 9%, climbs by 1 or 2
// points a frame to 90%, shows 100% and the next scene comes 0.8 s later (once loaded). The
// bar is a show: it does not follow the real load. EnterGameLoading (scene 4) leads into the
// battle, BackFromGameLoading (scene 5) back to the main menu.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Slider;
class Text;
class AsyncOperation;
}  // namespace qv

class TimedLoadingScreen : public qv::Component {
public:
    static constexpr float kRestingBar = 0.089f;

    // Designer references.
    qv::Ref<qv::Slider> loadingProgress;
    qv::Ref<qv::Text> loadingProgressText;
    float progress = 0;

    int targetScene() const { return targetScene_; }

    void Awake() override;
    void Start() override;

protected:
    explicit TimedLoadingScreen(int targetScene) : targetScene_(targetScene) {}

private:
    qv::Routine Fill(std::shared_ptr<qv::AsyncOperation> op);
    void SetBar(float value);  // and the text: "<bar x 100, rounded>%"
    int targetScene_;
};

class EnterGameLoading : public TimedLoadingScreen {
public:
    static constexpr int kBattleScene = 3;
    EnterGameLoading() : TimedLoadingScreen(kBattleScene) {}
};

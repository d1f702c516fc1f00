#pragma once
// The loading scene's progress bar and the road from start-up:
//  - first launch ("WatchedPlot" not 1): the opening story (scene 6), behind a bar of about 3 s;
//  - the first tutorial battle never finished ("Tutorial1" 0): straight into the battle (scene 3);
//  - everybody else: the main menu (scene 2).
// The first visit in a process shows a timed bar of about 3.5 s; later visits (after a change
// of language) show no logo and a bar that follows the real load.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Slider;
class Text;
class AsyncOperation;
}  // namespace qv

class LoadingController : public qv::Component {
public:
    static constexpr int kMenuScene = 2;
    static constexpr int kBattleScene = 3;
    static constexpr int kOpeningStoryScene = 6;
    static inline const std::string kWatchedPlotKey = "WatchedPlot";


    // Designer references.
    qv::Ref<qv::Slider> loadingProgress;
    qv::Ref<qv::Text> loadingProgressText;
    float progress = 0;

    // Bar and text ("<bar x 100, toward zero>/100") at once.
    void SetBar(float value);

    void Start() override;

private:
    qv::Routine OpeningStory();
    qv::Routine NextScene();
    // The steps before a battle or the story: the context (made here on first use), the
    // heroes' upgrade levels on their shot templates, one stamina recovery step.
    static void PrepareForBattle();
};

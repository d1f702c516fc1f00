#pragma once
// The tutorial's hand in a scene: starts the due chapter when the scene starts, polls the
// chain every frame and keeps the guide on what the chapter is about. On the menu the mask
// opens round the control to press; in a battle the chapter's steps run one after another.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_event.h"
#include "quests/tutorial/guide_tips_ctr.h"
#include "quests/tutorial/tutorial_manager.h"

class TutorialStepExecuter : public qv::Component {
public:
    static constexpr float kLookupSeconds = 0.5f;  // a missing control is looked for again
    static constexpr float kNoEffectSeconds = 0.3f;  // a skill button that could not act
    static constexpr float kProbeSeconds = 0.2f;     // how often a window over the control is looked for
    static inline qv::Ref<TutorialStepExecuter> Current;

    TutorialManager::Scene m_GameScene = TutorialManager::Scene::MainMenu;
    qv::Ref<GuideTipsCtr> guide;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The battle chapter's step on screen (-1: none runs).
    int LessonStep() const { return lesson_ ? step_ : -1; }
    bool LessonRunning() const { return lesson_.has_value(); }
    // The step takes touches on its control now (its cut-out lets them through).
    bool LessonWantsControl() const;
    // The name of the control the step is about (null: none).
    const char* LessonControl() const;

private:
    qv::GameObject* Control(const char* name);
    void UpdateMenuGuide();
    bool Reachable(qv::GameObject* control, qv::Rect at);
    bool Probe(qv::GameObject* control, qv::Rect at);
    void UpdateLesson();
    void EnterStep(int step);
    void NextStep();
    void EndLesson();
    std::optional<qv::Rect> FocusRect(const TutorialManager::LessonStep& s);

    std::map<std::string, qv::Ref<qv::GameObject>> controls_;
    std::vector<qv::RaycastResult> hits_;  // kept between probes
    qv::Ref<qv::GameObject> probed_;
    float probeClock_ = 0;
    bool probedReachable_ = false;
    float sinceLookup_ = 0;

    // The battle chapter running here.
    std::optional<TutorialManager::Lesson> lesson_;
    int lessonValue_ = -1;
    int step_ = -1;
    float clock_ = 0;
    bool handedBack_ = false;
    bool aimed_ = false;
    bool shrinking_ = false;  // a tapped line's bubble going away
    float pressedAt_ = -1;  // a touch on the control in the cut-out
};

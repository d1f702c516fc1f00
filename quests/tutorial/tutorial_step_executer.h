#pragma once
// The tutorial's hand in a scene: starts the due chapter when the scene starts, polls the
// chain every frame and keeps the guide on the control the chapter wants pressed.
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "quests/tutorial/guide_tips_ctr.h"
#include "quests/tutorial/tutorial_manager.h"

class TutorialStepExecuter : public qv::Component {
public:
    static constexpr float kLookupSeconds = 0.5f;  // a missing control is looked for again
    static inline qv::Ref<TutorialStepExecuter> Current;

    TutorialManager::Scene m_GameScene = TutorialManager::Scene::MainMenu;
    qv::Ref<GuideTipsCtr> guide;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    qv::GameObject* Control(const char* name);
    void UpdateGuide();
    std::map<std::string, qv::Ref<qv::GameObject>> controls_;
    float sinceLookup_ = 0;
    float lineShownFor_ = 0;
};

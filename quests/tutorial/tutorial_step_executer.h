#pragma once
// The tutorial's hand in a scene: starts the due chapter when the scene starts and polls the
// chain every frame.
#include "platform/engine/component.h"
#include "quests/tutorial/tutorial_manager.h"

class TutorialStepExecuter : public qv::Component {
public:
    TutorialManager::Scene m_GameScene = TutorialManager::Scene::MainMenu;
    void Start() override;
    void Update() override;
};

#include "quests/tutorial/tutorial_step_executer.h"

void TutorialStepExecuter::Start() { TutorialManager::SceneStart(m_GameScene); }
void TutorialStepExecuter::Update() { TutorialManager::Poll(m_GameScene); }

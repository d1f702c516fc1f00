#include "quests/tutorial/tutorial_step_executer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

using namespace qv;

void TutorialStepExecuter::Awake() {
    Current = this;
    guide = GuideTipsCtr::Build(transform());
}

void TutorialStepExecuter::Start() { TutorialManager::SceneStart(m_GameScene); }

void TutorialStepExecuter::OnDestroy() {
    if (Current.get() == this) Current.reset();
}

void TutorialStepExecuter::Update() {
    sinceLookup_ += Time::unscaledDeltaTime;
    TutorialManager::Poll(m_GameScene);
    UpdateGuide();
}

// Found once (inactive ones included) and kept; a control not in the scene yet is looked
// for again at most every kLookupSeconds, never every frame.
GameObject* TutorialStepExecuter::Control(const char* name) {
    auto it = controls_.find(name);
    if (it != controls_.end() && it->second) return it->second.get();
    if (it != controls_.end() && sinceLookup_ < kLookupSeconds) return nullptr;
    sinceLookup_ = 0;
    GameObject* found = nullptr;
    for (Transform* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name == name) {
            found = t->gameObject();
            break;
        }
    controls_[name] = found ? Ref<GameObject>(found) : Ref<GameObject>();
    return found;
}

void TutorialStepExecuter::UpdateGuide() {
    GuideTipsCtr* g = guide.get();
    if (!g) return;
    const int value = TutorialManager::Value();
    for (const TutorialManager::GuideTarget& step : TutorialManager::GuideFor(m_GameScene, value)) {
        if (!step.name) {
            int line = step.line;
            if (line == TutorialManager::kFirstBattleLineSlot) {
                // Each line stays a moment once typed, then the next one comes.
                if (g->TypingFinished() && g->Line() >= 0) lineShownFor_ += Time::unscaledDeltaTime;
                if (lineShownFor_ >= TutorialManager::kLineStaySeconds &&
                    TutorialManager::firstBattleLine + 1 < TutorialManager::kFirstBattleLines) {
                    ++TutorialManager::firstBattleLine;
                    lineShownFor_ = 0;
                }
                line = TutorialManager::firstBattleLine;
            }
            g->Show(line, nullptr);
            return;
        }
        GameObject* control = Control(step.name);
        if (control && control->activeInHierarchy()) {
            g->Show(step.line, control);
            return;
        }
    }
    // Nothing to point at: the guide steps aside and the player goes on as usual.
    if (g->IsShown()) g->Hide();
}

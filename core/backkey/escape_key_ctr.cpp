#include "core/backkey/escape_key_ctr.h"

#include "core/contracts/quest_services.h"
#include "core/flow/game_state_viewer.h"

#include <algorithm>
#include <exception>

#include "core/backkey/excit_game_ctr.h"
#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"

using namespace qv;

namespace {
bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
// Searched only when the key is pressed; a scene without a battle state is not clearing.
bool BattleClearing() {
    GameStateViewer* v = qv::FindObjectOfType<GameStateViewer>();
    return v && v->gameState == GameState::Clearing;
}

bool InBattleScene(const GameObject* g) {
    const Scene* s = g ? g->scene() : nullptr;
    return s && s->name == EscapeKeyCtr::kBattleSceneName;
}

// The owner is gone (destroyed in an earlier frame).
bool Gone(const std::shared_ptr<ObjectLife>& owner) { return owner && !owner->ptr; }
// The owner is gone or on its way out this frame.
bool Dying(const std::shared_ptr<ObjectLife>& owner) { return owner && (!owner->ptr || owner->ptr->destroyRequested()); }
}  // namespace

void EscapeKeyCtr::AddDirections(Direction action) {
    if (!action) return;
    BackKeyDirections.push_back({std::move(action), nullptr, "Action"});
}

void EscapeKeyCtr::AddDirections(Direction action, const Object* owner) {
    if (!action) return;
    if (!owner) return AddDirections(std::move(action));
    std::string label = "Action";
    if (auto* g = dynamic_cast<const GameObject*>(owner)) label = g->name;
    else if (auto* c = dynamic_cast<const Component*>(owner); c && c->gameObject()) label = c->name();
    BackKeyDirections.push_back({std::move(action), owner->life(), std::move(label)});
}

void EscapeKeyCtr::DropDead() {
    std::erase_if(BackKeyDirections, [](const Entry& e) { return Gone(e.owner); });
}

// A window that destroys itself and then pops in the same frame still pops its own entry:
// only entries of objects gone in earlier frames are dropped first.
void EscapeKeyCtr::PopOut() {
    DropDead();
    if (!BackKeyDirections.empty()) BackKeyDirections.pop_back();
}

void EscapeKeyCtr::RemoveDirections(const Object* owner) {
    if (!owner) return;
    std::erase_if(BackKeyDirections, [owner](const Entry& e) { return e.owner && e.owner->ptr == owner; });
}

EscapeKeyCtr::Direction EscapeKeyCtr::GetNextDirection() {
    DropDead();
    while (!BackKeyDirections.empty() && Dying(BackKeyDirections.back().owner)) BackKeyDirections.pop_back();
    if (BackKeyDirections.empty()) return {};
    Log::Info("<color=green>有指令</color>");
    for (auto it = BackKeyDirections.rbegin(); it != BackKeyDirections.rend(); ++it)
        Log::Info("<color=green>指令" + it->label + "</color>");
    Direction top = std::move(BackKeyDirections.back().action);
    BackKeyDirections.pop_back();
    return top;
}

void EscapeKeyCtr::ClearAllDirections() { BackKeyDirections.clear(); }

bool EscapeKeyCtr::IsEmpty() { return Count() == 0; }

int EscapeKeyCtr::Count() {
    DropDead();
    return int(std::count_if(BackKeyDirections.begin(), BackKeyDirections.end(),
                             [](const Entry& e) { return !Dying(e.owner); }));
}

void EscapeKeyCtr::AddExitWindowDirection() {
    AddDirections([] { ExcitGameCtr::OpenExitWindow(); });
}

void EscapeKeyCtr::Start() {
    if (!InBattleScene(gameObject())) return;
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    int level = gc->userProfiles.curGameLevelIndex;
    if (level == 0 || level == 1) {
        level1Or0 = true;
        AddDirections([] { ExcitGameCtr::OpenBattleExitWindow(); });
    }
}

bool EscapeKeyCtr::Heeded() const {
    if (!Input::GetKeyDown_Escape()) return false;
    if (BattleClearing()) return false;
    if (level1Or0) return true;
    // In battle the key waits for the pause button (hidden during the intro) and gives way
    // to a tutorial step on screen.
    if (InBattleScene(gameObject())) return Ask(pauseButtonShowing) && !QuestServices::Get().HasTutorialThisLevel();
    return true;
}

void EscapeKeyCtr::Update() {
    if (!Heeded()) return;
    Direction action = GetNextDirection();
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("back-key action failed: ") + e.what());
    } catch (...) {
        Log::Error("back-key action failed");
    }
}

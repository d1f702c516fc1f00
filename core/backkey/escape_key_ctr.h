#pragma once
// The back key's stack of close actions, one per scene. A window pushes its close action
// when it opens and pops it (PopOut) when its own button closes it; the back key pops the
// top action and runs it. An action pushed with an owner is dropped, never run, once the
// owner has been destroyed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/util/zarn_singleton.h"
#include "platform/engine/object.h"

namespace qv {
class Camera;
}

class EscapeKeyCtr : public ZarnSingleton::Singleton<EscapeKeyCtr> {
public:
    using Direction = std::function<void()>;
    enum class Directions {};

    static inline const std::string kBattleSceneName = "qv3_battleScene";

    // Whether the battle screen's pause button shows (its image is still clear during the
    // intro); the pause button sets it while it lives, and unset no pause button shows. The
    // battle state and the tutorial mask are asked of their owners directly.
    static inline std::function<bool()> pauseButtonShowing;

    // Declared for the scenes' data; the game does not use them.
    Directions directions{};
    std::map<Directions, Direction> escapeActions;
    qv::Ref<qv::Camera> worldCam;

    void AddDirections(Direction action);
    // The same, tied to owner: once owner is destroyed the action is skipped.
    void AddDirections(Direction action, const qv::Object* owner);
    // Pops the top action without running it; nothing when the stack is empty.
    void PopOut();
    // Takes every action tied to owner off the stack, wherever it stands (a toggle that
    // keeps one entry of its own).
    void RemoveDirections(const qv::Object* owner);
    // Pops and returns the top action (empty when there is none), logging the stack.
    Direction GetNextDirection();
    void ClearAllDirections();
    bool IsEmpty();
    // Live actions on the stack.
    int Count();

    // The main menu sets 100 once its back-to-menu action is on the stack; 0 in a new scene.
    int Back2MainPageDirInStack() const { return back2MainPageDirInStack; }
    void Back2MainPageDirInStack(int v) { back2MainPageDirInStack = v; }
    bool Back2MainPageHasInStack() const { return back2MainPageDirInStack != 0; }

    void Start() override;
    void Update() override;

    // Pushes the exit-window action (what the main menu puts at the bottom of its stack).
    void AddExitWindowDirection();

private:
    struct Entry {
        Direction action;
        std::shared_ptr<qv::ObjectLife> owner;  // null: not tied to an object
        std::string label;
    };
    void DropDead();
    // Whether the back key is heeded this frame (the key went down).
    bool Heeded() const;

    std::vector<Entry> BackKeyDirections;  // the top is the back
    bool level1Or0 = false;
    int back2MainPageDirInStack = 0;
};

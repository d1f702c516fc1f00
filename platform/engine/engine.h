#pragma once
// The frame loop shared by the window and headless backends:
//  1 host messages, 2 input, 3 fixed steps (FixedUpdate, physics, contacts),
//  4 Update, routines, delayed calls, tweens, 5 LateUpdate, render, end of frame
//  (end-of-frame routines, deferred destruction, scene loads, preference commit).
// Other platform libraries plug into their phase through hooks.
#include <functional>
#include <string>

namespace qv {

enum class FramePhase { HostMessages, Input, Physics, AfterFixedStep, Tweens, Render, EndOfFrame, Commit };

class Engine {
public:
    // Adds a hook to a phase; lower order runs first. Returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveHook(int id);
    // Runs at every Shutdown, after the world is gone (libraries clear their own state).
    static void AddShutdownHook(std::function<void()> fn);

    // Runs one frame of dt unscaled seconds.
    static void Frame(double dt);
    // Tears the whole world down (every scene and kept object), hooks stay. Tests use it
    // between cases; the game at exit.
    static void Shutdown();
    // Sends OnApplicationPause(paused) to every active component.
    static void ApplicationPause(bool paused);
    static void ApplicationQuit();
    // True while components' callbacks are running (for diagnostics).
    static bool inFrame();
};

}  // namespace qv

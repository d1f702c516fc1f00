#pragma once
// Frame time: scaled and unscaled, the global time scale, frame count and the fixed step.
namespace qv {

class Time {
public:
    static float deltaTime;           // scaled seconds of this frame
    static float unscaledDeltaTime;
    static float time;                // scaled seconds since start (float view of scaledTime)
    static float unscaledTime;
    static double scaledTimeD;        // the exact accumulators, used by the schedulers
    static double unscaledTimeD;
    static float timeScale;           // 0 pauses routines' waits, delayed calls, tweens and physics
    static int frameCount;
    static constexpr float fixedDeltaTime = 0.02f;
    static float fixedTime;
    static float realtimeSinceStartup;
    static bool inFixedStep;
    static void Reset();
};

class Application {
public:
    static int targetFrameRate;
    static bool quitRequested;
    static bool isFocused;
    static void Quit() { quitRequested = true; }
};

}  // namespace qv

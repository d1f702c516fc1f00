/*
 * Defines the storage behind the frame clock and the application flags; Reset puts the clock back
 * to its starting values and leaves the target frame rate, quit and focus flags as they are.
 */
#include "platform/engine/time.h"

namespace qv {
float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
double Time::scaledTimeD = 0;
double Time::unscaledTimeD = 0;
float Time::timeScale = 1;
int Time::frameCount = 0;
float Time::fixedTime = 0;
float Time::realtimeSinceStartup = 0;
bool Time::inFixedStep = false;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
    scaledTimeD = unscaledTimeD = 0;
    timeScale = 1;
    frameCount = 0;
    fixedTime = 0;
    realtimeSinceStartup = 0;
    inFixedStep = false;
}

int Application::targetFrameRate = 60;
bool Application::quitRequested = false;
bool Application::isFocused = true;
}  // namespace qv

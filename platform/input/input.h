#pragma once
// Touches with phases and the back key. Positions are screen pixels of the 720 x 1280 design
// screen with the origin at the bottom left (y up), as the game's camera code expects.
// The window backend and the headless script feed it; game code reads it.
#include <vector>

#include "platform/engine/math.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kScreenWidth = 720;
    static constexpr int kScreenHeight = 1280;

    static int touchCount();
    static Touch GetTouch(int i);
    static const std::vector<Touch>& touches();
    // Mouse view of the first finger (held, pressed this frame, released this frame).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // The back key (Escape or Backspace in the window), pressed this frame.
    static bool GetKeyDown_Escape();
    static bool backKeyDown() { return GetKeyDown_Escape(); }

    // ---- fed by the backends ----
    // A finger's state for the coming frame; several events of one frame are kept in order
    // and applied one per frame so a quick tap still shows Began then Ended.
    static void FeedDown(int finger, Vector2 screenPos);
    static void FeedMove(int finger, Vector2 screenPos);
    static void FeedUp(int finger, Vector2 screenPos);
    static void FeedBack();
    // Design coordinates with the origin top left (script and window) to screen pixels.
    static Vector2 FromTopLeft(float x, float y) { return {x, float(kScreenHeight) - y}; }
    // Called once at the start of each frame's input phase.
    static void BeginFrame();
    static void Reset();
    // Installs the input phase hook on the engine (once).
    static void Install();
};

}  // namespace qv

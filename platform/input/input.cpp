/*
 * Turns queued finger events into per-frame touch state. The Feed functions only store events;
 * BeginFrame applies them and then derives the mouse view and the back key, so readers see one
 * steady picture until the next BeginFrame. All of it lives in a single State object.
 */
#include "platform/input/input.h"

#include <deque>

#include "platform/engine/engine.h"

namespace qv {
namespace {
enum class Kind { Down, Move, Up };
struct Event { Kind kind; int finger; Vector2 pos; };
struct State {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    // A flag rather than a count: several presses before one frame show as one.
    bool backQueued = false;
    bool backThisFrame = false;
    bool mouseDown = false, mouseUp = false, mouseHeld = false;
    Vector2 mousePos;
    bool installed = false;
};
State& S() {
    static State s;
    return s;
}
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}
}  // namespace

int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& v = S().touches;
    // An index out of range gives a default Touch, whose phase is Began, so check touchCount
    // first.
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetMouseButton(int b) { return b == 0 && S().mouseHeld; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().mouseUp; }
Vector2 Input::mousePosition() { return S().mousePos; }
bool Input::GetKeyDown_Escape() { return S().backThisFrame; }

void Input::FeedDown(int f, Vector2 p) { S().queue.push_back({Kind::Down, f, p}); }
void Input::FeedMove(int f, Vector2 p) { S().queue.push_back({Kind::Move, f, p}); }
void Input::FeedUp(int f, Vector2 p) { S().queue.push_back({Kind::Up, f, p}); }
void Input::FeedBack() { S().backQueued = true; }

void Input::BeginFrame() {
    auto& s = S();
    // Ended touches leave; the rest stand still unless an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.mouseDown = s.mouseUp = false;
    // Apply moves freely, but at most one begin or end per finger per frame.
    static std::vector<int> changed;  // kept from frame to frame: no list a frame
    changed.clear();
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        bool phaseChange = e.kind != Kind::Move;
        bool already = false;
        for (int f : changed) already |= f == e.finger;
        // With Down and Up of finger 0 queued together, Down is applied, then Up finds 0 in
        // changed and stops the loop; the next frame applies it. Events of other fingers behind it
        // wait as well, which keeps the queue's order.
        if (phaseChange && already) break;
        s.queue.pop_front();
        Touch* t = FindTouch(e.finger);
        if (e.kind == Kind::Down) {
            if (!t) {
                s.touches.push_back({e.finger, e.pos, {}, TouchPhase::Began});
            } else {
                // A second Down for a finger already touching moves it without a new Began.
                t->position = e.pos;
            }
            changed.push_back(e.finger);
        } else if (e.kind == Kind::Move) {
            if (t) {
                // Began survives a move in the same frame, so the press isn't lost to readers.
                // Deltas add up over all moves of the frame.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
            }
        } else if (t) {
            // The touch stays listed as Ended for this frame, and the next BeginFrame removes it.
            // An Up for an unknown finger is dropped.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = TouchPhase::Ended;
            changed.push_back(e.finger);
        }
    }
    s.backThisFrame = s.backQueued;
    s.backQueued = false;
    // The mouse mirrors the first finger.
    bool held = false;
    // Finger 0 alone drives the mouse. In its release frame mouseUp is true and held is false;
    // once it is gone, mousePos keeps the last place.
    for (auto& t : s.touches) {
        if (t.fingerId != 0) continue;
        s.mousePos = t.position;
        if (t.phase == TouchPhase::Began) s.mouseDown = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) s.mouseUp = true;
        else held = true;
    }
    s.mouseHeld = held;
}

void Input::Reset() {
    auto& s = S();
    // The engine hook outlives a reset, so the flag is carried over; otherwise Install would add a
    // second hook.
    bool inst = s.installed;
    s = State{};
    s.installed = inst;
}

void Input::Install() {
    if (S().installed) return;
    S().installed = true;
    Engine::AddHook(FramePhase::Input, [] { BeginFrame(); }, -100);
}

}  // namespace qv

#pragma once
// Routines: C++20 coroutines run by the engine between frames.
//   Routine Blink() { co_await WaitForSeconds{0.1f}; co_await NextFrame{}; co_await Other(); }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait. It stops when its component's object is
// deactivated or destroyed, or when stopped by handle or by StopAllCoroutines.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace qv {

struct WaitForSeconds { float seconds; };          // scaled time: stands still at timeScale 0
struct WaitForSecondsRealtime { float seconds; };  // unscaled time
struct NextFrame {};                               // resumes in the next frame, after Update
struct WaitForEndOfFrame {};                       // resumes at the end of this frame
struct WaitForFixedUpdate {};                      // resumes after the next fixed step
struct WaitUntil { std::function<bool()> pred; };
struct WaitWhile { std::function<bool()> pred; };

// Handle of a started routine, for StopCoroutine and for waiting on it.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

class Routine {
public:
    enum class Wait { None, Frame, EndOfFrame, Fixed, Seconds, RealSeconds, Until, While, Child, Other };
    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;
        int afterFrame = 0;
        std::function<bool()> pred;
        std::coroutine_handle<promise_type> child;
        uint64_t other = 0;
        bool finished = false;

        // Frames come from the routine pool: a routine started every turn or hit allocates
        // nothing once one of its size has ended before.
        static void* operator new(std::size_t n);
        static void operator delete(void* p, std::size_t n) noexcept;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { finished = true; return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine&& r);
        std::suspend_always await_transform(Routine& r);
        std::suspend_always await_transform(Coroutine c);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() { auto h = h_; h_ = {}; return h; }
    Handle handle() const { return h_; }

private:
    Handle h_;
};

}  // namespace qv

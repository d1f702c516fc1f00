/*
 * Supplies what a coroutine needs to be run by the engine: pooled memory for its frame and one
 * await_transform per kind of wait. Nothing here resumes a routine. Each overload records the kind
 * of wait and its details in the promise and suspends, leaving them for the code that runs
 * routines to act on. Routine owns the frame and destroys it unless release has handed it over.
 */
#include "platform/engine/routine.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv {

using P = Routine::promise_type;

namespace {
// Freed frames by size class, each list threaded through the blocks themselves. Per thread and
// trivially destructible, so frames freed while the process exits still find their list.
constexpr std::size_t kGrain = 64, kClasses = 32;
struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kClasses] = {};
// Rounds up to whole grains: 64 bytes is class 1, 65 is class 2 and 2048 is class 32. Larger
// frames use the ordinary heap.
std::size_t FrameClass(std::size_t n) { return (n + kGrain - 1) / kGrain; }  // 1..kClasses pooled
}  // namespace

void* P::operator new(std::size_t n) {
    const std::size_t c = FrameClass(n);
    if (c == 0 || c > kClasses) return ::operator new(n);
    FreeFrame*& head = t_freeFrames[c - 1];
    if (FreeFrame* f = head) {
        head = f->next;
        return f;
    }
    // Allocates the full class size rather than n, so the block can later serve any frame of its
    // class: a 100-byte frame takes 128.
    return ::operator new(c * kGrain);
}
void P::operator delete(void* p, std::size_t n) noexcept {
    // The size must lead to the same class as in operator new, or a block would land in a list for
    // bigger frames.
    const std::size_t c = FrameClass(n);
    if (c == 0 || c > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    f->next = t_freeFrames[c - 1];
    t_freeFrames[c - 1] = f;
}

void P::unhandled_exception() {
    try {
        // Rethrowing is how the handler learns the type. Returning normally afterwards takes the
        // coroutine to its final suspend, so it ends as finished.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}
std::suspend_always P::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    wakeAt = Time::scaledTimeD + w.seconds;
    // Stamps the wait with the current frame; the Coroutine overload stamps one less so that it
    // can go on within this frame.
    afterFrame = Time::frameCount;
    return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealSeconds;
    wakeAt = Time::unscaledTimeD + w.seconds;
    afterFrame = Time::frameCount;
    return {};
}
std::suspend_always P::await_transform(NextFrame) {
    wait = Wait::Frame;
    afterFrame = Time::frameCount;
    return {};
}
std::suspend_always P::await_transform(WaitForEndOfFrame) {
    wait = Wait::EndOfFrame;
    return {};
}
std::suspend_always P::await_transform(WaitForFixedUpdate) {
    wait = Wait::Fixed;
    return {};
}
std::suspend_always P::await_transform(WaitUntil w) {
    wait = Wait::Until;
    pred = std::move(w.pred);
    afterFrame = Time::frameCount;
    return {};
}
std::suspend_always P::await_transform(WaitWhile w) {
    wait = Wait::While;
    pred = std::move(w.pred);
    afterFrame = Time::frameCount;
    return {};
}
std::suspend_always P::await_transform(Routine&& r) {
    wait = Wait::Child;
    // Only a bare handle is kept. In co_await Other() the temporary Routine lives in the waiting
    // frame until the wait is over, so the handle stays valid.
    child = r.handle();
    return {};
}
std::suspend_always P::await_transform(Routine& r) {
    wait = Wait::Child;
    // The named Routine keeps ownership and must outlive the wait.
    child = r.handle();
    return {};
}
std::suspend_always P::await_transform(Coroutine c) {
    wait = Wait::Other;
    other = c.id;
    afterFrame = Time::frameCount - 1;  // a finished routine lets the waiter go on this frame
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed before the new one is taken, hence the
        // self-assignment test. Emptying the source leaves one owner, so no frame is destroyed
        // twice.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Routine::~Routine() {
    // The handle is empty after a move or release, and then the new holder must destroy the frame.
    if (h_) h_.destroy();
}

}  // namespace qv

/*
 * Holds messages and callbacks in one queue until their frame comes, then runs them from an engine
 * hook. Senders only append to the queue; Deliver moves the due entries to a second buffer and
 * works through that. The state is shared by the whole process and has no lock, so it belongs to
 * one thread.
 */
#include "platform/host/host_messages.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv {
namespace {
struct Entry {
    int frame = 0;
    std::string object, method, text;
    std::function<void()> fn;  // set for callbacks
};
std::vector<Entry>& Queue() {
    static std::vector<Entry> q;
    return q;
}
std::vector<Entry>& DueBuffer() {
    static std::vector<Entry> d;
    return d;
}
bool g_installed = false;
bool g_delivering = false;

int FollowingFrame() { return Time::frameCount + 1; }

// Exceptions end here, so one failing entry neither stops those after it nor leaves g_delivering
// set.
void DeliverOne(Entry& e) {
    try {
        if (e.fn) {
            e.fn();
            return;
        }
        // The target is looked up by name at delivery, so it may be created after the message was
        // sent.
        GameObject* target = GameObject::Find(e.object);
        if (!target) {
            Log::Error("host message " + e.method + " dropped: no object named " + e.object);
            return;
        }
        target->SendMessage(e.method, MethodArg{e.text}, true);
    } catch (const std::exception& ex) {
        Log::Error("host message " + (e.fn ? std::string("callback") : e.object + "." + e.method) +
                   " failed: " + ex.what());
    } catch (...) {
        Log::Error("host message " + (e.fn ? std::string("callback") : e.object + "." + e.method) + " failed");
    }
}
}  // namespace

void HostSendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    // A message sent in frame 10 is due in frame 11, so the sender finishes its call before the
    // answer arrives.
    HostMessages::SendAt(FollowingFrame(), objectName, method, text);
}

void HostMessages::SendAt(int frame, const std::string& objectName, const std::string& method,
                          const std::string& text) {
    Install();
    Queue().push_back(Entry{frame, objectName, method, text, {}});
}
void HostMessages::Post(std::function<void()> fn) { PostAt(FollowingFrame(), std::move(fn)); }
void HostMessages::PostAt(int frame, std::function<void()> fn) {
    // An entry without a function would be taken for a named message, so empty callbacks are
    // dropped.
    if (!fn) return;
    Install();
    Queue().push_back(Entry{frame, {}, {}, {}, std::move(fn)});
}

void HostMessages::Deliver() {
    auto& q = Queue();
    // A nested call returns at once; otherwise it would clear the buffer the outer loop is
    // walking.
    if (q.empty() || g_delivering) return;
    const int now = Time::frameCount;
    auto& due = DueBuffer();
    due.clear();
    // Take out what is due, keeping queue order; what a delivery queues waits for later.
    auto split = std::stable_partition(q.begin(), q.end(), [now](const Entry& e) { return e.frame > now; });
    if (split == q.end()) return;
    // Moved out before delivery because a handler may append to the queue, which can reallocate
    // it.
    std::move(split, q.end(), std::back_inserter(due));
    q.erase(split, q.end());
    // Entries queued for frames 7, 5 and 7 run as 5, then the two 7s in the order they were
    // queued.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    g_delivering = true;
    for (auto& e : due) DeliverOne(e);
    g_delivering = false;
    due.clear();
}

size_t HostMessages::Pending() { return Queue().size(); }
// Entries already taken out by a running Deliver are not affected and still run.
void HostMessages::Clear() { Queue().clear(); }

void HostMessages::Install() {
    // The hook is added once per process; a second one would call Deliver twice a frame.
    if (g_installed) return;
    g_installed = true;
    Engine::AddHook(FramePhase::HostMessages, [] { HostMessages::Deliver(); }, 0);
}

}  // namespace qv

#pragma once
// Messages from the host to named scene objects. They wait in a queue and are delivered at
// the start of a later frame (the HostMessages phase), never inside the frame that queued
// them: the object is found by name among the active objects and the method is called on
// every component of it that answers to that name, with the text as its argument. A message
// to a missing object or method is logged and dropped.
// Service callbacks (adverts, push) ride the same queue so their order with messages holds.
#include <cstddef>
#include <functional>
#include <string>

namespace qv {

// Queues a message for the next frame.
void HostSendMessage(const std::string& objectName, const std::string& method, const std::string& text = {});

class HostMessages {
public:
    // Queues a message for frame `frame` (Time::frameCount) or the first frame after it.
    static void SendAt(int frame, const std::string& objectName, const std::string& method,
                       const std::string& text = {});
    // Queues a callback for the next frame, or for `frame`.
    static void Post(std::function<void()> fn);
    static void PostAt(int frame, std::function<void()> fn);

    // Delivers what is due now; the frame hook calls it.
    static void Deliver();
    // Messages and callbacks still waiting.
    static size_t Pending();
    // Drops everything waiting (a new host, or between tests).
    static void Clear();
    // Adds the frame hook once; every queueing call does it too.
    static void Install();
};

}  // namespace qv

#pragma once
// The desktop's stand-in for the analytics back ends: one JSON object per line in
// events.jsonl of the data folder. Each line carries the wall time, the frame, the channel
// ("relay", "analytics", "attribution") and the event's own fields.
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace qv {

struct EventField {
    std::string key;
    HostArg value;
};

class EventLog {
public:
    // Appends one line; a failure to write is logged and the event is lost.
    static void Append(std::string_view channel, std::string_view kind, const std::vector<EventField>& fields,
                       const HostArgs& args = {});
    static std::string Path();
};

}  // namespace qv

/*
 * Turns one event into a JSON object and appends it as a line to a file that is opened and closed
 * for each event, so no handle is held between calls.
 */
#include "platform/host/event_log.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv {
namespace {
// Keeps the argument's kind: numbers and booleans stay such in the JSON instead of becoming text.
nlohmann::json ToJson(const HostArg& a) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, a);
}
}  // namespace

std::string EventLog::Path() { return DataDir::File("events.jsonl"); }

void EventLog::Append(std::string_view channel, std::string_view kind, const std::vector<EventField>& fields,
                      const HostArgs& args) {
    nlohmann::json line = nlohmann::json::object();
    line["time"] = Clock::Now().ToString();
    line["frame"] = Time::frameCount;
    line["channel"] = std::string(channel);
    line["kind"] = std::string(kind);
    // Fields come after the four fixed keys, so a field named "time" would replace the wall time;
    // non-empty args likewise replace a field named "args".
    for (const auto& f : fields) line[f.key] = ToJson(f.value);
    if (!args.empty()) {
        auto& arr = line["args"] = nlohmann::json::array();
        for (const auto& a : args) arr.push_back(ToJson(a));
    }
    // Invalid UTF-8 in a text is replaced rather than losing the whole event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string path = Path();
    std::FILE* f = DataDir::OpenPrivate(path, "ab");
    if (!f) {
        Log::Error("event log: cannot open " + path);
        return;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed even after a short write, and a failed close counts as a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) Log::Error("event log: cannot write " + path);
}

}  // namespace qv

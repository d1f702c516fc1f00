/*
 * Sends each log line to a bounded list in memory, to stderr and to an optional file. One state
 * object made on first use holds all of it, so logging also works from static initialisers
 * elsewhere. The level and the on/off switch affect stderr alone.
 */
#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"

#include <cstdio>

namespace qv {
namespace {
struct LogState {
    std::vector<LogEntry> captured;
    FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrOn = true;
};
LogState& S() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}
constexpr size_t kMaxCaptured = 100000;  // keeps a long run from growing without bound
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = S();
    // At 100000 lines the oldest 50000 go in one erase, which spares a costly shift on every later
    // line. Searches and counts see only what is left.
    if (s.captured.size() >= kMaxCaptured) s.captured.erase(s.captured.begin(), s.captured.begin() + kMaxCaptured / 2);
    s.captured.push_back({level, std::string(text)});
    // A string_view need not end in a null, so its length is passed along with the pointer.
    if (s.stderrOn && level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), (int)text.size(), text.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), (int)text.size(), text.data());
        // Flushed per line, so lines already logged survive a crash of the process.
        std::fflush(s.file);
    }
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    // Null on failure, which leaves file output off; the warning then goes to the remaining
    // outputs.
    S().file = DataDir::OpenPrivate(path, "a");
    if (!S().file) Write(LogLevel::Warning, "log: cannot open log file " + path);
}
void Log::CloseFile() {
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}
void Log::SetStderrLevel(LogLevel level) { S().stderrLevel = level; }
void Log::SetStderrEnabled(bool on) { S().stderrOn = on; }
// Refers to the live list, so a later Write can move or drop its entries.
const std::vector<LogEntry>& Log::Captured() { return S().captured; }
bool Log::Contains(std::string_view f) {
    for (auto& e : S().captured)
        if (e.text.find(f) != std::string::npos) return true;
    return false;
}
bool Log::Contains(LogLevel level, std::string_view f) {
    for (auto& e : S().captured)
        if (e.level == level && e.text.find(f) != std::string::npos) return true;
    return false;
}
int Log::Count(LogLevel level) {
    int n = 0;
    for (auto& e : S().captured) n += e.level == level;
    return n;
}
void Log::ClearCaptured() { S().captured.clear(); }

}  // namespace qv

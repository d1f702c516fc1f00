#pragma once
// The device log: info, warning and error lines to stderr and to a file in the data folder.
// Tests read back what was logged.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Opens (appends to) the log file; before this, lines only go to stderr.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Lines below this level are not printed to stderr (still captured and filed).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool on);

    // What was logged since the last ClearCaptured (kept for tests).
    static const std::vector<LogEntry>& Captured();
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
    static int Count(LogLevel level);
    static void ClearCaptured();
};

}  // namespace qv

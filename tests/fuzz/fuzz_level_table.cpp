// The level tables: any text is refused whole (LevelConfigError) or read into rows, never
// anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (qv::Log::SetStderrEnabled(false), true);
    (void)quiet;
    qv::Log::ClearCaptured();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    // The rest after the last newline is pushed even when empty, so "a\n" gives "a" and "", and an
    // empty input gives one empty line. That keeps lines.back() valid below.
    lines.push_back(text.substr(start));
    // An exception other than LevelConfigError leaves the function and ends the run as a failure.
    try {
        LevelDataFormater::LvTable t = LevelDataFormater::ParseLvItems(lines);
        for (auto& row : t) (void)row;
    } catch (const LevelConfigError&) {  // the documented refusal
    }
    // A separate try, so the single-line reader runs even when the table was refused.
    try {
        (void)LevelDataFormater::ReadLine(lines.back());
    } catch (const LevelConfigError&) {
    }
    return 0;
}

// The headless script: refused with a line number or read into steps in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/runtime/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::ScriptParse r = qv::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.ok() && !r.steps.empty()) std::abort();
    int last = 0;
    for (const qv::ScriptStep& s : r.steps) {
        if (s.frame < last || s.frame > qv::kMaxScriptFrame || s.seconds < 0 || s.seconds > qv::kMaxClockStep)
            std::abort();
        last = s.frame;
    }
    return 0;
}

// The language sheets: the first byte picks the kind, the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/texts/language_sheets.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (qv::Log::SetStderrEnabled(false), true);
    (void)quiet;
    qv::Log::ClearCaptured();
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: (void)LanguageSheets::ParseStaticText("fuzz", text); break;
        case 1: (void)LanguageSheets::ParseTips("fuzz", text); break;
        case 2: (void)LanguageSheets::ParseTutorial("fuzz", text); break;
        default: (void)LanguageSheets::ParseNewEnemy("fuzz", text); break;
    }
    return 0;
}

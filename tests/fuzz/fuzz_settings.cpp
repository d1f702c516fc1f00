// The settings file: any text loads or is refused, and every read gives a value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/records/crypto_prefs.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    static std::string path = [] {
        qv::Log::SetStderrEnabled(false);
        return "/tmp/qv_fuzz_settings_" + std::to_string(::getpid()) + ".json";
    }();
    qv::Log::ClearCaptured();
    // Mode wb truncates, so nothing of a longer previous input remains.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    qv::Settings::Load(path);
    // Each key goes through every getter whatever type the file gave it, so type mismatches are
    // exercised too.
    for (const char* key : {"prefs_key", "prefs_iv", "advert.desktop_seconds", "pages", "attribution.level_005",
                            "push.app_id", "a.b.c", ""}) {
        (void)qv::Settings::GetString(key);
        (void)qv::Settings::GetInt(key, 7);
        (void)qv::Settings::GetDouble(key, 1.5);
        (void)qv::Settings::GetStringMap(key);
        (void)qv::Settings::Has(key);
    }
    // Drops the cipher setup left by the previous input, so that Encrypt has to build it from the
    // settings just loaded.
    CryptoPrefs::ResetConfiguration();
    std::string stored;
    (void)CryptoPrefs::Encrypt("12", stored);  // the cipher set up from these settings
    std::remove(path.c_str());
    return 0;
}

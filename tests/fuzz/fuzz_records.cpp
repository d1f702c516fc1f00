// The records' paths from outside text: JSON into each record, the stored cipher text
// through decryption and the number parsers, and the star string's digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/levels/level_result_codec.h"
#include "core/records/achievement_profiles.h"
#include "core/records/crypto_prefs.h"
#include "core/records/game_configs.h"
#include "core/records/store_profile.h"
#include "core/records/user_profiles.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        qv::Log::SetStderrEnabled(false);
        return CryptoPrefs::Configure("ldOwQDTRgyAg3QkOPlwKuqR1BW3S49vR", "f9y1uypZwEuh+wfQbufiPQ==");
    }();
    if (!ready) std::abort();
    qv::Log::ClearCaptured();
    std::string text(reinterpret_cast<const char*>(data), size);
    UserProfiles user;
    (void)qv::json::FromJson(text, user);
    (void)LevelResultCodec::LevelStars(user.encodedLevelResult, 1);
    AchievementProfiles achiev;
    (void)qv::json::FromJson(text, achiev);
    StoreProfile store;
    (void)qv::json::FromJson(text, store);
    GameConfigs config;
    (void)qv::json::FromJson(text, config);

    std::string plain;
    if (CryptoPrefs::Decrypt(text, plain)) {
        int i = 0;
        float f = 0;
        (void)CryptoPrefs::ParseInt(plain, i);
        (void)CryptoPrefs::ParseFloat(plain, f);
    }
    std::string stored, back;
    if (!CryptoPrefs::Encrypt(text, stored) || !CryptoPrefs::Decrypt(stored, back)) std::abort();
    // Zero padding drops trailing NULs; everything before them comes back.
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\0') trimmed.pop_back();
    if (back != trimmed) std::abort();
    for (char c : text.substr(0, 8)) (void)LevelResultCodec::Decode(c);
    return 0;
}

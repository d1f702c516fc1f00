#include "core/texts/language_id_record.h"

#include "core/context/game_context.h"
#include "core/texts/language_sheets.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

namespace {
int DeviceLanguageId() { return GameContext::LanguageIdForDevice(GameContext::GetLanguage()); }
}  // namespace

LanguageIdValue::operator int() const {
    if (loaded_) return value_;
    loaded_ = true;
    const std::string& key = LanguageIDRecord::CURRENT_LAN_ID;
    if (!PlayerPrefs::HasKey(key)) {
        // A first launch: the device's language, so the very first screen is drawn in it
        // (the context's first-run set-up stores the same choice).
        value_ = DeviceLanguageId();
        return value_;
    }
    value_ = PlayerPrefs::GetInt(key, 0);
    if (value_ < 0 || value_ >= LanguageSheets::kLanguageCount) {
        const int stored = value_;
        value_ = DeviceLanguageId();
        Log::Warning("stored " + key + " " + std::to_string(stored) +
                     " is not one of the nine languages; the device language " + std::to_string(value_) + " is used");
        PlayerPrefs::SetInt(key, value_);
    }
    return value_;
}

LanguageIdValue& LanguageIdValue::operator=(int v) {
    value_ = v;
    loaded_ = true;
    return *this;
}

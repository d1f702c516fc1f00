#include "core/texts/language_id_record.h"

#include "platform/prefs/player_prefs.h"

using namespace qv;

LanguageIdValue::operator int() const {
    if (!loaded_) {
        value_ = PlayerPrefs::GetInt(LanguageIDRecord::CURRENT_LAN_ID, 0);
        loaded_ = true;
    }
    return value_;
}

LanguageIdValue& LanguageIdValue::operator=(int v) {
    value_ = v;
    loaded_ = true;
    return *this;
}

/*
 * Computes a new profile's start values and its list of unlocked heroes.
 */
#include "core/records/user_profiles.h"

#include "platform/engine/clock.h"

using namespace qv;

UserProfiles::UserProfiles()
    : lastCheckDay(Clock::Now().DayOfYear()),
      encodedLevelResult("0" + std::string(kLevelResultLength - 1, '9')) {}

std::string UserProfiles::GetCharUnlockEncodeString() const {
    // Hero 1 needs no flag; with only huoyanUnlock and hanbingUnlock at 1 the result is "1,2,4".
    std::string s = "1";
    if (huoyanUnlock == 1) s += ",2";
    if (leidianUnlock == 1) s += ",3";
    if (hanbingUnlock == 1) s += ",4";
    if (jufengUnlock == 1) s += ",5";
    return s;
}

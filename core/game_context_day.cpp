// GameContext: the day change, run once when the context starts.
#include <charconv>
#include <string>
#include <system_error>

#include "core/game_context.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "store/ads/ad_mgr.h"

using namespace qv;

namespace {
// Plain preferences of the day change.
const std::string kLastCheckTimeKey = "lastCheckTime";  // tick count of the last day change
const std::string kAdCoinWatchTimesKey = "ADCoinWatchTimes";
const std::string kAdGemsWatchTimesKey = "ADGemsWatchTimes";
constexpr int kDailyCoinAds = 10;
constexpr int kDailyGemAds = 10;
}  // namespace

void GameContext::CheckDayChange() {
    DateTime now = Clock::Now();
    std::string stored = PlayerPrefs::GetString(kLastCheckTimeKey, "0");
    long long ticks = 0;
    // The whole text must be a number: "12x" leaves characters over and fails the check. The
    // default "0" passes, so a first launch runs the day change without an error.
    auto r = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    if (r.ec != std::errc() || r.ptr != stored.data() + stored.size() || ticks < 0) {
        Log::Error("lastCheckTime is not a tick count: \"" + stored.substr(0, 32) + "\"; the day change runs");
        ticks = 0;
    }
    DateTime last = DateTime::FromTicks(ticks).Date();
    // Dates are compared, not elapsed hours: a last change at 23:50 and a call at 00:10 count as a
    // new day. A clock set back to an earlier date gives a negative result and resets nothing.
    if ((now.Date().ticks - last.ticks) / DateTime::kTicksPerDay <= 0) return;

    userProfiles.lastCheckDay = now.DayOfYear();
    PlayerPrefs::SetString(kLastCheckTimeKey, std::to_string(now.ticks));
    // Only raises stamina; an amount above the maximum is kept.
    if (userProfiles.stamina < MAX_STAMINA) userProfiles.stamina = MAX_STAMINA;
    PlayerPrefs::SetInt(kAdCoinWatchTimesKey, kDailyCoinAds);
    PlayerPrefs::SetInt(kAdGemsWatchTimesKey, kDailyGemAds);
    PlayerPrefs::SetInt(MAX_BUY_STAMINA_TIMES, buyStaminaMaxTimes);
    PlayerPrefs::SetInt(ADS_STAMINA_TIMES, AdsStaminaTime);
    AdMgr::ResetStoneRecord();
}

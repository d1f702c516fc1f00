// GameContext: the day change, stamina and its recovery, and the date tests on stored moments.
// Whatever the player is shown as regained (stamina, the day's refill) is saved at once, so a
// killed game never takes it back.
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "core/context/game_context.h"
#include "core/time/game_time.h"
#include "core/levels/lv_item.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "core/contracts/store_services.h"
#include "core/services/adjust_tool.h"

using namespace qv;

namespace {
constexpr int kDailyCoinAds = 10;
constexpr int kDailyGemAds = 10;
constexpr const char* kRecoveryStopped = "undefined";
constexpr const char* kStaminaSpentToken = "stamina_spent";
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

// A stored date for a due test: empty or unreadable reads as long ago.
DateTime MomentOrLongAgo(const std::string& text, const char* what) {
    return GameTime::ReadMoment(text, what).value_or(DateTime{});
}
}  // namespace

// ---------------------------------------------------------------- the cap

int GameContext::RefreshMaxStamina() {
    MAX_STAMINA = userProfiles.isSubscribed == 1 ? VIP_MAX_STAMINA : DEFAULT_MAX_STAMINA;
    return MAX_STAMINA;
}

bool GameContext::IsInfiniteStamina() const { return userProfiles.isInfinitePower == 1; }

// ---------------------------------------------------------------- the day change

void GameContext::CheckDayChange() {
    DateTime now = Clock::Now();
    std::string stored = PlayerPrefs::GetString(LAST_CHECK_TIME, "0");
    long long ticks = 0;
    auto r = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    if (r.ec != std::errc() || r.ptr != stored.data() + stored.size() || ticks < 0) {
        Log::Error("lastCheckTime is not a tick count: \"" + stored.substr(0, 32) + "\"; the day change runs");
        ticks = 0;
    }
    // Calendar days, so 31 December to 1 January (or the same date a year on) is a new day.
    DateTime last = DateTime::FromTicks(ticks).Date();
    if ((now.Date().ticks - last.ticks) / DateTime::kTicksPerDay <= 0) return;

    int cap = RefreshMaxStamina();
    userProfiles.lastCheckDay = now.DayOfYear();
    PlayerPrefs::SetString(LAST_CHECK_TIME, std::to_string(now.ticks));
    if (userProfiles.stamina < cap) userProfiles.stamina = cap;
    PlayerPrefs::SetInt(AD_COIN_WATCH_TIMES, kDailyCoinAds);
    PlayerPrefs::SetInt(AD_GEMS_WATCH_TIMES, kDailyGemAds);
    PlayerPrefs::SetInt(MAX_BUY_STAMINA_TIMES, buyStaminaMaxTimes);
    PlayerPrefs::SetInt(ADS_STAMINA_TIMES, AdsStaminaTime);
    StoreServices::Get().ResetStoneRecord();
    // "lastCheckTime" is already written: the refill must reach the store in the same frame,
    // or a kill now would lose it until the next day.
    SaveUserProfiles();
}

// ---------------------------------------------------------------- stamina

bool GameContext::CheckStamina(int need) { return userProfiles.stamina >= need; }

bool GameContext::DeDuctStamina(int) {
    LvItem* row = GetSelectedLevelData();
    if (!row) {
        Log::Error("DeDuctStamina: no level row for level " + std::to_string(userProfiles.curGameLevelIndex) +
                   "; nothing paid");
        return false;
    }
    int cost = row->stamina;
    if (userProfiles.stamina < cost) return false;
    userProfiles.stamina -= cost;
    AdjustTool::TrackEvent(kStaminaSpentToken);
    Log::Info("消耗体力:" + std::to_string(cost));
    return true;
}

std::string GameContext::UpdateStaminaRecover() {
    int cap = RefreshMaxStamina();
    bool full = userProfiles.stamina >= cap;
    if (!full && !isRecovering) return StartStaminaRecover();
    if (full) return StopStaminaRecover();
    return CheckStaminaRecover();
}

std::string GameContext::StartStaminaRecover() {
    isRecovering = true;
    std::string stored = PlayerPrefs::GetString(STAMINA_RECOVER_POINT, "");
    // Resuming the stored point counts the points regained while the game was closed.
    if (!stored.empty() && stored != kRecoveryStopped) lastChekTime = MomentOrLongAgo(stored, "ssr");
    else lastChekTime = Clock::Now();
    PlayerPrefs::SetString(STAMINA_RECOVER_POINT, lastChekTime.ToString());
    return "";
}

std::string GameContext::CheckStaminaRecover() {
    DateTime now = Clock::Now();
    int cap = MAX_STAMINA;
    int cd = AddStaminaCdTime;
    if (cd <= 0) {
        Log::Error("AddStaminaCdTime is " + std::to_string(cd) + "; stamina does not recover");
        return "";
    }
    int64_t period = int64_t(cd) * kTicksPerMinute;
    int64_t elapsed = now.ticks - lastChekTime.ticks;
    if (elapsed >= period) {
        int64_t k = elapsed / period;
        if (int64_t(userProfiles.stamina) + k >= cap) {
            userProfiles.stamina = cap;
            StopStaminaRecover();
            SaveAll();
            return "";
        }
        userProfiles.stamina += int(k);
        lastChekTime.ticks += k * period;
        PlayerPrefs::SetString(STAMINA_RECOVER_POINT, lastChekTime.ToString());
        SaveAll();
    }
    TimeSpan left{lastChekTime.ticks + period - now.ticks};
    return GameTime::TwoDigits(left.Minutes()) + ":" + GameTime::TwoDigits(left.Seconds());
}

std::string GameContext::StopStaminaRecover() {
    isRecovering = false;
    PlayerPrefs::SetString(STAMINA_RECOVER_POINT, kRecoveryStopped);
    return "";
}

// ---------------------------------------------------------------- date tests

bool GameContext::CheckDateDue(const std::string& stringFormatDateTime, int day) {
    // Calendar days between the two dates: a new year does not turn the difference negative.
    DateTime then = MomentOrLongAgo(stringFormatDateTime, "CheckDateDue");
    int64_t days = (Clock::Now().Date().ticks - then.Date().ticks) / DateTime::kTicksPerDay;
    return days >= day;
}

bool GameContext::CheckTimeDue(const std::string& stringFormatDateTime, int hour) {
    // Whole hours elapsed, so 25 hours count as 25, not as 1.
    DateTime then = MomentOrLongAgo(stringFormatDateTime, "CheckTimeDue");
    int64_t elapsed = Clock::Now().ticks - then.ticks;
    if (elapsed < 0) return false;
    return elapsed / kTicksPerHour >= hour;
}

std::string GameContext::GetTimeLeftString(const std::string& stringFormatDateTime, int hour) {
    DateTime due{MomentOrLongAgo(stringFormatDateTime, "GetTimeLeftString").ticks + int64_t(hour) * kTicksPerHour};
    int64_t left = due.ticks - Clock::Now().ticks;
    if (left <= 0) return "00:00:00";
    TimeSpan span{left};
    int64_t hours = left / kTicksPerHour;
    return (hours < 10 ? "0" : "") + std::to_string(hours) + ":" + GameTime::TwoDigits(span.Minutes()) + ":" +
           GameTime::TwoDigits(span.Seconds());
}

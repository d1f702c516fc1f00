/*
 * Plans the local reminders from the clock and the player's stamina. Awake clears what earlier
 * sessions left, and each pause of the application calls AddNotifications, which works out the due
 * moments and passes them to Send under fixed ids. Send turns a due moment into a delay from now,
 * so the moments have to lie ahead when they are computed.
 */
#include "store/services/game_push_notification.h"

#include "core/context/game_context.h"
#include "core/util/tavrin_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/local_notifications.h"

using namespace qv;

namespace {
constexpr int kAll[] = {GamePushNotification::kEnergy, GamePushNotification::k24h,   GamePushNotification::kDay2,
                        GamePushNotification::kDay5,   GamePushNotification::kDay7,  GamePushNotification::kFriday};

void PushLog(DateTime dt, double seconds, const std::string& msg) {
    Log::Info("推送:日期:" + dt.ToString() + ":剩余时间:" + std::to_string(int64_t(seconds)) + "s:内容:" + msg);
}
}  // namespace

void GamePushNotification::Awake() { RemoveNotifications(); }

void GamePushNotification::OnApplicationPause(bool paused) {
    if (paused) AddNotifications();
}

void GamePushNotification::RemoveNotifications() {
    LocalNotifications& n = LocalNotifications::Get();
    for (int id : kAll) n.Cancel(id);
    n.ClearShown();
}

bool GamePushNotification::EnergyRefillMoment(DateTime& at) {
    GameContext* gc = GameContext::Instance();
    if (!gc || gc->IsInfiniteStamina()) return false;
    // Refill time is the missing points times the minutes for one point, counted from the last
    // point. With 3 missing, 10 minutes each and the last point at 12:00, the moment is 12:30.
    // Full stamina or a timer step of zero or less gives no moment.
    const int missing = gc->MAX_STAMINA - gc->userProfiles.stamina;
    if (missing <= 0 || gc->AddStaminaCdTime <= 0) return false;
    const DateTime now = Clock::Now();
    // The timer counts from its last point; one not yet running starts now.
    DateTime from = gc->isRecovering && gc->lastChekTime.ticks <= now.ticks ? gc->lastChekTime : now;
    at = from.AddMinutes(double(missing) * gc->AddStaminaCdTime);
    if (at.ticks <= now.ticks) return false;  // already refilled, the timer just has not counted it
    return true;
}

DateTime GamePushNotification::DayOfNextWeekAndHour(int dayofweek, int h) {
    const DateTime now = Clock::Now();
    const DateTime today = now.Date();
    const int w = today.DayOfWeek();
    // The offset leads to the wanted day of the current week. For Friday (5) asked on a Wednesday
    // (3) it is 1 - 3 + 5 - 1 = 2 days ahead.
    DateTime candidate = today.AddDays(1 - w + dayofweek - 1).AddHours(h);
    if (now.ticks < candidate.ticks) return candidate;
    // This week's moment has passed, so the same day a week later is taken: on a Friday after the
    // hour, 8 - 5 + 5 - 1 = 7 days.
    return today.AddDays(8 - w + dayofweek - 1).AddHours(h);
}

void GamePushNotification::Send(int id, const std::string& action, DateTime due, const std::string& text) {
    LocalNotification n;
    n.id = id;
    n.delaySeconds = due.SecondsSince(Clock::Now());
    n.title = text;
    n.body = title;
    n.color = color;
    n.actions.push_back({action, "title", gameObject()->name});
    LocalNotifications::Get().Schedule(n);
    PushLog(due, n.delaySeconds, text);
}

void GamePushNotification::AddNotifications() {
    const DateTime today = Clock::Now().Date();
    DateTime energy;
    if (EnergyRefillMoment(energy)) Send(kEnergy, "Energy", energy, msgEnergy);
    const DateTime d1 = today.AddDays(1).AddHours(kEveningHour);
    Send(k24h, "24h", d1, TavrinUtils::RandomBool() ? msg24H1 : msg24H2);
    const DateTime d2 = today.AddDays(2).AddHours(kEveningHour);
    const DateTime d5 = today.AddDays(5).AddHours(kEveningHour);
    const DateTime d7 = today.AddDays(7).AddHours(kEveningHour);
    Send(kDay2, "d2", d2, msg2d);
    Send(kDay5, "d5", d5, msg5d);
    Send(kDay7, "d7", d7, msg7d);
    // Compared by whole date, so a year's end cannot make two days look alike.
    const DateTime friday = DayOfNextWeekAndHour(5, kEveningHour);
    // A Friday that falls on day 1, 2, 5 or 7 already has a reminder at the same hour, so a second
    // one is not sent. On a Wednesday the coming Friday is day 2, and the method ends here.
    for (DateTime taken : {d7, d2, d5, d1})
        if (taken.Date().ticks == friday.Date().ticks) return;
    Send(kFriday, "Friday", friday, msgFriday);
}

void GamePushNotification::OnAction(const std::string& identifier) { Log::Info("推送打开:" + identifier); }

/*
 * Shows the infinite stamina time left on the object's label as hours, minutes and seconds,
 * checked on each Update. The label is emptied while there is no game context or no infinite
 * stamina.
 */
#include "core/time/display_inifinite_remain_time.h"

#include "core/contracts/menu_services.h"

#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

using namespace qv;

std::string DisplayInifiniteRemainTime::Format(const TimeSpan& left) {
    return GameTime::TwoDigits(left.Hours()) + ":" + GameTime::TwoDigits(left.Minutes()) + ":" +
           GameTime::TwoDigits(left.Seconds());
}

void DisplayInifiniteRemainTime::Awake() { text_ = GetComponent<Text>(); }

void DisplayInifiniteRemainTime::Update() {
    Text* t = text_.get();
    if (!t) return;
    GameContext* gc = GameContext::instance.get();
    if (!gc || !gc->IsInfiniteStamina()) {
        if (!t->text.empty()) t->text.clear();
        return;
    }
    TimeSpan left = MenuServices::Get().remainentInfiniteStaminaTime();
    // The text changes once a second; it is rebuilt only then.
    int64_t second = left.ticks / DateTime::kTicksPerSecond;
    // The test for empty text matters after the label was cleared: if the same second is still
    // left, shownSecond_ alone would keep it blank.
    if (shownSecond_ == second && !t->text.empty()) return;
    shownSecond_ = second;
    t->text = Format(left);
}

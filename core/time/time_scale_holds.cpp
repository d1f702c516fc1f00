/*
 * Keeps a list of holders and derives the global time scale from it: 0 while the list has entries,
 * 1 when it is empty. Each change to the list is followed by Apply.
 */
#include "core/time/time_scale_holds.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

using namespace qv;

void TimeScaleHolds::Hold(const void* holder, const std::string& label) {
    // A second entry for one holder would survive its single Release and keep the time stopped.
    if (!holder || Holds(holder)) return;
    holds_.push_back({holder, label});
    Apply();
}

void TimeScaleHolds::Release(const void* holder) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [holder](const Entry& e) { return e.holder == holder; });
    if (it == holds_.end()) return;
    holds_.erase(it);
    // Logged after the erase, so the label belongs to a remaining holder.
    if (!holds_.empty()) Log::Info("time stays stopped: still held by " + holds_.back().label);
    Apply();
}

bool TimeScaleHolds::Holds(const void* holder) {
    return std::any_of(holds_.begin(), holds_.end(), [holder](const Entry& e) { return e.holder == holder; });
}

int TimeScaleHolds::Count() { return int(holds_.size()); }

void TimeScaleHolds::ReleaseAll() {
    holds_.clear();
    Apply();
}

void TimeScaleHolds::Apply() { Time::timeScale = holds_.empty() ? 1.f : 0.f; }

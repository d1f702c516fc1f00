#pragma once
// The start-up chain: when the main menu opens for a player past the first two levels, it
// offers the due start-up window by itself, once a calendar day, never over a tutorial step.
// Of the chain's windows the 30-day calendar exists; it is the one offered.
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class SignManager;

class PopWindowManager : public qv::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;
    static constexpr int kFirstOfferingLevel = 3;  // the highest unlocked level must be above 2
    // The calendar day the chain last offered its window.
    static inline const char* const kOfferedDayKey = "PopWindowOfferedDay";

    qv::Ref<SignManager> SignManager_;

    void Start() override;
    bool Offered() const { return offered_; }

private:
    qv::Routine Chain();
    bool offered_ = false;
};

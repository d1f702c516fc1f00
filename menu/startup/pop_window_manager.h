#pragma once
// The start-up chain: when the main menu opens for a player past the first two levels, it
// offers by itself the first due one of the 30-day calendar, the VIP window (for a player who
// is no subscriber, or a subscriber whose daily bonus is due) and the thunder pack window
// (the rotating offer shows it and it is not bought); as each window it opened closes, by its
// button or by the back key, the next due one of those after it opens.
//
// Once a calendar day, never over a tutorial step: a menu reopened after a battle the same
// day offers nothing again. Only the windows the chain itself opened lead on: a calendar or
// VIP window opened by hand closes and that is all.
#include "menu/widgets/ui_animations.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class SignManager;
class SubScriptionWindowCtr;
class packageInTurnMgr;

class PopWindowManager : public qv::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;
    static constexpr int kFirstOfferingLevel = 3;  // the highest unlocked level must be above 2
    // The calendar day the chain last offered its window.
    static inline const char* const kOfferedDayKey = "PopWindowOfferedDay";

    enum class Step { None, Sign, Vip, Thunder };

    qv::Ref<SignManager> SignManager_;
    qv::Ref<SubScriptionWindowCtr> SubScriptionWindowCtr_;
    qv::Ref<packageInTurnMgr> packageInTurnMgr_;  // the rotating offer, which opens the thunder window

    void Start() override;
    void OnDestroy() override;
    bool Offered() const { return offered_; }
    // The window the chain opened and waits on.
    Step Waiting() const { return waiting_; }
    // The close hook's rule: what the chain opened closed, so the next due one opens.
    void OnClose(qv::Component* window);

private:
    qv::Routine Chain();
    // Opens the first due window after `after`; false when none is due.
    bool OpenNext(Step after, bool vipBonusDue);
    bool Blocked() const;
    static inline const PopWindowManager* hookOwner_ = nullptr;
    bool offered_ = false;
    Step waiting_ = Step::None;
};

// The opening of the start-up and offer windows: the panel pop-out, nothing of its own.
class PopOutWindowAnima : public UIPanelAnimationCtr {};

#pragma once
// What the battle tells the battle screen. The battle never knows the screen's classes: the
// screen implements these views, and a battle without a screen (a benchmark, a test of the
// rules) changes nothing in its outcome.
#include <string>

#include "core/levels/level_result_codec.h"
#include "core/records/achievement_reward.h"
#include "platform/engine/component.h"

// What an end panel needs of a battle's result.
struct EndOfBattle {
    bool isWin = false;
    StarFlags stars{};
    int starCount = 0;
    AchievementReward finalReward;      // the reward of this win (already scaled and credited)
    AchievementReward threeStarReward;  // the level row's three-star reward, as the table holds it
};

// The win or the lose panel of the scene.
class EndPanelView : public qv::Component {
public:
    virtual void Open(const EndOfBattle& result) = 0;
};

// The full-screen flash when the hero is hurt.
class HurtFlashView : public qv::Component {
public:
    virtual void Show() = 0;
};

// The round label: "current/total".
class RoundLabelView : public qv::Component {
public:
    virtual void UpdateprogressText(int curRound, int totalRound) = 0;
};

// The screen as a whole: the too-long-shot hint, the volley's shot count and cancel button,
// and the lose screen of a second loss. The screen registers itself while it lives; with
// none registered every call does nothing.
class BattleScreen {
public:
    virtual ~BattleScreen() = default;
    virtual void Flicker() {}
    virtual void StopFlicker() {}
    virtual void SetShotCountText(const std::string& text) {}
    virtual void ShowCancelBtn(bool show) {}
    // The end banner, then the lose panel.
    virtual void OpenLoseScreen() {}

    static BattleScreen& Get();
    static void Register(BattleScreen* screen);
    static void Unregister(BattleScreen* screen);  // only if it is the registered one
};

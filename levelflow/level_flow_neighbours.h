#pragma once
// What the level-flow screens ask of screens and records that live elsewhere: the chest
// records, the battle driver and its banners, the win celebration and star skeleton, the
// revive window and the end comic. Each owner plugs its operation in when it comes up;
// unset, the screen goes on without that step (the win panel then shows its buttons as soon
// as the star step would have ended).
#include <functional>

#include "core/levels/level_result_codec.h"

namespace qv {
class GameObject;
}
class LevelResult;

struct LevelFlowNeighbours {
    // The chest state of a level: 0 none, 1 closed, 2 opened.
    static inline std::function<int(int level)> levelChestState;
    // The battle driver: input off at the end of the battle.
    static inline std::function<void()> closeBattleInput;
    // The shot-count label of the battle screen.
    static inline std::function<void(const char* text)> setShotCountText;
    // The level-end banner.
    static inline std::function<void()> showGameEnd;
    // The win celebration, shown and hidden; showing it starts the win song.
    static inline std::function<bool(bool active)> setWinCelebration;
    // The star skeleton of a panel: plays the stars of the flags and calls done at its end.
    static inline std::function<void(qv::GameObject* panel, const StarFlags& flags, std::function<void()> done)>
        playStarAnimation;
    // Its three-star replay after the three-star advert.
    static inline std::function<void(qv::GameObject* panel)> play3StarAnimation;
    // The revive offer under "ResurrectLocation"; returns false when it cannot open.
    static inline std::function<bool()> openResurrection;
    // The battle was won (the end comic of a chapter is shown only after a win).
    static inline std::function<bool()> battleWon;
    // The tutorial chapter that follows a tutorial battle (2 after the first battle, 4 after
    // the bounce-path battle) with its first step; the preference "Tutorial" is written by
    // the end panel itself.
    static inline std::function<void(int chapter, int step)> enterTutorialChapter;
    // The battle's pause button: its image off while the win sequence runs.
    static inline std::function<void()> hidePauseButton;
    // The end comic of a chapter (from 0); false when it is not shown, so the loading scene
    // leads back to the menu instead.
    static inline std::function<bool(int chapter)> showEndComic;
};

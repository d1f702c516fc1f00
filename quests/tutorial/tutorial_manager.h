#pragma once
// The tutorial: one stored value ("Tutorial") names the chapter that is due, and this manager
// decides, from the scene the player is in and what is showing, when that chapter starts and
// when it hands over to the next. Battle chapters run in the battle scene, menu chapters on
// the main menu; a step executer in each scene starts them and polls them every frame.
//
// Chain: 0 first battle, 1 menu into level 1, 2 bounce lesson (level 1), 3 newbie award,
// 4 first upgrade, 5 menu into level 2, 6 super-shot banner, 7 super-shot battle, 8 spell
// banner, 9 spell battle, 100 finished.
#include <string>
#include <optional>
#include <span>

class TutorialManager {
public:
    enum class Scene { MainMenu = 0, Battle = 1 };
    enum class Stage { None = 0, ChooseLevel = 1, BattleTimeLevel4 = 2, BattleTimeLevel11 = 3 };

    static inline const std::string kTutorialKey = "Tutorial";
    static inline const std::string kTutorial1Key = "Tutorial1";
    static inline const std::string kClass3Key = "TutorialClass3";
    static inline const std::string kLevel10Key = "Level10";
    static constexpr int kEnded = 100;
    static constexpr int kLastChapter = 9;
    static constexpr int kPrimeBound = 5;
    static constexpr int kNewbieGold = 500;
    static constexpr int kNewbieStones = 10;

    // The chapter due: 0 to 9, or 100 once the tutorial is over.
    static int Value();
    static bool IsPrimeTutorial();
    static bool TutorialEnd();
    // A chapter has started and not yet handed over.
    static inline bool IsGuideRun = false;

    // Hands over to the chapter of `value`; it starts when its own condition next holds.
    static void EnterNextTutorial(int value);

    // The scene's executer: once at its start, then every frame.
    static void SceneStart(Scene scene);
    static void Poll(Scene scene);

    // Forgets what ran in this run of the game (a new process).
    static void ResetRun();

    // Marks that keep each polled chapter to one start per run of the game.
    struct RunFlags {
        bool newbieAward = false, upgrade = false, toLevel2 = false, unlockSuperShot = false, unlockSpell = false;
        unsigned long long hookedFightButton = 0;  // the instance id of the fight button listened to
    };
    static RunFlags& Flags();
    // Writes the end of the tutorial for the developer switches (full unlock, skip).
    static void ApplySkipSwitches();

    // What the guide shows for a menu chapter: the controls in the order the player meets
    // them going back (the first one that can be pressed is pointed at) with the line of each.
    struct GuideTarget {
        const char* name;  // null: no hand, the line only
        int line;
    };
    // The guide of the due menu chapter; empty when it shows nothing.
    static std::span<const GuideTarget> GuideFor(Scene scene, int value);

    // A battle chapter is a short list of steps, each under the mask.
    struct LessonStep {
        enum class Focus { None, Monsters, Control };
        // Tap: a tap anywhere once the line is typed. Timed: after `seconds`. ControlTap: the
        // control in the cut-out pressed (it takes touches from `seconds` on). Aim: the board
        // is the player's after `seconds`; the first aim ends the step.
        enum class Advance { Tap, Timed, ControlTap, Aim };
        enum class Show { Nothing, AimTrack, BounceTrack, SpellDemo };
        Focus focus;
        const char* control;  // with Focus::Control; "A,B" frames both
        int line;             // below 0: no bubble
        Advance advance;
        float seconds;
        bool arrow;
        Show show;
        float dimAlpha;
        const char* event;  // sent when the step starts; may be null
    };
    struct Lesson {
        float startDelay;
        std::span<const LessonStep> steps;
    };
    // The battle chapter due in this battle (value and level); none when there is none.
    static std::optional<Lesson> LessonFor(int value);
    static bool LessonDueInThisBattle(int value);
    // What the end of a battle chapter moves on.
    static void LessonFinished(int value);

private:
    static Stage CurrentStage(Scene scene);
    static void HookFightButton(int nextValue);
    static void PayNewbieAward();
};

// Registers the tutorial's answers over the quests' ones (the rest is forwarded).
void InstallTutorialServices();

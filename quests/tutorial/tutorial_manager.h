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
    static constexpr int kPrimeBound = 5;
    static constexpr int kNewbieGold = 500;
    static constexpr int kNewbieStones = 10;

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
        bool newbieAward = false, upgrade = false, toLevel2 = false, unlockSuperShot = false,
             superShotBattle = false, unlockSpell = false, spellBattle = false;
        unsigned long long hookedFightButton = 0;  // the instance id of the fight button listened to
    };
    static RunFlags& Flags();

    // What the guide shows for a chapter: the controls in the order the player meets them
    // going back (the first one showing is pointed at) with the guide line of each.
    struct GuideTarget {
        const char* name;  // null: no hand, the line only
        int line;
    };
    // The guide of the due chapter in a scene; empty when it shows nothing.
    static std::span<const GuideTarget> GuideFor(Scene scene, int value);
    static constexpr int kFirstBattleLineSlot = -1;  // the line: firstBattleLine
    // The first battle's lines, one after the other until the aim.
    static constexpr int kFirstBattleLines = 4;
    static constexpr float kLineStaySeconds = 2.5f;
    static inline int firstBattleLine = 0;
    // The guide hides at the player's first aim in a battle lesson.
    static inline bool battleGuideDone = false;

private:
    static Stage CurrentStage(Scene scene);
    static void HookFightButton(int nextValue);
    static void PayNewbieAward();
};

// Registers the tutorial's answers over the quests' ones (the rest is forwarded).
void InstallTutorialServices();

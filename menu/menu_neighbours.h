#pragma once
// What the main menu and the interface helpers ask of screens that live elsewhere: the
// level map and before-fight panel, the battle's end banner and lose panel, the comics, the
// the stamina window's advert button. Each owner plugs its operation in when it comes up;
// unset, the menu goes on without it (and logs it where the player would miss something).
// Whether a tutorial step is running is EscapeKeyCtr::tutorialOnScreen, shared with the
// back key and the exit window.
#include <functional>
#include <string>

namespace qv {
class GameObject;
class Transform;
}  // namespace qv

struct MenuNeighbours {
    // The start comic of a chapter (counted from 0), played over the menu when not watched.
    static inline std::function<void(int chapter)> showChapterStartComic;
    // The level page's new-hero check (rate-us prompts) after a return from battle.
    static inline std::function<void()> onChooseLevelPage;
    // Sets up the first advert button under the stamina window.
    static inline std::function<void(qv::GameObject* staminaWindow)> initAdButton;
};

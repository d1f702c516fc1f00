#pragma once
// The exit confirmation window: Yes quits, No (or the back key) closes it and leaves the
// back-key stack holding only the action that opens it again. The daily-activity variant
// also shows today's activity points and the three milestone rewards.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class GameObject;
class Button;
class Text;
class Image;
}  // namespace qv

class ExcitGameCtr : public qv::Component {
public:
    static inline const std::string kPlainWindowPath = "Prefabs/ConfirmExitWindow";
    static inline const std::string kTaskWindowPath = "Prefabs/ConfirmExitWindowTask";
    static inline const std::string kCanvasName = "Canvas";
    static inline const std::string kTutorialCanvasName = "CanvasTutorial";
    static constexpr int kFullActivityPoints = 30;

    // The texts of the window, by item name; the language sheets set it, and unset an item
    // reads as its own name. The activity points come from the quests.
    static inline std::function<std::string(const std::string&)> textLookup;  // a text by item name

    // Designer references.
    qv::Ref<qv::GameObject> uiObjs;
    qv::Ref<qv::Button> excitYes, excitNo;
    bool isTaskQuit = false;
    qv::Ref<qv::Text> t_desc;
    qv::Ref<qv::Image> i_progress;
    std::vector<qv::Ref<qv::GameObject>> i_points;  // milestone marks 10, 20, 30
    std::vector<qv::Ref<qv::Text>> t_lingqu;        // reward labels
    std::vector<qv::Ref<qv::Image>> b_lingqu;       // reward pictures
    qv::Color c_get, c_getDone;                     // label outline: claimable, claimed
    qv::Sprite spx_yiling, spx_keling;              // reward picture: claimed, claimable
    std::string lan_yilingqu, lan_kelingqu;

    // The exit-window action: the plain window under the tutorial canvas while a tutorial
    // step is on screen; otherwise, under the interface canvas, the daily-activity variant
    // below 30 points and the plain window from 30.
    static void OpenExitWindow();
    // The first two battle levels: always the plain window under the tutorial canvas.
    static void OpenBattleExitWindow();

    // Shows the window and arms the back key to close it (the argument is not used).
    void PopOut(std::function<void()> action = {});
    void initTaskProgress();

    void Start() override;

private:
    static void Open(const std::string& path, const std::string& parentName);
    // Destroys the window and leaves the stack holding only the exit-window action.
    void CloseToBase();
    void OnNo();
};

#pragma once
// The new-enemy card: the first time a kind of monster enters the board, the battle stops
// and a card shows its picture, name, description and ratings in the current language,
// from the bestiary. Its button or the back key closes it and the battle goes on. It waits
// for the battle to be in play, for no tutorial step on screen and never opens on the first
// tutorial level; cards due together show one after the other.
#include <deque>
#include <string>
#include <vector>

#include "battle/board/board_views.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv

class NewEnemyTipsCtr : public qv::Component, public NewEnemyView {
public:
    static constexpr float kShowDelay = 0.3f;
    static inline const std::string kCardName = "GameObject";
    static inline const std::string kPanelName = "Panel";
    static inline const std::string kConfirmName = "Confirm";
    static inline const std::string kConfirmItem = "key_confirm";

    struct EnemyTexts {
        qv::Ref<qv::Text> enemyName, enemyDesc, enemyAttlevel, enemyHplevel;
    };

    std::vector<std::string> sprites;  // the monster pictures by kind id
    EnemyTexts EnemyText;
    qv::Ref<qv::Image> EnemyNickIcon;
    qv::Ref<qv::Text> confirmText;  // the button's caption
    qv::Ref<qv::GameObject> newEnemyTipsGameObject;  // kept hidden

    static inline qv::Ref<NewEnemyTipsCtr> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenNewEnemyWindow(int enemyID) override;
    void CloseNewEnemyWindow();
    // The card of kind (times modulo the pictures); for a scene control.
    void Open();

    bool IsShowing() const { return showing_ >= 0; }
    int ShowingKind() const { return showing_; }
    int Times() const { return times; }

private:
    qv::Routine WaitAndShow();
    bool MayShow() const;
    // Fills the card; false when the bestiary has no card of the kind.
    bool Fill(int enemyID);
    void ShowCard(int enemyID);
    void SetVisible(bool on);
    void CloseByButton();

    qv::Ref<qv::Button> confirmBtn;
    qv::Ref<qv::Image> newEnemyTipsIcon;
    int times = 0;
    int showing_ = -1;
    std::deque<int> due_;
    bool waiting_ = false;
};

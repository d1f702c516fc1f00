#pragma once
// The battle screen's pause button ("II"). Its image catches the touch, so a tap on it never
// reaches the board and fires nothing; the tap opens the pause panel with the star rows of
// the battle so far (the win row dark). Absent during the first tutorials. While its image is
// still clear (before the intro has faded the interface in) the back key is not heeded in
// battle.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Image;
}
class BattlePausePanel;

class BattlePauseButton : public qv::Component {
public:
    static inline qv::Ref<BattlePauseButton> instance;

    qv::Ref<BattlePausePanel> battlePausePanel;

    // The button's action: pause with the star rows.
    void OnClick();
    // The image's colour is fully transparent (the intro has not faded it in yet).
    bool ImageClear() const;
    // The image on or off: off it is not drawn and takes no touch (the win sequence, the
    // revive window).
    void SetActive(bool active);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    qv::Image* image() const;
};

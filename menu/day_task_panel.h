#pragma once
// The daily-task panel of the Quests tab: six rows (task, progress, go or claim), the
// activity bar with today's points and the three chests. It redraws when the tab opens and
// once a second while shown, so a new day resets it while the menu stays open. A claimed
// chest's goods are credited and saved before the reward pop-up shows them.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv
class StaticTextLanguageSelector;

class DayTaskPanel : public qv::Component {
public:
    static constexpr int kClickSound = 0, kChestSound = 3;
    struct Row {
        qv::Ref<qv::Text> progress;
        qv::Ref<qv::Button> button;
        qv::Ref<qv::Image> buttonImage;
        qv::Ref<StaticTextLanguageSelector> buttonLabel;
        qv::Ref<qv::GameObject> going, done;
    };
    struct Chest {
        qv::Ref<qv::Button> button;
        qv::Ref<qv::Image> picture;
        qv::Ref<qv::GameObject> label;  // "Claim" while claimable, "Claimed" once claimed
        qv::Ref<StaticTextLanguageSelector> labelText;
    };
    std::array<Row, 6> rows;
    std::array<Chest, 3> chests;
    qv::Ref<qv::Image> bar;  // filled horizontally, points / 30
    qv::Ref<qv::Text> activity;
    std::array<qv::Ref<qv::GameObject>, 3> markers;

    void UpdateUI();
    void OnRow(int id);
    void OnChest(int chest);

    void Start() override;
    void OnEnable() override;

private:
    qv::Routine EverySecond();
};

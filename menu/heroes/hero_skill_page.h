#pragma once
// The hero page's skill area: the passive-skill text of the hero on screen, and the two
// active-skill buttons (the super shot and the spell), locked until their level is won, each
// with a description window and a red dot shown once when the skill becomes available.
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv

// Its children are the passive-skill texts of heroes 0, 1, 2 ... in order.
class PassiveSkillTextCtr : public qv::Component {
public:
    void ShowText(int id);
    void Start() override;
};

class PlayerPositiveSkillCtr : public qv::Component {
public:
    enum class SkillType : int { Overload = 0, Spell = 1 };
    static constexpr int kClickSound = 0, kLockedSound = 25;
    static constexpr int kSpellLockedTip = 2, kSuperShotLockedTip = 3;
    static inline const std::string RED_POINT_OVERLOAD = "RedPointOverloadHasShowed";
    static inline const std::string RED_POINT_SPELL = "RedPointSpellHasShowed";

    SkillType m_SkillType = SkillType::Overload;
    qv::Ref<qv::Image> frame, item;
    qv::Ref<qv::Button> skillButton;
    std::array<qv::Sprite, 2> frames, items;  // 0 locked, 1 unlocked
    qv::Ref<qv::GameObject> upGradeSkillWindow;  // child 0 is the window's body
    qv::Ref<qv::Button> closeButton;
    qv::Ref<qv::GameObject> lockImage;
    qv::Ref<qv::GameObject> redPoint;
    qv::Ref<qv::Text> desc;  // the unlock hint, while locked
    float closeDuration = 0.3f;

    // The level index after which the skill is open (the context's lock levels).
    int LockLevel() const;
    bool IsLocked() const;
    // Shown once: the skill is open and its dot was never shown.
    bool IsNew() const;
    void RefreshCanUpgradeRedDot();
    void SetActiveSkillDescWindow(bool on);
    void CloseSkillDescWindow();
    void OnTap();

    void Start() override;

private:
    void ApplyLook();
    const std::string& RedPointKey() const;
};

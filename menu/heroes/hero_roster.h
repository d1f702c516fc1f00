#pragma once
// The hero page's roster: a carousel of hero cards (one on screen, arrows either side), the
// button group under it (select, the selected mark, buy), the new-hero pop-up and the lock
// tips of a card. The card on screen and the hero chosen for the next battle are two
// different ids: RolesManager::CurrentRoleID and RolesManager::CurrentSelectedID.
#include <optional>
#include <string>
#include <vector>

#include "core/heroes/unlock_char.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_event.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv
class RolesManager;
class PassiveSkillTextCtr;
class TextColorGradient;
class GetNewRolePanel;

// One card of the carousel; its child 0 holds everything it shows.
class RoleCtr : public qv::Component {
public:
    enum class RoleID : int { Arcane = 0, Fire = 1, Lighting = 2, Ice = 3, Wind = 4, CommingSoon = 5 };
    enum class ButtonState : int { selected = 0, choose = 1, unlockNow = 2, locked = 3, dontShow = 4 };

    qv::Ref<qv::Image> spine_hero, spine_ball;  // tinted black while locked
    RoleID m_RoleID = RoleID::Arcane;
    ButtonState buttonState = ButtonState::choose;
    bool IsFireOrLigting = false;  // a hero with a price and a lock (heroes 1 to 4)
    qv::Ref<qv::GameObject> blackShadow, ActivedRole, VipBuy;
    qv::Ref<qv::GameObject> priceGroup;  // the price icon and text
    qv::Ref<qv::Text> unlockRoleDiamondCost;
    qv::Ref<qv::Image> i_priceIcon;
    qv::Sprite spx_coin, spx_gems;
    qv::Ref<qv::GameObject> UnlockConditions;  // carries the LockTipsCtr
    qv::Ref<TextColorGradient> nameGradient;  // the name's colouring: its locked one while locked

    int Id() const { return int(m_RoleID); }
    // The hero's unlock description, built anew; nothing for the coming-soon card.
    std::optional<UnlockChar> M_Unlockchar() const;
    bool IsLocked() const;

    // Redraws the card, then the roster.
    void RefereshRole();
    // The lock look, the price and the card's button state.
    void Init();
    void SetButtonState();
    // The look for being on screen or not.
    void SetActive(bool onScreen);
    void DoSelect();

    void Start() override;
};

// The tick and the "won / needed" line of a locked card's level condition; the condition is
// shown, not required for buying.
class LockTipsCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> check1Obj;
    qv::Ref<qv::Text> textLevel;
    qv::Ref<RoleCtr> roleCtr;
    void Refresh();
    void Start() override;
};

// The button group under the roster: child 0 select, child 1 the selected mark, child 2 buy.
class RoleButtonCtr : public qv::Component {
public:
    static constexpr int kClickSound = 0, kRefusedSound = 4, kChosenSound = 13;
    static constexpr int kNoGoldTip = 1, kLockedTip = 8;

    qv::Ref<qv::Button> select;
    qv::Ref<qv::GameObject> selected;
    qv::Ref<qv::Button> Buy, locked;
    qv::Ref<RolesManager> rolesManager;
    qv::Ref<GetNewRolePanel> newRolePanel;

    int NeedPrice() const;
    int NeedPriceType() const;
    void SetButtonAppearance(RoleCtr::ButtonState state);
    void OnSelect();
    void OnBuy();
    void OnLocked();

    void Start() override;
};

class RolesManager : public qv::Component {
public:
    static constexpr int kArrowSound = 19;
    static inline const std::string LAST_SELECT_ROLE_ID = "LastSelectRoleID";

    std::vector<qv::Ref<RoleCtr>> Roles;  // by id; the last is the coming-soon card
    qv::Ref<qv::Button> Left, Right;
    qv::Ref<RoleButtonCtr> buttons;
    qv::Ref<PassiveSkillTextCtr> passiveText;
    qv::UiEvent<> SwitchRoles;  // after an arrow changed the card on screen

    static inline int currentRoleID = 0;
    static inline qv::Ref<RolesManager> Instance;

    // Every card's lock look and button anew (a hero granted by a purchase elsewhere).
    void RefreshCards();

    static int CurrentRoleID() { return currentRoleID; }
    // The hero of the next battle: the preference "LastSelectRoleID" (0 when absent).
    static int CurrentSelectedID();
    static void CurrentSelectedID(int id);

    int getRoleLength() const { return int(Roles.size()); }
    RoleCtr* Role(int id) const;
    RoleCtr* Current() const { return Role(currentRoleID); }
    // Shows card id as after an arrow, quietly; the upgrade cards follow it.
    void Jump2Role(int id);
    void Referesh();
    void Init();
    void OnLeft();
    void OnRight();
    void SetRoleActive(int c);
    void SetCurRoleButton(int id);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ArrowVisibility();
    void ShowCard(int id, bool raiseSwitch);
};

// The new-hero pop-up: the picture of the hero just got, a close button and a go-and-use
// button that shows the hero's card. The hero is already unlocked and saved when it opens;
// closing it only hides it.
class GetNewRolePanel : public qv::Component {
public:
    static constexpr int kShowSound = 9;
    qv::Ref<qv::GameObject> body;
    qv::Ref<qv::Button> btn, go2Use;
    std::vector<qv::Ref<qv::GameObject>> rolePictures;  // by hero id; 0 is unused
    qv::UiEvent<> GetNewRole;
    int newRoleID = -1;

    void DisplayNewRole(int id);
    void Close();
    void GoAndUse();
    bool Shown() const;
    void Start() override;

private:
    void Hide();
};

// Present and active while the hero page is on screen.
class CharacterStage : public qv::Component {
public:
    static bool OnScreen() { return active_ > 0; }
    void OnEnable() override { ++active_; }
    void OnDisable() override { --active_; }

private:
    static inline int active_ = 0;
};

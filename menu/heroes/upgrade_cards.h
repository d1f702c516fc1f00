#pragma once
// One upgrade card of the hero page, for the hero on screen in the roster: its value, its
// stars, the gold of the next step, the stones owned against those needed (with the button
// that opens the stone window) and the upgrade button, offered only when the stones suffice.
#include <functional>
#include <string>
#include <vector>

#include "menu/heroes/upgrade_window_info_pack.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv
class RolesManager;
class BuyStoneWindowCtr;

// The card's stars: child i of brightStar lit for i below the level.
class UpgradeStarCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> brightStar;
    void Show(int n);
    // A short burst on star p (1-based), the one a step just lit.
    void Burst(int p);
};

class PlayerAttributeContentCtr : public qv::Component {
public:
    static constexpr int kClickSound = 0, kUpgradedSound = 1, kRefusedSound = 4;
    static constexpr int kNoStonesTip = 10;
    static constexpr int kUpgradeDayTask = 4;
    // The tutorial's last step of the first upgrade: run once by the next tap that upgrades
    // a card or is refused for want of stones (not by a locked card or a store detour).
    static inline std::function<void()> lastStepTutorial;
    static inline const qv::Color kGrey{128 / 255.f, 134 / 255.f, 163 / 255.f, 1};

    std::vector<qv::Sprite> SpritesSource;  // the card's picture for each hero id
    qv::Ref<qv::Image> templateImage;
    qv::Sprite levelUp, NotlevelUp;
    qv::Ref<qv::Button> levelUpButton;
    qv::Sprite upLevelFlag_Green, upLevelFlag_Gray;
    qv::Ref<qv::Image> upLevelImage;
    qv::Ref<qv::Text> neededCoin;
    qv::Ref<qv::GameObject> progressGameObj;
    qv::Ref<qv::Image> fillAmount;
    qv::Ref<qv::Text> currentProgress;
    qv::Ref<qv::GameObject> MaxText;
    qv::Ref<qv::Text> ItemName;
    qv::Ref<qv::Text> skillLevel;
    struct StarsAndCost {
        qv::Ref<qv::GameObject> gameObject2;
        qv::Ref<qv::Button> addButton;  // more stones: the stone window for this card's kind
    } starsAndUpgradeCost;
    qv::Ref<UpgradeStarCtr> skillStarCtr;
    qv::Ref<RolesManager> rolesManager;
    qv::Ref<BuyStoneWindowCtr> stoneWindow;
    PlayerCardType m_CardType = PlayerCardType::Ball;
    bool afterInitialize = false;
    qv::Ref<qv::Text> t_Infor;
    qv::Ref<qv::GameObject> view_Infor;
    qv::Ref<qv::Button> infoButton;

    // The card of the hero on screen; an empty one on the coming-soon card.
    UpgradeCardInfo CardInfo() const;
    int CurrentRoleID() const;
    bool IsLock() const;
    bool CanUpdate() const { return CardInfo().isEnable; }
    bool IsEnoughCoin() const;
    bool IsEnoughStone() const;
    bool IsMaxLevel() const { return CardInfo().isMax; }
    // The stone bar's fill: owned / needed, full when nothing is needed.
    static float StoneFill(int owned, int needed);

    // Redraws the card and the menu's counters (which redraw every card).
    void RefreshUpgradePanel();
    // Redraws the card only.
    void ReInit();
    void OnUpgradeButton();
    void RunTutorialStep();
    void showSkillTips();
    void showHpInfor();
    void showDmgInfor();

    // Every card of the scene.
    static void ReInitAll();
    // The heroes tab's red dot: some unlocked hero has a step the player can pay now, gold
    // and stones, and the hero page is not on screen.
    static bool HasNewUpgradeItem();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Draw();
    void LockedLook(bool locked);
    void UpgradableLook(bool upgradable);
    void MaxLook(bool max);
    void Bubble(const std::string& text);
    void Shake();
    int switchListener_ = 0;
    static inline std::vector<PlayerAttributeContentCtr*> live_;
};

#pragma once
// The before-fight panel of the chapter map: the level's number and stamina cost, its three
// star conditions with the stars already earned, and the player's stamina. Fight pays the
// stamina (unless unlimited), flies a stamina icon, fixes the chosen hero (which saves the
// profile, and with it the stamina paid), applies the heroes' upgrades to their shot
// templates and loads the loading screen before the battle (scene 4). Too little stamina
// opens the buy-stamina window instead and takes nothing.
#include <string>
#include <vector>

#include "core/texts/language_text_formatter.h"
#include "levelflow/pharmacy/potion_tutorial_ctrl.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"

namespace qv {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace qv
class PharmacyManager;

class SelectSkillPanel : public ITextFormatter, public ITextFormatterDynamic {
public:
    static constexpr int kLoadingBeforeBattleScene = 4;
    static inline const std::string LAST_SELECT_ROLE_ID = "LastSelectRoleID";
    static constexpr float kFlyTime = 0.3f;
    static constexpr float kAfterBurst = 0.467f;

    qv::Ref<qv::GameObject> staminaPrefab;     // hidden template of the flying icon
    qv::Ref<qv::Transform> staminaPrefabMoveTo;
    qv::Ref<qv::Button> addHpbutton;           // "HpAddButton" under hp
    qv::Ref<qv::Text> staminaTextTop;          // "staminaTextTop" under hp
    qv::Ref<qv::Transform> hp;
    qv::Ref<qv::Text> titleText;               // not used
    qv::Ref<qv::Text> levelNumText;            // the level's title, through its language selector
    qv::Ref<qv::Text> staminaText;             // the level's cost
    int staminaNeed = 0;
    int currentLevelIndex = 0;
    bool enterGame = false;  // once paid, every later press of this panel does nothing
    qv::Ref<qv::SkeletonGraphic> effect;       // burst when the icon arrives
    qv::Ref<qv::GameObject> topBar;
    qv::Ref<StaticTextLanguageSelector> selector;
    // The potion windows: the description (one icon per potion id, its name and effect, OK)
    // and the buy window (one content per potion id, the pack, the price, Buy).
    struct PropDescChildren {
        std::vector<qv::Ref<qv::GameObject>> iconSpines;
        qv::Ref<qv::Button> OK;
        qv::Ref<qv::Text> title;
        qv::Ref<qv::Text> desc;
    };
    struct BuyPropWindow {
        std::vector<qv::Ref<qv::GameObject>> content;
        qv::Ref<qv::Button> buy;
        qv::Ref<qv::Text> title;
        qv::Ref<qv::Text> amount;
    };
    qv::Ref<qv::GameObject> propDescObj;
    PropDescChildren propDescChildren;
    qv::Ref<qv::GameObject> buyPropWindowObj;
    qv::Ref<qv::Text> price_buyProp;
    BuyPropWindow buyPropWindow;
    qv::Ref<PharmacyManager> pharmacyManager;
    qv::Ref<PotionTutorialCtrl> potionTutorial;  // the hint over the first potion slot
    qv::Ref<qv::GameObject> currentOpeningWindow;
    float closeDuration = 0.3f;
    qv::AnimationCurve animationCloseCurve = qv::AnimationCurve::EaseInOut(0, 0, 1, 1);

    bool IsInfiniteStamina() const;
    void StaminaLeftTop(int v);

    // Fills the panel for level v (the level button has set the level being played).
    void InitPanel(int v);
    // The Fight button.
    void OnFightPressed();
    void Fight();
    // The close button.
    void ClosePanel();
    // Breaks the chain of each potion that has just become due; its first pack is paid here.
    void CheckIfUnlockPharmacy();
    void autoOpenProDesc(int order);
    void OpenBuyPharmacyEntry(int order);
    void CloseCurPharmacyWindow();
    void CloseCurrentPharmacy_click();
    void setPropWindowContents(int id);
    void setBuyPharmacyWindowContents(int id);
    // One pack of potion id for diamonds; true when sold.
    bool buyPharmacy(int id);
    static int GetPrice(int order);
    static int GetUnit(int id);
    // Forgets the map's cached star results.
    static void ClearGameDataCache();
    void DeductStamina() {}
    void ChangeLanguage(const std::string&) {}

    // The level's number as the map shows it, "<chapter>-<place>" (0 for the tutorial).
    TextParameter GetParameterAtStart() override;
    void SetLanguageSelector(StaticTextLanguageSelector* s) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    bool closing_ = false;  // a close under way, until the panel opens again
    void FinalStep(bool paid);
    void OpenPharmacyWindow(qv::GameObject* window);
    int buyingId_ = -1;  // the potion the open buy window sells; -1 when it is closed
    static void SelectHero(int id);
};

#pragma once
// The main menu's controller (scene 2): the top bar's counters, the four tabs (battle,
// heroes, achievements, store), the settings button, the pop-up layer, the chapter overview
// and the level map. It picks the first page, fills the counters, hooks the buttons and runs
// two 1 s timers while the menu lives: the stamina step and the end of unlimited stamina.
// Other screens reach the menu through its navigation operations.
#include <array>
#include <functional>
#include <string>

#include "core/time/game_time.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/ui_event.h"

namespace qv {
class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace qv
class BuyHpPanelCtr;
class SettigPanel;

class GameUIController : public qv::Component {
public:
    using OnClickContent = qv::UiEvent<>;
    using OnClickTopButton = qv::UiEvent<>;
    static constexpr int kChapterCount = 12;
    static constexpr int kLastGotoBattleChapter = 9;  // the daily task's battle button stops at chapter 10
    static constexpr int kStarsPerChapter = 75;
    static constexpr int kStaminaAfterUnlimited = 10;
    static constexpr int kAdCoinWatchTimesAfterUnlimited = 4;
    static inline const std::string LAST_PLAYING_CHAPTER = "LastPlayingChapter";
    static inline const std::string RED_POINT_CHARACTER = "RedPointCharacter";
    static inline const std::string RED_POINT_ACHIEVEMENT = "RedPointAchievement";

    // ---- scene records ----
    struct TopPanel {
        qv::Ref<qv::GameObject> TopPanelGameobject;
        struct Hp {
            qv::Ref<qv::Text> HpNum;
            qv::Ref<qv::Button> button;
        } hp;
        struct Diamond {
            qv::Ref<qv::Text> DiamondNum;
            qv::Ref<qv::Button> button;
        } diamond;
        struct Coin {
            qv::Ref<qv::Text> CoinNum;
            qv::Ref<qv::Button> button;
        } coin;
        qv::Ref<qv::Text> readyPanleStamina;  // the level map's own stamina counter
    };
    // A tab: its button, its unselected and selected looks, and its page.
    struct BottomButton {
        qv::Ref<qv::Button> button;
        qv::Ref<qv::GameObject> disable;
        qv::Ref<qv::GameObject> active;
        qv::Ref<qv::GameObject> content;
    };
    struct BottomPanel {
        qv::Ref<qv::GameObject> BottomPanelGameobject;
        BottomButton achievement, chooseLevel, character, store;
    };
    struct SidePanel {
        qv::Ref<qv::Button> Setting;
    };
    struct PopOutPanel {
        struct BuyHpPanel {
            qv::Ref<qv::GameObject> BuyHpPanelObj;
        } buyHpPanel;
        struct SettingPanel {
            qv::Ref<qv::GameObject> SetPanel;
            qv::Ref<SettigPanel> panel;
        } settingPanel;
        qv::Ref<qv::GameObject> BgPanel;
    };
    struct Chapter {
        qv::Ref<qv::GameObject> ChapterPanel;
        qv::Ref<qv::GameObject> ChapterOverview;
        // ChapterEnterMapBtn, ChapterEnterMapBtn2 .. ChapterEnterMapBtn12, and their star texts.
        std::array<qv::Ref<qv::Button>, kChapterCount> ChapterEnterMapBtn;
        std::array<qv::Ref<qv::Text>, kChapterCount> ChapterText;
        qv::Ref<qv::GameObject> ChooseLevelMap;
        qv::Ref<qv::Button> backToMainUI_btn;
    };
    struct Characters {
        qv::Ref<qv::GameObject> CharacterPanel;
    };
    struct Achievement {
        qv::Ref<qv::GameObject> AchievementPanel;
    };
    struct Store {
        qv::Ref<qv::GameObject> storePanel;
    };

    TopPanel topPanel;
    BottomPanel bottomPanel;
    SidePanel sidePanel;
    PopOutPanel popOutPanel;
    Chapter chapter;
    Characters charactersPanel;
    Achievement achievementPanel;
    Store store;
    qv::Ref<qv::Text> t_version;
    bool allowAddDiamondNumber = true, allowAddHpNumber = true, allowAddCoinNumber = true;  // not read
    bool aNewDay = false;                                                                  // not read
    qv::Ref<qv::GameObject> currentOpenPanel;
    qv::UiEvent<> ANewDayComingEvent;  // never raised
    qv::Ref<BuyHpPanelCtr> buyHpInstance;
    qv::Ref<qv::GameObject> UIbg;
    OnClickContent onClickAchievementContent, onClickOtherContentExceptAchievement, onClickStore,
        onClickOtherExceptStore;
    OnClickTopButton clickTopDiamondButton, clickTopCoinButton;
    qv::UiEvent<> clickPackageCatagory;
    static inline qv::Ref<GameUIController> Instance;
    std::function<void()> openHelpNationTips;  // not read
    float closeDuration = 0.3f;
    qv::AnimationCurve animationCloseCurve = qv::AnimationCurve::EaseInOut(0, 0, 1, 1);
    TimeSpan remainentInfiniteStaminaTime;
    qv::Ref<qv::AudioSource> music;

    // ---- navigation, called by other screens ----
    void RefreshUserInfo();
    void RefreshStamina();
    void BackToMainMenu();
    void GotoDiamondStore();
    void GotoCoinStore();
    void GotoPackageStore();
    void GotoCharacterStage();
    void OpenBuyHpPanel();
    void OpenPanel(qv::GameObject* panel);
    void ClosePanel();
    void CloseAnime(qv::Transform* t, std::function<void()> onComplete, bool click);
    std::string CountRecoverTime();
    void CheckPassed24Hours();
    void AccelerateNumber(int amount, qv::Text* text);
    void stopMusic();
    void playMusic();
    // The daily tasks' "go" buttons.
    void gotoCoinShop();
    void gotoGemShop();
    void gotoStamina();
    void gotoUpgrade();
    void gotoBattle();
    void Jump2FireRole();
    void Jump2LightningRole();
    // Whether a hero the player owns has a card upgrade the player can pay for now (stones of
    // the card's kind and gold), while the hero page is not on screen: the heroes tab's dot.
    bool HasNewUpgradeItem() const;

    // Kept for the scene's data; nothing calls them.
    void Initialize();
    void SetUIBGActive(bool active);
    void ClickFightBtn() {}

    void Awake() override;
    void Start() override;

    template <class M> static void Methods(M& m) {
        m.add("CheckPassed24Hours", &GameUIController::CheckPassed24Hours);
        m.add("AddDirectionToEscapeKey", &GameUIController::AddDirectionToEscapeKey);
        m.addRaw("CountRecoverTime", [](GameUIController& c, const qv::MethodArg&) { c.CountRecoverTime(); });
    }
    QV_METHODS(GameUIController)

private:
    void InitializePanelDisplay();
    void InitUserTreasureInfo();
    void AddListenerForButtons();
    void SetCharacterRedPoint();
    void AddDirectionToEscapeKey();
    void BackFromGameBottomButtonsState();
    void ClickBattleButton();
    void ClickCharacterBtn();
    void ClickAchieveBtn();
    void ClickStoreBtn();
    void ClickStoreButton();
    void ClickChapterBtn(bool isWait);
    qv::Routine ClickChapter(bool isWait);
    void HideTopBottomUI(bool hide);
    void ClosePanelForEscapeKey();
    void InitADButton();

    void OnChapterButton(int k);
    void ShowPages(bool chapterPanel, bool overview, bool map, bool heroes, bool achievements, bool storePage);
    void SelectTab(const BottomButton* selected);
    void ShowChapterStars();
    void CloseCurrentPanel(bool popBackKey);
    void PushBackKey(std::function<void()> action);
    static bool TutorialStepRunning();
    static void Click();
    static void DesignEvent(const std::string& id);
};

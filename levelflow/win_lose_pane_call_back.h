#pragma once
// The end panel of a battle; the battle scene holds two copies, the win panel (PanelID 1)
// and the lose panel (PanelID 0). The win panel plays the win sequence (celebration and win
// song, then the panel with the reward, credited once and saved, the stars, an interstitial
// advert when one is available and the piggy-bank step); the lose panel first offers the
// revive and then shows itself. "Exit" goes back to the menu through the loading scene.
//
// Rewards: the panel shows what it credits, and a credit never takes anything away. The
// three-star advert tops the win up to the three-star row, field by field, never below what
// this win already credited.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_views.h"
#include "core/records/achievement_reward.h"
#include "core/levels/level_result_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class AudioClip;
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace qv
class LevelResult;
class PiggyBankIcon;
class WinInterfaceGoldBtn;
class WinInterface3StarBtn;

// The six reward texts of the win panel.
struct AwardDetail {
    qv::Ref<qv::Text> diamond, coin, book, greenStone, yellowStone, purpleStone;
};

class WinLosePaneCallBack : public EndPanelView {
public:
    static constexpr int kWinPanel = 1;
    static constexpr int kLosePanel = 0;
    static inline const std::string LEVEL10 = "Level10";
    static inline const std::string TUTORIAL1 = "Tutorial1";
    static inline const std::string TUTORIAL_CLASS3 = "TutorialClass3";
    static inline const std::string BACK_FROM_GAME_SCENE = "qv5_BackFromGameLoading";
    static constexpr float kCelebrationDelay = 2, kCelebrationTime = 2;
    static constexpr float kWinSongWait = 7.4f, kLoseMusicWait = 3;
    static constexpr float kStarDelay = 1.1f, kStarTail = 1;
    static constexpr float kPiggyDelay = 1.5f, kReviveDelay = 2;
    static constexpr float kTopBarRoll = 0.8f;
    static constexpr int kPiggyGain = 20;
    static constexpr int kBattleScene = 3, kLoadingScene = 1;
    static constexpr float kStaminaFly = 0.6f, kReplayBurst = 0.467f;
    static constexpr int kFlyingCoins = 5, kCoinSound = 21;
    static constexpr float kCoinFlight = 0.5f, kCoinInterval = 0.06f;
    static constexpr int kFightDayTask = 3;

    // The panel created last; the advert rewards reach the win panel through it.
    static inline qv::Ref<WinLosePaneCallBack> Instance;

    int PanelID = kWinPanel;
    AwardDetail detail;
    qv::AudioClip* openSound = nullptr;
    qv::Ref<qv::Transform> objStars;  // one child per star, in order
    qv::Ref<qv::Button> addHpBtn, addDiamondBtn, addCoinBtn;
    qv::Ref<qv::Transform> Hp, top_Diamond, top_Coin;
    qv::Ref<qv::Text> staminaTextTop, top_DiamondText, top_CoinText;
    std::vector<qv::Ref<qv::Transform>> TopAssetBar;  // element 1: the gold group the advert coins fly to
    qv::Ref<qv::GameObject> buyHpPanel, bgPanel;
    qv::Ref<qv::GameObject> staminaPrefab;            // hidden template of the icon that flies on replay
    qv::Ref<qv::Transform> staminaPrefabMoveToReplay;
    qv::Ref<qv::SkeletonGraphic> effectReplay;
    qv::Ref<qv::Text> ReplayNeed, NextNeed;  // optional
    int staminaNeed = 0;
    std::vector<qv::Ref<qv::GameObject>> contentElements;  // diamonds, gold, book, green, yellow, purple
    qv::Ref<qv::GameObject> replayBtn, confirmBtn;
    qv::Ref<WinInterfaceGoldBtn> goldRwdBtn;    // optional: the gold advert button
    qv::Ref<WinInterface3StarBtn> starRwdBtn;   // optional: the missing-third-star advert button
    int star = 0;
    qv::Ref<qv::GameObject> TutorialBlack;
    qv::Ref<qv::GameObject> thumb;
    qv::Color blackPanelColor;  // the overlay's colour, kept while it is made clear
    std::function<void()> AllFlyingAssetFinished;
    qv::Ref<qv::GameObject> piggybankicon;
    qv::Ref<qv::GameObject> ADCoin;  // the coin that flies after the gold advert
    bool hasClickExit = false;
    std::optional<AchievementReward> lastAward;  // what this win credited, in all

    bool IsInfiniteStamina() const;
    int GetCurrentLevelNeededStamina() const;

    // The end of the battle.
    void Open(const EndOfBattle& result) override;
    // The lose road of a second loss: the end banner, and when it has shown, the last lose
    // panel of the scene (inactive ones included) opens and pops out.
    static void OpenLoseScreen();
    // Shows the lose panel; returns it.
    WinLosePaneCallBack* OpenLose();
    void PopOutObjects();
    // The star animation has ended: the buttons come.
    void WinPanelOutSomeObjects();
    void PlaySongOfWin();
    // The three-star advert paid.
    void ADRewardFullStar();
    void InitADButton(qv::GameObject* under);
    // Top bar.
    void SetTopBarAssetValue();
    void BackRoundRefreshAsset() { SetTopBarAssetValue(); }
    void RefreshTopAssetBar();
    // Five coins fly to the gold group (the gold advert paid).
    void FlyingADCoin();
    void OpenBuyHpPanel();
    void CloseBgPanel();
    // "Exit": back to the menu.
    void Exit();
    void ExcitGame();
    // "Replay": pays the stamina again and reloads the battle.
    void OnRestartClick();
    void RestartGame();
    void HasExcitCurrentGame(bool v) { hasClickExit = v; }
    const EndOfBattle& Result() const { return result_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class M> static void Methods(M& m) { m.add("ShowPiggy", &WinLosePaneCallBack::ShowPiggy); }
    QV_METHODS(WinLosePaneCallBack)

private:
    void PlayWinAnimation();
    void OpenWinUI();
    void OpenResurrection();
    void BackStaminaToPlayer(int cost);
    void SetAwardDetail(const AchievementReward& r);
    void ControlContentElements(int amount, int index);
    void SetScore(int count, const StarFlags& flags);
    qv::Routine PlayAnimation(StarFlags flags);
    void ShowPiggy();
    void PopOutButtons(int stars);
    void ActiveThumb();
    void PushExit();
    void SetBattleStateWaiting();
    // The tutorial chapter that follows a tutorial battle, when this end panel hands over.
    bool TutorialHandOver();
    static qv::GameObject* MusicObject();
    void RollTo(qv::Text* text, int end, std::function<void()> done);
    void WireTopBar();
    void GoToStore(bool diamonds);
    void ReloadBattle(bool paid);
    qv::Routine FlyOneByOne(std::vector<qv::Ref<qv::GameObject>> coins, qv::Vector3 target);

    EndOfBattle result_;
    bool credited_ = false;
    bool topBarRolled_ = false;  // the top bar shows the balances after this win
    qv::Coroutine starRoutine_;
};

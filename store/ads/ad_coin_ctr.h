#pragma once
// The store's free gold and free diamond tiles: a rewarded advert pays a fixed amount, ten
// times a day, with a cool-down after each view. The views left and the cool-down's end are
// kept in preferences, so they survive a restart; the tile polls them every half second while
// it is shown. A `none` tile is a diamond tile that hides its body when no advert can be
// watched and shows a red dot when one can.
#include <string>

#include "menu/widgets/game_ui_tool.h"
#include "platform/engine/clock.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace qv

class ADCoinCtr : public GameUITool {
public:
    enum class RewardType { coin = 0, gems = 1, none = 2 };
    static inline const std::string CD_TIME_COINS = "CD_Time_Coins";
    static inline const std::string CD_TIME_GEMS = "CD_Time_Gems";
    static inline const std::string LAST_TIME_STAMP = "ADCoinCtrLastTimeStamp";
    static inline const std::string DAY_TEXT = "key_adsDay";
    static constexpr int MAX_ADS_FREE_NUM = 10;
    static constexpr int kNotReadyTip = 4, kUsedUpTip = 17;
    static constexpr int kFlyingIcons = 5;
    static constexpr float kPollSeconds = 0.5f;

    qv::Ref<qv::GameObject> mUIObject, mUIBtn, coinModel, i_point;
    qv::Ref<qv::Transform> coinPos, firstImage;
    qv::Ref<qv::Text> coinNum, t_times, t_cdTime;
    qv::Ref<qv::Button> b_watch;
    RewardType rType = RewardType::coin;
    int getCoinNum = 200;
    int getGemsNum = 20;
    int time = 1;  // minutes of cool-down after a view
    bool isInit = false;
    bool isReady = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void WatchAD();
    void FirstImageAnimation();
    void GetCoins();
    void GetGems();
    void ShowCoinReward();
    void ShowGemReward();
    void Init();
    void refreshAsset();

    // Views left today and the cool-downs' ends.
    static int WatchCoinTimes();
    static void WatchCoinTimes(int v);
    static int WatchGemsTimes();
    static void WatchGemsTimes(int v);
    static qv::DateTime CD_Time_Coins();
    static void CD_Time_Coins(qv::DateTime v);
    static qv::DateTime CD_Time_Gems();
    static void CD_Time_Gems(qv::DateTime v);
    static int LastTimeStamp();
    bool ADIsReady() const;
    bool CoolDownTime() const;

    // One poll of the tile's state (what the half-second routine does each time); false once
    // no views are left today.
    bool Poll();

    template <class M> static void Methods(M& m) { m.add("refreshAsset", &ADCoinCtr::refreshAsset); }
    QV_METHODS(ADCoinCtr)

private:
    bool IsGemTile() const { return rType != RewardType::coin; }
    qv::Routine CdState();
    void StartRoutine();
    void ShowTimes(int left);
    // The switch of this tile's kind is on.
    bool SwitchOn() const;
    void Fly();
};

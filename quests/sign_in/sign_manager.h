#pragma once
// The 30-day sign-in calendar: thirty tiles taken one a calendar day, plainly or doubled by
// an advert; the calendar counts signed days, so a skipped day loses nothing. After the 30th
// tile the entrance goes for good. The tile's goods and the day's mark are saved in one step.
#include <array>
#include <functional>
#include <string>

#include "menu/widgets/game_ui_tool.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace qv

class SignControl : public GameUITool {
public:
    struct SignItemValue {
        int coins = 0, gems = 0, stamina = 0, greenStone = 0, yellowStone = 0, purpleStone = 0, luckMed = 0,
            powerMed = 0, magicMed = 0, heroId = 0;
    };
    static SignItemValue RewardOf(int id);

    static constexpr int kFlyingIcons = 5;
    static constexpr int kArriveSound = 21;
    static constexpr int kPaidSound = 3;

    int id = 0;
    qv::Ref<qv::GameObject> i_itemBackToday, i_duihao;
    qv::Ref<qv::Text> t_dayName;
    // Where the flying icons go: the gold, diamond and stamina counters, the heroes tab (stones)
    // and the battle tab (potions); and the icon of each kind of goods.
    qv::Ref<qv::Transform> trans_coin, trans_gems, trans_stamina, trans_bag, trans_battle;
    qv::Ref<qv::GameObject> obj_coin, obj_gems, obj_stamina, obj_greenStone, obj_yellowStone, obj_purpleStone, obj_luck,
        obj_power, obj_magic;

    // Credits tile id's goods times `times` (the unlimited-stamina hours never doubled).
    static void Credit(int id, int times);
    // Credits the tile's goods, flies their icons to the asset bar and redraws the tile.
    void getReward(int times);
    void updateUI();
    // Unlimited stamina for that many hours from now, or from the end of the hours already held.
    static void GetInfiniteStamina(int hour);
};

class SignManager : public qv::Component {
public:
    static constexpr int kDays = 30;
    static inline int signDay = 0;
    static inline int isTodaySign = 0;

    static inline qv::Ref<SignManager> live;  // the menu's calendar, while one exists

    std::array<qv::Ref<SignControl>, kDays> signList;
    qv::Ref<qv::GameObject> p_sign, b_sign, i_point;
    // The big rewards ahead: until day 14, until day 24, and the last days.
    qv::Ref<qv::GameObject> view_get_1, view_get_2, view_get_3;
    qv::Ref<qv::Text> t_signTips;
    qv::Ref<qv::Button> b_get, b_adsGet;

    // The day number of the next big reward for a calendar with `taken` tiles taken.
    static int NextMilestone(int taken);
    // The advert's payment: the tile asked for, doubled, counted for the day it was asked on;
    // nothing when that tile was taken meanwhile.
    static void payDoubleRwd(int askedTile, int askedDay);
    static int Today();

    // Reads the state and opens a new day when the calendar day has changed (a clock set back
    // opens nothing).
    static void loadSign();
    static bool Due() { return isTodaySign == 0 && signDay < kDays; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void click_openSign();
    void click_closeSign(bool isClick);
    void getReward();
    void getDoubleReward();
    void updateUI();
    bool Open() const;
    bool AdvertPlaying() const { return advertPlaying_; }

private:
    void setState();
    bool advertPlaying_ = false;
    bool backKeyPushed_ = false;
};

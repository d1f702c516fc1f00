#pragma once
// The seven-day sign-in: a week of seven tiles with fixed rewards. Once a calendar day the
// player takes the next tile; once a calendar day an advert pays a tile a second time. The
// week counts sign-ins, not days: a skipped day loses nothing, and after the seventh tile the
// week starts again. Each payment is credited and its day marked in the same frame (one
// saved step); a clock set back never opens a second sign-in.
#include <array>
#include <memory>

#include "menu/widgets/game_ui_tool.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace qv

// The small label that rises from a window with a potion's picture and its count.
class GetPropTips : public qv::Component {
public:
    std::string red, yellow, green;  // the damage, lucky and magic potions' pictures
    qv::Ref<qv::Text> mText;
    qv::Ref<qv::Image> mImage;
    float scaleT = 1, height = 100, moveT = 2;

    // id 0 damage, 1 lucky, 2 magic potion; another id keeps the picture.
    void SetContent(int id, int num, float scale);
    void Start() override;
};

class SignInButtonCtr : public qv::Component {
public:
    enum class SignInBtnState { None = 0, NotSignIn = 1, SignIn = 2, Signed = 3 };

    std::string buttonID;  // the preference the tile's state lives under
    SignInBtnState m_SignInState = SignInBtnState::None;
    qv::Ref<qv::GameObject> yellowBtn, hasChecked, blueBtn;

    // The state stored for the tile (default NotSignIn), shown.
    void init();
    // Shows a state and remembers it; stores nothing.
    void init(SignInBtnState state);
    // Shows a state and stores it.
    void SetBtnState(SignInBtnState state);
};

class SignInWindowCtr : public GameUITool {
public:
    static constexpr int kDays = 7;
    static inline const char* const CurrentDayID = "CurrentDay";
    static inline const char* const LastSignDayNormal = "LastSignDay";
    static inline const char* const LastSignDayDouble = "LastSignDayDouble";
    static inline const char* const SignInTodayKey = "SignInToday";
    static inline const char* const DoubleTodayKey = "DoubleRwdADToday";
    static inline const char* const CurrentDoubleRwdIDKey = "CurrentDoubleRwdID";
    // The calendar day the pending double was asked on: a late reward marks that day.
    static inline const char* const DoubleAskedDayKey = "DoubleRwdAskedDay";

    struct Reward {
        int gold = 0, diamonds = 0, luckyPotions = 0, damagePotions = 0, magicPotions = 0;
    };
    static Reward RewardOf(int day);

    static constexpr int kFlyingIcons = 5;
    static constexpr int kArriveSound = 21;
    static inline qv::Ref<SignInWindowCtr> live;  // the menu's window, while one exists

    // Scene data.
    float closeDuration = 0.3f;
    qv::Ref<qv::GameObject> BlackMask, windowObjs, signInEntry;
    // Where each tile's icons start, where gold and diamonds fly to, the icons themselves and
    // the rising potion label's template.
    std::array<qv::Ref<qv::Transform>, kDays> m_startPos;
    qv::Ref<qv::Transform> coinPos, diamondPos;
    qv::Ref<qv::GameObject> diamond, coin, propTips;
    qv::Ref<qv::Button> signInBtn, doubleRwdBtn;
    std::array<qv::Ref<SignInButtonCtr>, kDays> signInButtonCtrs;

    // The calendar day of the clock (days since the calendar's start), never the day of the
    // year.
    static int Today();
    // The day change: today's sign-in and double open again on a later day.
    static void CheckDays();
    // Credits a tile's reward and saves; an id outside the week only saves.
    static void SettleAccount(int id);
    // The advert's payment: the tile again, the double marked used on the day it was asked.
    static void payDoubleRwd(int id);
    static bool bothSigned();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // Every half second: the entrance shows while the remote switch is on and something is
    // left to take today.
    void Update() override;
    void Open();
    void Close();
    // The next tile ("CurrentDay" modulo 7; a new week clears the tiles), made takeable while
    // today's sign-in is open.
    int getNextDay();
    int getNext();
    void ResetSignInState();
    void OnSignIn();
    void OnDouble();
    // The buttons' and tiles' look from the stored state.
    void Refresh();
    // The tile's gold and diamonds fly to their counters; its potions rise as a label.
    void ShowReward(int id);
    void PropRwdTipsAnima(int propId, int num);
    bool Closing() const { return closing_; }

    int Tile() const { return t_; }
    bool AdvertPlaying() const { return advertPlaying_; }

private:
    static void TakesTaps(qv::GameObject& window, bool on);
    int t_ = 0;
    bool advertPlaying_ = false;
    bool backKeyPushed_ = false;
    bool closing_ = false;
    float entranceCheckIn_ = 0;
};

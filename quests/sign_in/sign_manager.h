#pragma once
// The 30-day sign-in calendar: thirty tiles taken one a calendar day, plainly or doubled by
// an advert; the calendar counts signed days, so a skipped day loses nothing. After the 30th
// tile the entrance goes for good. The tile's goods and the day's mark are saved in one step.
#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

class SignControl : public qv::Component {
public:
    struct SignItemValue {
        int coins = 0, gems = 0, stamina = 0, greenStone = 0, yellowStone = 0, purpleStone = 0, luckMed = 0,
            powerMed = 0, magicMed = 0, heroId = 0;
    };
    static SignItemValue RewardOf(int id);

    int id = 0;
    qv::Ref<qv::GameObject> i_itemBackToday, i_duihao;

    // Credits the tile's goods times `times` (the unlimited-stamina hours never doubled).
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

    std::array<qv::Ref<SignControl>, kDays> signList;
    qv::Ref<qv::GameObject> p_sign, b_sign;
    qv::Ref<qv::Button> b_get, b_adsGet;

    // Reads the state and opens a new day when the calendar day has changed (a clock set back
    // opens nothing).
    static void loadSign();
    static bool Due() { return isTodaySign == 0 && signDay < kDays; }

    void Awake() override;
    void Start() override;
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

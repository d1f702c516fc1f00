#pragma once
// A bundle of the eight amounts a reward can hold: star rewards, achievements and gifts.
class AchievementReward {
public:
    int goldReward = 0;
    int magicStoneReward = 0;
    int staminaReward = 0;
    int diamondReward = 0;
    int bookPageReward = 0;
    int hpStone = 0;
    int dmgStone = 0;
    int effectStone = 0;

    // A new bundle holding the same eight amounts.
    static AchievementReward Copy(const AchievementReward& reward) { return reward; }

    template <class V> void fields(V& v) {
        v("goldReward", goldReward);
        v("magicStoneReward", magicStoneReward);
        v("staminaReward", staminaReward);
        v("diamondReward", diamondReward);
        v("bookPageReward", bookPageReward);
        v("hpStone", hpStone);
        v("dmgStone", dmgStone);
        v("effectStone", effectStone);
    }
};

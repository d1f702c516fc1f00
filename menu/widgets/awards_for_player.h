#pragma once
// A bundle of received goods: an amount per kind. A kind that is absent gets no tile.
#include <map>

class AwardsForPlayer {
public:
    enum class AwardItem {
        coin = 0,
        diamond = 1,
        greenStone = 2,
        stamina = 3,
        yellowStone = 4,
        purpleStone = 5,
        luckMed = 6,
        powerMed = 7,
        magicMed = 8,
    };
    std::map<AwardItem, int> contentInfoDic;
    AwardItem awardItem = AwardItem::coin;  // not read

    AwardsForPlayer& Add(AwardItem kind, int amount) {
        contentInfoDic[kind] = amount;
        return *this;
    }
};

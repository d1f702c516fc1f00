#pragma once
// One catalogue good and the names of all of them. The values are designer data
// (data/store/catalogue.json); the enumeration's numbers are stored in that file.
#include <string>

enum class GoodsId : int {
    FreePack1 = 0,
    FreePack2 = 1,
    FreePack3 = 2,
    skillPack199 = 3,
    NovicePack199 = 4,
    NovicePack499 = 5,
    Stamina699 = 6,
    GrowPack999 = 7,
    LuxuryPack1699 = 8,
    diamondPack199 = 9,
    diamondPack499 = 10,
    diamondPack999 = 11,
    diamondPack1699 = 12,
    GoldPack199 = 13,
    GoldPack499 = 14,
    GoldPack999 = 15,
    GoldPack1699 = 16,
    ExtraValuePack2999 = 17,
    // Not a catalogue row of the store lists: the thunder pack's own record.
    ThunderPack = 100,
};

inline bool IsDiamondPack(GoodsId g) { return g >= GoodsId::diamondPack199 && g <= GoodsId::diamondPack1699; }
inline bool IsGoldPack(GoodsId g) { return g >= GoodsId::GoldPack199 && g <= GoodsId::GoldPack1699; }

struct Package {
    std::string name_cn;  // analytics name for the other languages
    std::string name_en;  // analytics name, and the business event's item type
    std::string nameKey;  // the language-sheet item the store page shows
    float price = 0;      // list price in US dollars
    int goldReward = 0;
    int magicStoneReward = 0;
    int staminaReward = 0;
    int diamondReward = 0;
    int bookPageReward = 0;
    int unlimitedPowerDay = 0;
    int gzAmount = 0;
    int skillAmount = 0;
    int goodsID = 0;  // a GoodsId
    std::string productID;
    std::string productIDiOS;
    int hpStone = 0;
    int dmgStone = 0;
    int effectStone = 0;

    GoodsId Goods() const { return GoodsId(goodsID); }

    template <class V> void fields(V& v) {
        v("name_cn", name_cn);
        v("name_en", name_en);
        v("nameKey", nameKey);
        v("price", price);
        v("goldReward", goldReward);
        v("magicStoneReward", magicStoneReward);
        v("staminaReward", staminaReward);
        v("diamondReward", diamondReward);
        v("bookPageReward", bookPageReward);
        v("unlimitedPowerDay", unlimitedPowerDay);
        v("gzAmount", gzAmount);
        v("skillAmount", skillAmount);
        v("goodsID", goodsID);
        v("productID", productID);
        v("productIDiOS", productIDiOS);
        v("hpStone", hpStone);
        v("dmgStone", dmgStone);
        v("effectStone", effectStone);
    }
};

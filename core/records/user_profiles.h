/*
 * Holds the player's state in memory and hands it, field by field, to the visitor given to
 * fields(). One list serves both directions: a saving visitor reads each value through the
 * reference, a loading one overwrites it. Start values therefore last only in a new profile,
 * because a load through PlayerPrefsExtend replaces each listed value, with 0 or empty text where
 * the entry is missing or damaged. Changing a member touches memory alone; the record must be
 * saved separately.
 */
#pragma once
// The player profile: currencies, stamina, stones, charges, heroes and their upgrade cards,
// level progress, dates and one-time flags. Stored one encrypted entry per field, in the
// order fields() lists them.
#include <string>

class UserProfiles {
public:
    // A first run's profile; later runs read every field from the store instead.
    UserProfiles();

    // Yes/no values are int because the preference store handles only int, float and text. A bool
    // member would compile but be skipped on both save and load.
    int facebookLoginRewarded = 0;
    int facebookFollowRewarded = 0;
    int huoyanUnlock = 0;
    int leidianUnlock = 0;
    int hanbingUnlock = 0;
    int jufengUnlock = 0;
    int isSubscribed = 0;
    int isJufengPurchased = 0;
    int HPLevel_aoshu = 0;
    int HPLevel_huoyan = 0;
    int HPLevel_leidian = 0;
    int HPLevel_hanbing = 0;
    int bulletLevel_aoshu = 0;
    int bulletLevel_huoyan = 0;
    int bulletLevel_leidian = 0;
    int bulletLevel_hanbing = 0;
    int EffectLevel_aoshu = 0;
    int EffectLevel_huoyan = 0;
    int EffectLevel_leidian = 0;
    int EffectLevel_hanbing = 0;
    int HPLevel_jufeng = 0;
    int bulletLevel_jufeng = 0;
    int EffectLevel_jufeng = 0;
    // The starting 3 reaches only a new profile; a load that finds no entry for this field sets it
    // to 0.
    int guoZaiAmount = 3;
    int skillAmount = 3;
    int gzEnergyleft = 0;
    int skillEnergyleft = 0;
    int finishAdCount = 0;
    int stamina = 10;
    int gold = 0;
    int diamond = 0;
    int magicStone = 0;
    int hpStone = 0;
    int dmgStone = 0;
    int effectStone = 0;
    int bookPage = 0;
    int isInfinitePower = 0;
    // The date texts start empty, and a missing or damaged entry also loads as empty, so code that
    // parses them must accept empty text.
    std::string startDatetime;
    std::string dueDatetime;
    std::string lastReviveAdDatetime;
    std::string lastStarAdDatetime;
    std::string lastStaminaAdDatetime;
    int firstLoginDay = 0;
    std::string signUpDay;
    int isRateUsEverShowLevel4 = 0;
    int isRateUsEverShowDay3 = 0;
    int isRateUsEverShowFire = 0;
    int isRated = 0;
    int bulletCancel = 0;
    std::string lastLoginDatetime;
    // The number carries no year and drops back at New Year, so a smaller value can belong to a
    // later day.
    int lastCheckDay = 0;  // today's day of the year, set by the constructor
    int loginTimes = 0;
    std::string Name = "Name";
    int level = 1;
    int curBullet = 0;
    int curLevelIndex = 0;
    int curGameLevelIndex = 0;
    // A missing or damaged entry loads as empty text, so check the length before indexing into it.
    std::string encodedLevelResult;  // "0" then 303 times "9", set by the constructor
    int mobTipsRecord1 = 0;
    int mobTipsRecord2 = 0;
    int removeAd = 0;
    int piggyBankGold = 0;
    // A new profile holds -1, but a load without an entry gives 0, so -1 does not mark every
    // profile that never stored this field.
    int piggyBankGem = -1;

    static constexpr int kLevelResultLength = 304;

    // These accessors neither limit the value nor save it. Callers must check the balance before
    // spending: Gold(Gold() - 50) with 30 gold stores -20.
    int Stamina() const { return stamina; }
    void Stamina(int v) { stamina = v; }
    int Gold() const { return gold; }
    void Gold(int v) { gold = v; }
    int Diamond() const { return diamond; }
    void Diamond(int v) { diamond = v; }
    int MagicStone() const { return magicStone; }
    void MagicStone(int v) { magicStone = v; }
    int BookPage() const { return bookPage; }
    void BookPage(int v) { bookPage = v; }

    // The owned heroes as 1-based numbers joined by commas: "1", then ",2" .. ",5".
    std::string GetCharUnlockEncodeString() const;

    // Each text is part of the stored key, so renaming one makes the old entry unreachable and the
    // field loads as 0 or empty. Entries are found by name, not by position. A new member must be
    // added here too, or it is never stored and returns to its start value on each load.
    template <class V> void fields(V& v) {
        v("facebookLoginRewarded", facebookLoginRewarded);
        v("facebookFollowRewarded", facebookFollowRewarded);
        v("huoyanUnlock", huoyanUnlock);
        v("leidianUnlock", leidianUnlock);
        v("hanbingUnlock", hanbingUnlock);
        v("jufengUnlock", jufengUnlock);
        v("isSubscribed", isSubscribed);
        v("isJufengPurchased", isJufengPurchased);
        v("HPLevel_aoshu", HPLevel_aoshu);
        v("HPLevel_huoyan", HPLevel_huoyan);
        v("HPLevel_leidian", HPLevel_leidian);
        v("HPLevel_hanbing", HPLevel_hanbing);
        v("bulletLevel_aoshu", bulletLevel_aoshu);
        v("bulletLevel_huoyan", bulletLevel_huoyan);
        v("bulletLevel_leidian", bulletLevel_leidian);
        v("bulletLevel_hanbing", bulletLevel_hanbing);
        v("EffectLevel_aoshu", EffectLevel_aoshu);
        v("EffectLevel_huoyan", EffectLevel_huoyan);
        v("EffectLevel_leidian", EffectLevel_leidian);
        v("EffectLevel_hanbing", EffectLevel_hanbing);
        v("HPLevel_jufeng", HPLevel_jufeng);
        v("bulletLevel_jufeng", bulletLevel_jufeng);
        v("EffectLevel_jufeng", EffectLevel_jufeng);
        v("guoZaiAmount", guoZaiAmount);
        v("skillAmount", skillAmount);
        v("gzEnergyleft", gzEnergyleft);
        v("skillEnergyleft", skillEnergyleft);
        v("finishAdCount", finishAdCount);
        v("stamina", stamina);
        v("gold", gold);
        v("diamond", diamond);
        v("magicStone", magicStone);
        v("hpStone", hpStone);
        v("dmgStone", dmgStone);
        v("effectStone", effectStone);
        v("bookPage", bookPage);
        v("isInfinitePower", isInfinitePower);
        v("startDatetime", startDatetime);
        v("dueDatetime", dueDatetime);
        v("lastReviveAdDatetime", lastReviveAdDatetime);
        v("lastStarAdDatetime", lastStarAdDatetime);
        v("lastStaminaAdDatetime", lastStaminaAdDatetime);
        v("firstLoginDay", firstLoginDay);
        v("signUpDay", signUpDay);
        v("isRateUsEverShowLevel4", isRateUsEverShowLevel4);
        v("isRateUsEverShowDay3", isRateUsEverShowDay3);
        v("isRateUsEverShowFire", isRateUsEverShowFire);
        v("isRated", isRated);
        v("bulletCancel", bulletCancel);
        v("lastLoginDatetime", lastLoginDatetime);
        v("lastCheckDay", lastCheckDay);
        v("loginTimes", loginTimes);
        v("Name", Name);
        v("level", level);
        v("curBullet", curBullet);
        v("curLevelIndex", curLevelIndex);
        v("curGameLevelIndex", curGameLevelIndex);
        v("encodedLevelResult", encodedLevelResult);
        v("mobTipsRecord1", mobTipsRecord1);
        v("mobTipsRecord2", mobTipsRecord2);
        v("removeAd", removeAd);
        v("piggyBankGold", piggyBankGold);
        v("piggyBankGem", piggyBankGem);
    }
};

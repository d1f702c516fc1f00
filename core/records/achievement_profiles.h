/*
 * Holds a player's achievement progress as thirteen counters and thirteen claimed-tier indices,
 * and hands each one to a visitor by name. The indices are declared in the same order as the
 * counters they belong to.
 */
#pragma once
// The achievement counters, and for each series the index of the last claimed reward tier
// (-1 while none is claimed).
class AchievementProfiles {
public:
    int killMonsters = 0;
    // LevelResultCodec reports a level as completed only if it held no stars before, so winning it
    // again with stars on record is no new completion.
    int completeLevel = 0;
    int perfectCompleteLevel = 0;
    int comboTimes = 0;
    int useFireSpellTimes = 0;
    int useArcaneSpellTimes = 0;
    int useLightningSpellTimes = 0;
    int gainGold = 0;
    int gainMagicStone = 0;
    int upGradeTimes = 0;
    int learnGZ = 0;
    int learnSpell = 0;
    int ownChar = 0;

    // Starts at -1 because 0 is already the index of the first tier.
    int CompletedkillMonsters = -1;
    int CompletedLevel = -1;
    int CompletedPerfectLevel = -1;
    int CompletedComboTimes = -1;
    int CompletedUseFire = -1;
    int CompletedUseArcane = -1;
    int CompletedUseLightning = -1;
    int CompletedGainGold = -1;
    int CompletedGainMagicStone = -1;
    int CompletedUpgradeTimes = -1;
    int CompletedLearnGZ = -1;
    int CompletedLearnSpell = -1;
    int CompletedOwnChar = -1;

    // The visitor receives each field by reference, so one list can serve both reading and
    // writing. CryptoPrefs looks up "achievementProfiles.completeLevel" by its text, so renaming a
    // string here can cut the link to values stored under the old name. A new field must be added
    // here too, or visitors will not see it.
    template <class V> void fields(V& v) {
        v("killMonsters", killMonsters);
        v("completeLevel", completeLevel);
        v("perfectCompleteLevel", perfectCompleteLevel);
        v("comboTimes", comboTimes);
        v("useFireSpellTimes", useFireSpellTimes);
        v("useArcaneSpellTimes", useArcaneSpellTimes);
        v("useLightningSpellTimes", useLightningSpellTimes);
        v("gainGold", gainGold);
        v("gainMagicStone", gainMagicStone);
        v("upGradeTimes", upGradeTimes);
        v("learnGZ", learnGZ);
        v("learnSpell", learnSpell);
        v("ownChar", ownChar);
        v("CompletedkillMonsters", CompletedkillMonsters);
        v("CompletedLevel", CompletedLevel);
        v("CompletedPerfectLevel", CompletedPerfectLevel);
        v("CompletedComboTimes", CompletedComboTimes);
        v("CompletedUseFire", CompletedUseFire);
        v("CompletedUseArcane", CompletedUseArcane);
        v("CompletedUseLightning", CompletedUseLightning);
        v("CompletedGainGold", CompletedGainGold);
        v("CompletedGainMagicStone", CompletedGainMagicStone);
        v("CompletedUpgradeTimes", CompletedUpgradeTimes);
        v("CompletedLearnGZ", CompletedLearnGZ);
        v("CompletedLearnSpell", CompletedLearnSpell);
        v("CompletedOwnChar", CompletedOwnChar);
    }
};

#pragma once
// The progress copied to the games service and back: the three profile records, the
// tutorial step and the potion stock, as one JSON object whose members are named as the
// fields. The settings record and the device's plain audio and language preferences stay
// on the device.
#include "core/records/achievement_profiles.h"
#include "core/records/store_profile.h"
#include "core/records/user_profiles.h"

struct CloudSaveData {
    // Raised whenever a field changes meaning; a device refuses a snapshot newer than its own.
    static constexpr int kFormat = 1;

    int formatVersion = kFormat;
    UserProfiles userProfile;
    StoreProfile storeProfile;
    AchievementProfiles achieveProfile;
    int TutorialPrgress = 0;
    int LuckyPotionAmount = 0;
    int DamagePotionAmount = 0;
    int MagicPotionAmount = 0;
    int IsLuckyPotionUnlocked = 0;
    int IsDamagePotionUnlocked = 0;
    int IsMagicPotionUnlocked = 0;

    template <class V> void fields(V& v) {
        v("formatVersion", formatVersion);
        v("userProfile", userProfile);
        v("storeProfile", storeProfile);
        v("achieveProfile", achieveProfile);
        v("TutorialPrgress", TutorialPrgress);
        v("LuckyPotionAmount", LuckyPotionAmount);
        v("DamagePotionAmount", DamagePotionAmount);
        v("MagicPotionAmount", MagicPotionAmount);
        v("IsLuckyPotionUnlocked", IsLuckyPotionUnlocked);
        v("IsDamagePotionUnlocked", IsDamagePotionUnlocked);
        v("IsMagicPotionUnlocked", IsMagicPotionUnlocked);
    }
};

#pragma once
// Where the profile keeps each hero's unlock flag and upgrade levels, and the heroes' keys.
#include "core/heroes/char_id.h"

class UserProfiles;

inline constexpr int kHeroCount = 5;

inline bool IsCharID(int id) { return id >= AO_SHU && id <= JU_FENG; }

// "aoshu", "huoyan", "leidian", "hanbing", "jufeng"; null for any other id.
const char* HeroKey(int id);

// The profile fields of one hero. The arcane hero has no unlock flag (always unlocked);
// every pointer is null for an id outside 0..4.
struct HeroProfileFields {
    int* unlock = nullptr;
    int* hpLevel = nullptr;
    int* bulletLevel = nullptr;
    int* effectLevel = nullptr;
};
HeroProfileFields HeroFieldsOf(UserProfiles& profile, int id);

// The hero can be played: the arcane hero always, the fire hero also while subscribed.
bool IsHeroUnlocked(UserProfiles& profile, int id);

/*
 * Maps a hero id to its text key, its fields in the user profile and its unlocked state.
 * HeroFieldsOf returns pointers into the profile passed in, so writes through them change that
 * profile and they must not outlive it.
 */
#include "core/heroes/hero_profile.h"

#include "core/records/user_profiles.h"

const char* HeroKey(int id) {
    static const char* const kKeys[kHeroCount] = {"aoshu", "huoyan", "leidian", "hanbing", "jufeng"};
    // Null for an id that is no hero; check before building a string from it.
    return IsCharID(id) ? kKeys[id] : nullptr;
}

HeroProfileFields HeroFieldsOf(UserProfiles& p, int id) {
    switch (id) {
        case AO_SHU: return {nullptr, &p.HPLevel_aoshu, &p.bulletLevel_aoshu, &p.EffectLevel_aoshu};
        case HUO_YAN: return {&p.huoyanUnlock, &p.HPLevel_huoyan, &p.bulletLevel_huoyan, &p.EffectLevel_huoyan};
        case LEI_DIAN: return {&p.leidianUnlock, &p.HPLevel_leidian, &p.bulletLevel_leidian, &p.EffectLevel_leidian};
        case HAN_BING: return {&p.hanbingUnlock, &p.HPLevel_hanbing, &p.bulletLevel_hanbing, &p.EffectLevel_hanbing};
        case JU_FENG: return {&p.jufengUnlock, &p.HPLevel_jufeng, &p.bulletLevel_jufeng, &p.EffectLevel_jufeng};
        default: return {};
    }
}

bool IsHeroUnlocked(UserProfiles& p, int id) {
    if (id == AO_SHU) return true;
    // A subscription opens this hero without touching its stored flag.
    if (id == HUO_YAN && p.isSubscribed != 0) return true;
    HeroProfileFields f = HeroFieldsOf(p, id);
    return f.unlock && *f.unlock != 0;
}

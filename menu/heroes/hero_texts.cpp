/*
 * Turns sheet items into texts ready for the screen and maps hero ids to their name and skill
 * items. The two lookups by hero give item names, which callers pass on to HeroText for the text
 * in the current language. PriceText is separate and needs no sheet.
 */
#include "menu/heroes/hero_texts.h"

#include "core/texts/static_text_language_package_manager.h"
#include "core/texts/static_text_language_selector.h"

std::string HeroText(const std::string& item) {
    auto data = StaticTextLanguagePackageManager::Lookup(item);
    return data ? StaticTextLanguageSelector::ConvertLineBreaks(data->content) : std::string();
}

// An empty text is returned before formatting, so a failed lookup stays empty.
std::string HeroText(const std::string& item, const std::string& value) {
    std::string t = HeroText(item);
    return t.empty() ? t : StaticTextLanguageSelector::FormatComposite(t, value);
}

// Ids outside 0 to 4, such as the coming-soon card's 5, give an empty item instead of reading past
// the table.
const char* HeroNameItem(int hero) {
    static const char* const kItems[] = {"key_hero_aoshu", "key_hero_huoyan", "key_hero_leidian", "key_hero_hanbing",
                                         "key_hero_jufeng"};
    return hero >= 0 && hero < 5 ? kItems[hero] : "";
}

const char* HeroSkillItem(int hero) {
    static const char* const kItems[] = {"key_skillInfor_1", "FireSprite", "LigtingSprite", "Role4Description",
                                         "Role5Description"};
    return hero >= 0 && hero < 5 ? kItems[hero] : "";
}

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<std::string>& HeroTextItems() {
    static const std::vector<std::string> items = {
        "key_heroes", "key_buy", "key_locked", "key_upgrade", "key_maxLevel", "key_hero_aoshu", "key_hero_huoyan",
        "key_hero_leidian", "key_hero_hanbing", "key_hero_jufeng", "key_skillInfor_1", "FireSprite",
        "LigtingSprite", "Role4Description", "Role5Description", "SkillDefence", "SkillAttack", "key_superShot",
        "key_spell", "key_watchAd", "key_select", "key_selected", "key_comingSoon", "key_vipHero", "key_newHero",
        "key_useNow", "key_unlockLevels", "key_specialEffect", "key_getStones", "key_stoneDamage", "key_stoneHp",
        "key_stoneEffect", "key_nextVideo", "key_superShotDesc", "key_spellDesc", "key_skillUnlockAt",
        "key_passiveSkill", "key_lvShort"};
    return items;
}

// A space goes before a digit when the digits left are a multiple of three: 20000 has five digits,
// so it falls at index 2 and gives "20 000". The i > 0 test keeps 100000 from starting with a
// space, and the minus sign is added last so that it is not counted as a digit.
std::string PriceText(int price) {
    std::string digits = std::to_string(price < 0 ? -price : price);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return price < 0 ? "-" + out : out;
}

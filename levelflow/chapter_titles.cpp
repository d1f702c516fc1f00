/*
 * Each component here redraws itself from shared state when shown: the cover from the profile's
 * frontier and a stored unlock mark, the title from GameInfo::ChapterID, the label from the star
 * total.
 */
#include "levelflow/chapter_titles.h"

#include <algorithm>

#include "core/contracts/game_info.h"
#include "core/context/game_context.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

using namespace qv;

bool LockedMap::IsUnlocked(int mapID) { return PlayerPrefs::GetString(MAP_ID + std::to_string(mapID)) == UNLOCK; }

void LockedMap::Start() { Refresh(); }

void LockedMap::Refresh() {
    GameContext* gc = GameContext::Instance();
    const int frontier = gc ? GameContext::GetChapter(gc->userProfiles.curLevelIndex) : 0;
    const std::string key = MAP_ID + std::to_string(MapID);
    // The mark is written once and not cleared here, so a frontier that later reads lower, or
    // reads 0 without a context, does not bring the cover back.
    if (frontier >= MapID && !IsUnlocked(MapID)) PlayerPrefs::SetString(key, UNLOCK);
    const bool open = IsUnlocked(MapID);
    if (map) map->SetActive(open);
    gameObject()->SetActive(!open);
}

void ChapterTitleCtr::Show() {
    Transform* t = transform();
    // The smaller count keeps GetChild in range when there are fewer children than totalChapter.
    const int n = std::min(totalChapter, t->childCount());
    for (int i = 0; i < n; ++i) t->GetChild(i)->gameObject()->SetActive(i == GameInfo::ChapterID);
}

void LevelProgressControl::OnEnable() {
    if (!t_starNum) t_starNum = gameObject()->GetComponent<Text>();
    if (!t_starNum) return;
    GameContext* gc = GameContext::Instance();
    const std::string stars = std::to_string(gc ? gc->GetAllStars() : 0);
    std::string s = StaticTextLanguagePackageManager::ContentOr(kItem);
    // The search resumes behind the inserted digits: with 12 stars, a "~" at 5 continues from 7.
    for (size_t at = s.find('~'); at != std::string::npos; at = s.find('~', at + stars.size()))
        s.replace(at, 1, stars);
    t_starNum->text = s;
}

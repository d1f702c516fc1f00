#include "levelflow/level_progression.h"

#include <cstdio>

#include "core/context/game_context.h"
#include "platform/engine/log.h"

using namespace qv;

namespace {
std::string ThreeDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", v);
    return buf;
}
}  // namespace

std::pair<std::string, std::string> LevelProgression::Texts(int level) {
    // The place of a level within its chapter, 1 to 25 (level 25 is the chapter's last, not
    // its first); the tutorial level 0 is place 0 of the first chapter.
    const int place = level <= 0 ? 0 : (level - 1) % 25 + 1;
    return {ThreeDigits(GameContext::GetChapter(level) + 1), ThreeDigits(place)};
}

void LevelProgression::Send(ProgressionStatus status) {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    auto [chapter, level] = Texts(gc->userProfiles.curGameLevelIndex);
    Log::Info("<color=red>当前的章节==" + chapter + ",当前的关卡==" + level + "</color>");
    GameAnalytics::Get().ProgressionEvent(status, chapter, level);
}

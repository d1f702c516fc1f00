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
    return {ThreeDigits(GameContext::GetChapter(level) + 1), ThreeDigits(((level % 25) + 25) % 25 + 1)};
}

void LevelProgression::Send(ProgressionStatus status) {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    auto [chapter, level] = Texts(gc->userProfiles.curGameLevelIndex);
    Log::Info("<color=red>当前的章节==" + chapter + ",当前的关卡==" + level + "</color>");
    GameAnalytics::Get().ProgressionEvent(status, chapter, level);
}

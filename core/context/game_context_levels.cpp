// GameContext: star results, the level being played and level rewards.
#include "core/context/game_context_levels.h"
#include "core/records/balance.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/levels/level_data.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/level_result_codec.h"
#include "core/levels/level_outcome.h"
#include "core/levels/lv_item.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "core/services/fire_base_log.h"

using namespace qv;

namespace {

// The hook may be unset, and calling an empty std::function would throw.
void SendLevelPassed(int levelIndex) {
    if (LevelProgressEvents::levelPassed) LevelProgressEvents::levelPassed(levelIndex);
}

void SendResourceEvent(const std::string& eventName, int curLevelIndex, const char* resType, int amount) {
    FireBaseLog::LogResourceEvent(eventName, "level_" + std::to_string(curLevelIndex), resType, "passLevel", amount);
}

}  // namespace

// Splits byte by byte, one string per stored character, without decoding.
std::vector<std::string> GameContext::GetLevelResultStringArray() {
    const std::string& s = userProfiles.encodedLevelResult;
    std::vector<std::string> chars;
    chars.reserve(s.size());
    for (char c : s) chars.emplace_back(1, c);
    return chars;
}

std::string GameContext::EncodeLevelResult(const StarFlags& stars) { return LevelResultCodec::Encode(stars); }

std::optional<StarFlags> GameContext::DecodeLevelResult(const std::string& c) { return LevelResultCodec::Decode(c); }

std::optional<StarFlags> GameContext::GetLevelResult(int levelIndex) {
    return LevelResultCodec::LevelResult(userProfiles.encodedLevelResult, levelIndex);
}

// A character that does not decode stays in the list as an empty entry, so positions keep matching
// the stored string.
std::vector<std::optional<StarFlags>> GameContext::GetLevelResult() {
    const std::string& s = userProfiles.encodedLevelResult;
    std::vector<std::optional<StarFlags>> all;
    all.reserve(s.size());
    for (char c : s) all.push_back(LevelResultCodec::Decode(c));
    return all;
}

int GameContext::GetHitstoryStar(int levelIndex) {
    return LevelResultCodec::LevelStars(userProfiles.encodedLevelResult, levelIndex);
}

int GameContext::GetLevelStars(int levelIndex) { return GetHitstoryStar(levelIndex); }

int GameContext::GetChapterStars(int chapter) {
    return LevelResultCodec::ChapterStars(userProfiles.encodedLevelResult, chapter);
}

int GameContext::GetAllStars() { return LevelResultCodec::AllStars(userProfiles.encodedLevelResult); }

int GameContext::GetChapter(int levelIndex) { return LevelResultCodec::Chapter(levelIndex); }

int GameContext::GetCurrentLevelHpRequirement() {
    // Besides giving the default, this keeps size() - 1 below from wrapping around on an empty
    // table.
    if (chapterHpRequirement.empty()) return 0;
    // Levels past the designer's last chapter keep the last chapter's requirement.
    size_t chapter = size_t(std::max(0, GetChapter(userProfiles.curGameLevelIndex)));
    // With three entries, chapter 5 reads index min(5, 2) = 2; a negative chapter was raised to 0
    // above.
    return chapterHpRequirement[std::min(chapter, chapterHpRequirement.size() - 1)];
}

LvItem* GameContext::GetSelectedLevelData() {
    LevelDataFormater* f = levelDataFormater.get();
    if (!f) return nullptr;
    int level = userProfiles.curGameLevelIndex;
    // A level that has started keeps its row even when the live table switches meanwhile.
    if (LvItem* latched = f->GetLatchedLvItem(level)) return latched;
    return f->GetLvItem(level);
}

LevelData* GameContext::GetCurrentGameLevelData() {
    int level = userProfiles.curGameLevelIndex;
    if (level < 0 || size_t(level) >= levelDatas.size()) return nullptr;
    return &levelDatas[size_t(level)];
}

// ApplyResult works from the profile's result string and frontier index, and its flags pick the
// follow-ups: achievement counts for a completed or perfect level, event and counter reset for a
// passed frontier. The level is the one just played, which may lie behind the frontier.
void StoreLevelResultStars(GameContext& ctx, const StarFlags& stars, int starCount) {
    UserProfiles& p = ctx.userProfiles;
    int level = p.curGameLevelIndex;
    auto u = LevelResultCodec::ApplyResult(p.encodedLevelResult, p.curLevelIndex, level, stars, starCount);
    if (u.completed) ctx.OnLevelCompleted(level);
    if (u.perfect) ctx.OnLevelPerfectCompleted(level);
    if (u.frontierPassed) {
        SendLevelPassed(u.passedLevel);
        PlayerPrefs::SetInt(HIGHEST_LEVEL_EVER_ENTERED_KEY, 0);
    }
}

// Same course as StoreLevelResultStars with full stars, but the preference counting frontier
// entries is left alone and saving is up to the caller.
void GameContext::SetLevelResult3Stars() {
    UserProfiles& p = userProfiles;
    int level = p.curGameLevelIndex;
    auto u = LevelResultCodec::ApplyThreeStars(p.encodedLevelResult, p.curLevelIndex, level);
    if (u.completed) OnLevelCompleted(level);
    if (u.perfect) OnLevelPerfectCompleted(level);
    if (u.frontierPassed) SendLevelPassed(u.passedLevel);
}

// Index 0 is not counted: completing level 1 adds one, completing level 0 adds nothing.
void GameContext::OnLevelCompleted(int levelIndex) {
    if (levelIndex > 0) ++achievementProfiles.completeLevel;
}

void GameContext::OnLevelPerfectCompleted(int levelIndex) {
    if (levelIndex > 0) ++achievementProfiles.perfectCompleteLevel;
}

// The stars must go in first because WithdrawReward ends with SaveAll; the other way round they
// would stay unsaved here. Its events also read curLevelIndex after the stars were applied.
void GameContext::UpdateLevelResult(const LevelOutcome& result) {
    StoreLevelResultStars(*this, result.stars, result.starCount);
    WithdrawReward(result.reward);  // saves the stars with it
}

void GameContext::GainInBattle(int gold, int diamond, const std::string& reason) {
    UserProfiles& p = userProfiles;
    const std::string level = "level_" + std::to_string(p.curLevelIndex);
    // A chest sends both events even for a zero amount; a coin carrier only its gold.
    const bool chest = reason == "chest";
    // Negative amounts credit nothing, while a chest's event still reports the raw figure. A chest
    // with 0 gold and 3 diamonds credits 3 diamonds and logs both events; a carrier with 20 gold
    // logs one.
    Credit(p.gold, std::max(gold, 0));
    Credit(achievementProfiles.gainGold, std::max(gold, 0));
    if (gold > 0 || chest) FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, level, "gold", reason, gold);
    Credit(p.diamond, std::max(diamond, 0));
    if (diamond > 0 || chest) FireBaseLog::LogResourceEvent(FireBaseLog::GET_GEM, level, "diamond", reason, diamond);
    SaveAll();
}

// The balance gets the gold argument, but gainGold counts r.goldReward, so a caller can pay a
// changed amount without altering what the achievements see: gold 200 with goldReward 100 adds 200
// and 100. It neither saves nor sends events.
void GameContext::CreditGoods(const AchievementReward& r, int gold) {
    UserProfiles& p = userProfiles;
    Credit(p.gold, gold);
    Credit(p.diamond, r.diamondReward);
    Credit(p.magicStone, r.magicStoneReward);
    Credit(p.hpStone, r.hpStone);
    Credit(p.dmgStone, r.dmgStone);
    Credit(p.effectStone, r.effectStone);
    Credit(p.bookPage, r.bookPageReward);
    Credit(p.stamina, r.staminaReward);
    Credit(achievementProfiles.gainGold, r.goldReward);
    Credit(achievementProfiles.gainMagicStone, r.magicStoneReward);
}

void GameContext::WithdrawReward(const AchievementReward& r) {
    const int level = userProfiles.curLevelIndex;
    // Passing goldReward itself makes balance and gainGold receive the same amount. Stones, pages
    // and stamina are credited without an event; only positive gold and diamonds are reported.
    CreditGoods(r, r.goldReward);
    if (r.goldReward > 0) SendResourceEvent(FireBaseLog::GET_GOLD, level, "gold", r.goldReward);
    if (r.diamondReward > 0) SendResourceEvent(FireBaseLog::GET_GEM, level, "diamond", r.diamondReward);
    SaveAll();
}

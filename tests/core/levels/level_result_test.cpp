// Star results: the encoded string, storing a won battle, chapters, and level rewards.
#include <gtest/gtest.h>

#include <climits>

#include "core/records/balance.h"
#include "core/services/fire_base_log.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/records/crypto_prefs.h"
#include "core/context/game_context.h"
#include "core/context/game_context_levels.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/level_result_codec.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;
using C = LevelResultCodec;

namespace {

// Checks how star results are kept as one character per level, first on plain strings and then
// through the game context. A digit 0 to 7 is a mask of the three stars, and 9 marks a level not
// reached. Storing a win may raise the mask, and a win at the frontier also opens the next level
// and moves the frontier on. The context tests follow the same step outward to the profile, the
// achievement counters, the level-passed event, the analytics calls and the saved records, using a
// scripted host and a temporary data directory.
constexpr StarFlags kNone{false, false, false};
constexpr StarFlags k12{true, true, false};
constexpr StarFlags k13{true, false, true};
constexpr StarFlags k1{true, false, false};
constexpr StarFlags kAll{true, true, true};

TEST(StarCodec, EncodeAndDecodeEveryMask) {
    for (int mask = 0; mask < 8; ++mask) {
        // The first star is bit 1, the second bit 2 and the third bit 4, so stars one and three
        // give 1 + 4 = 5, written as "5".
        StarFlags f{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        std::string digit = C::Encode(f);
        EXPECT_EQ(digit, std::to_string(mask));
        auto back = C::Decode(digit);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, f);
        // The star count is the number of set bits, not the digit's value: mask 5 has 2 stars, and
        // so has mask 3.
        EXPECT_EQ(C::StarCount(f), __builtin_popcount(unsigned(mask)));
    }
    // The not-reached mark decodes to no value, just like junk and an empty string, so callers
    // must test the result before reading it.
    EXPECT_FALSE(C::Decode("9").has_value());
    EXPECT_FALSE(C::Decode("x").has_value());
    EXPECT_FALSE(C::Decode("").has_value());
}

TEST(StarCodec, NewProfileAndShortStrings) {
    std::string s = C::NewEncodedString();
    // The characters stand for levels 0 to 303. Level 0 starts open with no stars, which differs
    // from the levels after it, which have no result at all.
    ASSERT_EQ(s.size(), 304u);
    ASSERT_TRUE(C::LevelResult(s, 0).has_value());
    EXPECT_EQ(*C::LevelResult(s, 0), kNone);
    EXPECT_FALSE(C::LevelResult(s, 1).has_value());
    EXPECT_EQ(C::AllStars(s), 0);

    // A string shorter than the level asked for reads it as not reached.
    std::string shortOne = "73";
    EXPECT_FALSE(C::LevelResult(shortOne, 2).has_value());
    EXPECT_FALSE(C::LevelResult(shortOne, 400).has_value());
    EXPECT_FALSE(C::LevelResult("", 0).has_value());
    // Star totals treat missing characters as 0 stars, so a short save can be summed without a
    // length check.
    EXPECT_EQ(C::LevelStars(shortOne, 5), 0);
    EXPECT_EQ(C::ChapterStars(shortOne, 12), 0);
    EXPECT_EQ(C::AllStars(shortOne), 2);  // level 0 is left out
    // Writing past its end pads with "not reached".
    C::SetLevelChar(shortOne, 4, '0');
    // Index 4 lies past a string of length 2, so positions 2 and 3 are filled with 9 before the 0
    // is written.
    EXPECT_EQ(shortOne, "73990");
}

TEST(StarCodec, Chapters) {
    // Chapter indices count from 0 with 25 levels each, and the tutorial shares index 0. The
    // values fit (level - 1) / 25: level 25 gives 0, level 26 gives 1, and level 300 gives 299 /
    // 25 = 11.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {300, 11}};
    for (auto [level, chapter] : cases) EXPECT_EQ(C::Chapter(level), chapter) << "level " << level;

    std::string s = C::NewEncodedString();
    s[0] = '7';   // tutorial: counts in no chapter
    s[1] = '7';
    s[25] = '3';
    s[26] = '1';  // chapter 2
    s[276] = '5';
    s[300] = '7';
    // ChapterStars takes a chapter number from 1, unlike the index from Chapter. Chapter 1 sums
    // digits 7 and 3 as 3 + 2 = 5, chapter 2 has 1, and chapter 12 sums 5 and 7 as 2 + 3 = 5. The
    // total of 11 omits the tutorial's three stars.
    EXPECT_EQ(C::ChapterStars(s, 1), 5);
    EXPECT_EQ(C::ChapterStars(s, 2), 1);
    EXPECT_EQ(C::ChapterStars(s, 12), 5);
    EXPECT_EQ(C::AllStars(s), 11);
}

TEST(StarCodec, WinningTheFrontierUnlocksTheNextLevelOnce) {
    std::string s = C::NewEncodedString();
    int frontier = 0;
    // The string and the frontier are both changed in place. Stars one and two make the 3 at level
    // 0, level 1 turns from 9 to 0, and level 2 stays unreached, hence "309".
    auto u = C::ApplyResult(s, frontier, 0, k12, 2);
    EXPECT_TRUE(u.completed && u.frontierPassed && u.stored);
    EXPECT_EQ(u.passedLevel, 0);
    EXPECT_EQ(frontier, 1);
    EXPECT_EQ(s.substr(0, 3), "309");

    // The same level again, even with more stars, does not move the frontier.
    u = C::ApplyResult(s, frontier, 0, kAll, 3);
    // The frontier is now 1, so a result for level 0 no longer matches it; the better mask is
    // still stored, turning 3 into 7.
    EXPECT_FALSE(u.frontierPassed);
    EXPECT_TRUE(u.perfect);
    EXPECT_EQ(frontier, 1);
    EXPECT_EQ(s.substr(0, 3), "709");
}

TEST(StarCodec, ReplaysKeepTheBestMask) {
    std::string s = C::NewEncodedString();
    int frontier = 0;
    C::ApplyResult(s, frontier, 0, k13, 2);
    // Replacement needs strictly more stars. Masks are not merged: 5 followed by 3 stays 5 and
    // does not become 7.
    EXPECT_EQ(s[0], '5');
    auto u = C::ApplyResult(s, frontier, 0, k12, 2);  // same count, other stars: kept
    EXPECT_FALSE(u.stored || u.completed);
    EXPECT_EQ(s[0], '5');
    C::ApplyResult(s, frontier, 0, k1, 1);  // fewer: kept
    EXPECT_EQ(s[0], '5');
    C::ApplyResult(s, frontier, 0, kAll, 3);
    EXPECT_EQ(s[0], '7');
    // The next level was opened by the first win, and the replays leave its character alone.
    EXPECT_EQ(s[1], '0');
}

TEST(StarCodec, ThreeStarsFromTheAdvert) {
    std::string s = C::NewEncodedString();
    int frontier = 0;
    auto u = C::ApplyThreeStars(s, frontier, 0);
    EXPECT_TRUE(u.completed && u.perfect && u.frontierPassed);
    EXPECT_EQ(frontier, 1);
    EXPECT_EQ(s.substr(0, 3), "709");
    // Repeating it reports nothing new, so a caller that counts achievements from these flags does
    // not count the level twice.
    u = C::ApplyThreeStars(s, frontier, 0);
    EXPECT_FALSE(u.completed || u.perfect || u.frontierPassed);
}

TEST(StarCodec, FrontierPastTheStringEnd) {
    std::string s(304, '7');
    s[303] = '0';  // the frontier at the last character
    int frontier = 303;
    C::ApplyResult(s, frontier, 303, k1, 1);
    // Index 303 is the last of 304 characters. Opening level 304 therefore has to lengthen the
    // string by one instead of writing outside it.
    EXPECT_EQ(frontier, 304);
    ASSERT_EQ(s.size(), 305u);
    EXPECT_EQ(s[303], '1');
    EXPECT_EQ(s[304], '0');
}

// ---- the context's operations ----

struct ContextLevelsTest : ::testing::Test {
    std::unique_ptr<GameContext> ctx;
    // Not owned: Host::Set takes the object, so this pointer is good until TearDown replaces the
    // host.
    ScriptedHost* host = nullptr;
    // Level 0 is a real value for the event, so -1 stands for no event.
    int passed = -1;

    std::string dir;

    void SetUp() override {
        Engine::Shutdown();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
        char tmpl[] = "/tmp/qv-levels-XXXXXX";
        // mkdtemp writes the final name over the X characters, which is why the template is a
        // local array and not a pointer to a literal.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        DataDir::SetOverride(dir);
        auto h = std::make_unique<ScriptedHost>();
        host = h.get();
        Host::Set(std::move(h));
        // A context outside any scene: its records and level operations, no start-up; the
        // relay is open as the context's waking leaves it.
        ctx = std::make_unique<GameContext>();
        FireBaseLog::Init();
        // The handler captures the fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        LevelProgressEvents::levelPassed = [this](int level) { passed = level; };
    }
    void TearDown() override {
        LevelProgressEvents::levelPassed = nullptr;
        ctx.reset();
        Host::Set(nullptr);
        Engine::Shutdown();
        // The preferences are closed while their directory still exists; the override is lifted
        // and the directory removed afterwards.
        PlayerPrefs::Close();
        DataDir::SetOverride("");
        std::filesystem::remove_all(dir);
    }
    int ResourceEvents() { return host->Count(host::kAnalyticsClass, "LogResourceEvent"); }
};

TEST_F(ContextLevelsTest, StoringAWinCountsAndUnlocks) {
    UserProfiles& p = ctx->userProfiles;
    PlayerPrefs::SetInt(HIGHEST_LEVEL_EVER_ENTERED_KEY, 4);
    // The tutorial level counts for no achievement.
    p.curGameLevelIndex = 0;
    StoreLevelResultStars(*ctx, kAll, 3);
    EXPECT_EQ(ctx->achievementProfiles.completeLevel, 0);
    EXPECT_EQ(ctx->achievementProfiles.perfectCompleteLevel, 0);
    EXPECT_EQ(p.curLevelIndex, 1);
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(HIGHEST_LEVEL_EVER_ENTERED_KEY, -1), 0);

    p.curGameLevelIndex = 1;
    StoreLevelResultStars(*ctx, k12, 2);
    EXPECT_EQ(ctx->achievementProfiles.completeLevel, 1);
    EXPECT_EQ(ctx->achievementProfiles.perfectCompleteLevel, 0);
    EXPECT_EQ(p.curLevelIndex, 2);
    EXPECT_EQ(passed, 1);
    // Level 0 has all stars, level 1 has stars one and two, level 2 has just been opened, and
    // level 3 is not reached.
    EXPECT_EQ(p.encodedLevelResult.substr(0, 4), "7309");
    ASSERT_TRUE(ctx->GetLevelResult(1).has_value());
    EXPECT_EQ(*ctx->GetLevelResult(1), k12);
    EXPECT_FALSE(ctx->GetLevelResult(3).has_value());
    EXPECT_EQ(ctx->GetHitstoryStar(1), 2);
    // Level 0 holds three stars as well, but the total leaves the tutorial out.
    EXPECT_EQ(ctx->GetAllStars(), 2);
    EXPECT_EQ(ctx->GetChapterStars(1), 2);

    // Reset so that a second event for level 1 would show up as 1.
    passed = -1;
    ctx->SetLevelResult3Stars();  // the advert on the same level: perfect once, no unlock
    EXPECT_EQ(ctx->achievementProfiles.completeLevel, 1);
    EXPECT_EQ(ctx->achievementProfiles.perfectCompleteLevel, 1);
    EXPECT_EQ(p.curLevelIndex, 2);
    EXPECT_EQ(passed, -1);
    EXPECT_EQ(ctx->GetLevelStars(1), 3);

    // A short string from an old save: the level reads as not reached, nothing fails.
    p.encodedLevelResult = "0";
    EXPECT_FALSE(ctx->GetLevelResult(1).has_value());
    EXPECT_EQ(ctx->GetLevelResult().size(), 1u);
    EXPECT_EQ(ctx->GetLevelResultStringArray(), std::vector<std::string>{"0"});
}

TEST_F(ContextLevelsTest, WithdrawRewardCreditsEveryAmountAndSaves) {
    UserProfiles& p = ctx->userProfiles;
    p.curLevelIndex = 12;
    AchievementReward r;
    r.goldReward = 40;
    r.magicStoneReward = 2;
    r.staminaReward = 25;  // no cap here
    r.diamondReward = 3;
    r.bookPageReward = 1;
    r.hpStone = 4;
    r.dmgStone = 5;
    r.effectStone = 6;
    // Stamina is checked as a difference, so the test does not depend on what a new profile starts
    // with.
    int stamina = p.stamina;
    ctx->WithdrawReward(r);
    EXPECT_EQ(p.gold, 40);
    EXPECT_EQ(p.magicStone, 2);
    EXPECT_EQ(p.stamina, stamina + 25);
    EXPECT_EQ(p.diamond, 3);
    EXPECT_EQ(p.bookPage, 1);
    EXPECT_EQ(p.hpStone, 4);
    EXPECT_EQ(p.dmgStone, 5);
    EXPECT_EQ(p.effectStone, 6);
    EXPECT_EQ(ctx->achievementProfiles.gainGold, 40);
    EXPECT_EQ(ctx->achievementProfiles.gainMagicStone, 2);
    // Eight amounts were credited but two events were sent; the later one carries the diamonds,
    // labelled with the profile's current level, 12.
    ASSERT_EQ(ResourceEvents(), 2);
    const HostCall* last = host->Last(host::kAnalyticsClass, "LogResourceEvent");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->args, (HostArgs{std::string("get_gem"), std::string("level_12"), std::string("diamond"),
                                    std::string("passLevel"), 3}));

    EXPECT_EQ(CryptoPrefs::GetInt("UserProfiles.gold"), 40);
    EXPECT_EQ(CryptoPrefs::GetInt("achievementProfiles.gainGold"), 40);

    // Nothing to report: no event, still saved.
    CryptoPrefs::DeleteAll();
    ctx->WithdrawReward(AchievementReward{});
    // The store was emptied just before, so the 40 read back must have been written by this empty
    // reward; without that save the default of -1 would appear.
    EXPECT_EQ(ResourceEvents(), 2);
    EXPECT_EQ(CryptoPrefs::GetInt("UserProfiles.gold", -1), 40);
}

TEST_F(ContextLevelsTest, RewardsSaturateAtTheBalanceCap) {
    // However large a reward grows (a scaled table row, a stored balance edited by hand),
    // a balance stops at its cap and never wraps to a negative number.
    struct Case {
        int before;
        int reward;
        int after;
    };
    // A sum such as 1000 + 2147483647 does not fit an int, so the limits have to be applied
    // without a plain int addition. The first row would reach the cap plus 30 and stops at the
    // cap; the last would fall 15 below INT_MIN and stops there.
    const Case cases[] = {
        {kBalanceCap - 10, 40, kBalanceCap},
        {kBalanceCap, 1, kBalanceCap},
        {2147483000, 2147483647, 2147483000},  // above the cap already: kept, not raised
        {1000, 2147483647, kBalanceCap},
        {5, -20, -15},                         // a negative amount is not clamped at 0
        {INT_MIN + 5, -20, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.reward));
        UserProfiles& p = ctx->userProfiles;
        // Four balances and the lifetime gold counter get the same start and the same reward, so
        // one table of cases covers all five.
        p.gold = p.diamond = p.magicStone = p.stamina = c.before;
        ctx->achievementProfiles.gainGold = c.before;
        AchievementReward r;
        r.goldReward = r.diamondReward = r.magicStoneReward = r.staminaReward = c.reward;
        ctx->WithdrawReward(r);
        EXPECT_EQ(p.gold, c.after);
        EXPECT_EQ(p.diamond, c.after);
        EXPECT_EQ(p.magicStone, c.after);
        EXPECT_EQ(p.stamina, c.after);
        EXPECT_EQ(ctx->achievementProfiles.gainGold, c.after);
        EXPECT_EQ(CryptoPrefs::GetInt("UserProfiles.gold"), c.after);
    }
}

TEST_F(ContextLevelsTest, LevelDataOfTheLevelBeingPlayed) {
    UserProfiles& p = ctx->userProfiles;
    EXPECT_EQ(ctx->GetSelectedLevelData(), nullptr);  // no tables yet

    // The row of the level being played: live, or the copy latched when it started.
    auto* f = GameObject::Create("tables")->AddComponent<LevelDataFormater>();
    LvItem row;
    row.stamina = 3;
    f->levelConfig1 = {row, row};
    row.stamina = 6;
    f->levelConfig2 = {row, row};
    ctx->levelDataFormater = f;
    p.curGameLevelIndex = 1;
    ASSERT_NE(ctx->GetSelectedLevelData(), nullptr);
    EXPECT_EQ(ctx->GetSelectedLevelData()->stamina, 3);
    // Level 1 is latched while table 1 is live. The setting then becomes 2, and CheckConfig is
    // called directly so the switch happens without running frames.
    f->LatchLvItem(1);
    f->levelDifficulty = [] { return 2; };
    f->CheckConfig();
    EXPECT_EQ(ctx->GetSelectedLevelData()->stamina, 3);
    p.curGameLevelIndex = 0;
    // Level 0 was not latched, so it follows the live table to 6, while level 1 above still reads
    // its copy with 3.
    EXPECT_EQ(ctx->GetSelectedLevelData()->stamina, 6);
    p.curGameLevelIndex = 2;
    EXPECT_EQ(ctx->GetSelectedLevelData(), nullptr);

    ctx->levelDatas.resize(2);
    ctx->levelDatas[1].BGM = "bgm_battle_1";
    p.curGameLevelIndex = 1;
    ASSERT_NE(ctx->GetCurrentGameLevelData(), nullptr);
    EXPECT_EQ(ctx->GetCurrentGameLevelData()->BGM, "bgm_battle_1");
    p.curGameLevelIndex = 2;
    EXPECT_EQ(ctx->GetCurrentGameLevelData(), nullptr);
    p.curGameLevelIndex = -1;
    EXPECT_EQ(ctx->GetCurrentGameLevelData(), nullptr);

    // The list is indexed by chapter from 0: level 26 is chapter index 1 and needs 150. Level 300
    // has index 11, past the two entries, and takes the last.
    ctx->chapterHpRequirement = {100, 150};
    p.curGameLevelIndex = 26;
    EXPECT_EQ(ctx->GetCurrentLevelHpRequirement(), 150);
    p.curGameLevelIndex = 300;  // past the designer's chapters: the last one
    EXPECT_EQ(ctx->GetCurrentLevelHpRequirement(), 150);
}

}  // namespace

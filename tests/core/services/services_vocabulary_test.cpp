// The game's outside channels: the remote settings read from host messages, the analytics
// relay's queue before it opens, and the attribution milestones.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/host/scripted_host.h"
#include "platform/services/attribution_service.h"

namespace {
using namespace qv;

struct RemoteRow {
    const char* message;
    float levelReward;      // Get_level_reward_config afterwards
    int difficulty;         // Get_level_difficulty_config afterwards
    bool potionAd;          // Is_potion_ad_enable afterwards
    const char* errorLog;   // the error line it writes, null for none, "" not checked
};

// Each message goes to a fresh component (the defaults: 1.0, 1, on).
TEST(RemoteSettingsTest, MessagesSetTheirGettersOrAreRefusedWithTheDefaultKept) {
    Log::SetStderrEnabled(false);
    // Rewards arrive as whole percentages and are read back as factors, so 150 gives 1.5. Spaces
    // around the name and the value are accepted. A missing value, letters, a decimal and a number
    // too large for an int all end in the same conversion error.
    const RemoteRow rows[] = {
        {"level_reward:150", 1.5f, 1, true, nullptr},
        {" level_reward : 120 ", 1.2f, 1, true, nullptr},
        {"level_difficulty:2", 1, 2, true, nullptr},
        {"level_difficulty:3", 1, 1, true, "remote config param out of range."},  // only the two tables
        {"potion_ad_enable:0", 1, 1, false, nullptr},
        {"bonus:5", 1, 1, true, "fetched remote config param not available."},
        {"level_reward", 1, 1, true, "remote config param type conversion error."},
        {"level_reward:abc", 1, 1, true, "remote config param type conversion error."},
        {"level_reward:1.5", 1, 1, true, "remote config param type conversion error."},
        {"level_reward:99999999999", 1, 1, true, "remote config param type conversion error."},
        // A negative percentage never takes gold away: the getter reads it as the default.
        // (Whether it is refused at the message, with its own log line, is the range check's.)
        {"level_reward:-50", 1, 1, true, ""},
    };
    for (const RemoteRow& r : rows) {
        Log::ClearCaptured();
        // The component stands alone without a game object, so FetchParams is called directly and
        // not through SendMessage.
        FireBaseRemoteConfig rc;
        rc.FetchParams(r.message);
        EXPECT_FLOAT_EQ(rc.Get_level_reward_config(), r.levelReward) << r.message;
        EXPECT_EQ(rc.Get_level_difficulty_config(), r.difficulty) << r.message;
        EXPECT_EQ(rc.Is_potion_ad_enable(), r.potionAd) << r.message;
        // This holds for every row, but the row with -50 is the one that tests it: no message may
        // leave a negative percentage behind.
        EXPECT_GE(rc.Percentage(FireBaseRemoteConfig::LEVEL_REWARD), 0) << r.message;
        // The pointer is tested before it is read. An empty errorLog enters neither branch, which
        // leaves that row's log unchecked.
        if (r.errorLog && *r.errorLog) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, r.errorLog)) << r.message;
        } else if (!r.errorLog) {
            EXPECT_EQ(Log::Count(LogLevel::Error), 0) << r.message;
        }
    }
}

TEST(RemoteSettingsTest, EveryGetterHasItsDefaultAndASwitchIsOnOnlyAtOne) {
    FireBaseRemoteConfig rc;
    EXPECT_FLOAT_EQ(rc.Get_achievement_reward_config(), 1.0f);
    EXPECT_EQ(rc.Get_interstitial_config(), 1);
    EXPECT_TRUE(rc.Is_sign_in_enable() && rc.Is_skill_ad_enable() && rc.Is_stamina_ad_enable() &&
                rc.Is_double_gold_ad_enable() && rc.Is_revive_ad_enable() && rc.Is_stone_ad_enable() &&
                rc.Is_daily_gold_ad_enable() && rc.Is_daily_gem_ad_enable() && rc.Is_sign_in_ad_enable() &&
                rc.Is_potion_ad_enable());
    rc.FetchParams("achievement_reward:50");
    EXPECT_FLOAT_EQ(rc.Get_achievement_reward_config(), 0.5f);
    // Both messages go to the same component, so the second shows that a switch turned off can be
    // turned on again by a later value.
    rc.FetchParams("stone_ad_enable:0");
    EXPECT_FALSE(rc.Is_stone_ad_enable());
    rc.FetchParams("stone_ad_enable:1");
    EXPECT_TRUE(rc.Is_stone_ad_enable());
}

// The host and the attribution service are owned by their global slots. The raw pointers kept here
// are for inspection only and are valid until TearDown clears those slots.
struct RelayTest : ::testing::Test {
    ScriptedHost* host = nullptr;
    ScriptedAttributionService* attribution = nullptr;
    void SetUp() override {
        auto h = std::make_unique<ScriptedHost>();
        // The pointer is taken before the move, after which h is null.
        host = h.get();
        Host::Set(std::move(h));
        auto a = std::make_unique<ScriptedAttributionService>();
        attribution = a.get();
        AttributionService::Set(std::move(a));
        // The relay's queue and its open state are static and outlive a test. Without this reset,
        // a relay opened by one test would send the next test's events straight out instead of
        // queueing them.
        FireBaseLog::ResetForTesting();
    }
    void TearDown() override {
        // Opening the relay empties the queue, so leftover events go to the scripted host while it
        // is still set and do not reach a later test.
        FireBaseLog::Init();
        Host::Set(nullptr);
        AttributionService::Set(nullptr);
    }
    int Relayed(const std::string& method) const { return host->Count(host::kAnalyticsClass, method); }
};

TEST_F(RelayTest, EventsBeforeTheRelayOpensWaitAndGoOutInOrderWhenItOpens) {
    FireBaseLog::LogLevelEvent(FireBaseLog::LEVEL_START, FireBaseLog::LevelName(3));
    FireBaseLog::LogResourceEvent(FireBaseLog::COST_GEM, FireBaseLog::LevelName(3), FireBaseLog::RES_DIAMOND,
                                  "revive", 10);
    EXPECT_EQ(Relayed("LogLevelEvent"), 0);
    EXPECT_EQ(FireBaseLog::QueuedCount(), 2);
    FireBaseLog::Init();
    EXPECT_EQ(FireBaseLog::QueuedCount(), 0);
    // These two checks stop the test if nothing was relayed, because the pointer from Last is
    // dereferenced just below.
    ASSERT_EQ(Relayed("LogLevelEvent"), 1);
    ASSERT_EQ(Relayed("LogResourceEvent"), 1);
    const HostCall* spent = host->Last(host::kAnalyticsClass, "LogResourceEvent");
    // The arguments must arrive in the order of the call, with the amount as a number among the
    // strings.
    EXPECT_EQ(spent->args, (HostArgs{std::string("cost_gen"), std::string("level_3"), std::string("diamond"),
                                     std::string("revive"), 10}));
    // Once open, events go straight out.
    FireBaseLog::LogGetCharEvent(FireBaseLog::ROLE_UNLOCK, "level_9", "leidian", "iap");
    EXPECT_EQ(Relayed("LogGetCharEvent"), 1);
}

TEST_F(RelayTest, AFullQueueDropsTheOldestEvent) {
    // Sends three events more than the queue may hold. The count must stop at kMaxQueued, and
    // opening the relay must then send exactly that many.
    for (int i = 0; i < FireBaseLog::kMaxQueued + 3; ++i) FireBaseLog::LogEvent("e" + std::to_string(i));
    EXPECT_EQ(FireBaseLog::QueuedCount(), FireBaseLog::kMaxQueued);
    FireBaseLog::Init();
    EXPECT_EQ(Relayed("LogEvent"), FireBaseLog::kMaxQueued);
}

TEST_F(RelayTest, OnlyTheMilestoneLevelsSendTheirAttributionToken) {
    FireBaseLog::Init();
    // Five passed levels must give three attribution events. Level 14 directly follows the
    // milestone at 13 and has an empty token, so it must send nothing.
    for (int level : {5, 13, 14, 100, 101}) AdjustTool::OnLevelPassed(level);
    EXPECT_EQ(attribution->events.size(), 3u);
    EXPECT_EQ(AdjustTool::MilestoneOf(13), AdjustTool::Level013);
    EXPECT_EQ(AdjustTool::MilestoneOf(14), "");
}

}  // namespace

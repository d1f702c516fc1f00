/*
 * Checks how the animation table is replaced, how its entries are filtered, and whether the
 * shipped table is complete. The first two tests load text or a bad path over the table that the
 * fixture put in place, then look skeletons up through AnimData, whose table is shared static
 * state. Log counts tell a refused table (errors, nothing changes) from a table accepted with
 * entries dropped (warnings).
 */
#include <gtest/gtest.h>

#include <string>

#include "anim_fixture.h"

using namespace qv;
using qv::test::AnimFixture;

TEST_F(AnimFixture, MalformedTableKeepsTheCurrentOne) {
    EXPECT_FALSE(AnimData::LoadTableFromString("{ \"Hero\": ", "broken"));
    EXPECT_FALSE(AnimData::LoadTableFromString("[1, 2]", "list"));
    EXPECT_FALSE(AnimData::LoadTable("/nonexistent/skeletons.json"));
    // One error for each refused load: cut-off JSON, a list where an object is needed, and a path
    // with no file.
    EXPECT_EQ(Log::Count(LogLevel::Error), 3);
    ASSERT_NE(AnimData::FindSkeleton("Hero"), nullptr);
    // The path still names the fixture's table, so a failed load must not store its own name
    // ("broken", "list") before parsing has succeeded.
    EXPECT_EQ(AnimData::TablePath(), "test");
}

TEST_F(AnimFixture, BadEntriesAreSkippedWithAWarning) {
    // Taken before the load, so that the last lookup through it reads data of a table that has
    // since been replaced.
    const SkeletonData* old = AnimData::FindSkeleton("Hero");
    // The load succeeds although the text holds eight faults: an event past the end, an event
    // without a name, two bad durations, a short bone, a base cycle between A and B, an unknown
    // base, and a number in place of a skeleton. The warning count at the end rests on these
    // eight.
    ASSERT_TRUE(AnimData::LoadTableFromString(R"({
      "A": { "base": "B", "animations": { "ok": { "duration": 0.5, "events": [ { "name": "late", "time": 9 }, { "time": 0.1 } ] },
                                          "noLength": {}, "negative": { "duration": -1 } },
             "bones": { "good": [1, 2], "bad": [1] } },
      "B": { "base": "A" },
      "C": { "base": "Missing" },
      "D": 5
    })", "bad"));
    const SkeletonData* a = AnimData::FindSkeleton("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->FindAnimation("ok"), nullptr);
    // Two events go in and one stays: the nameless one is dropped, while "late" at 9 s is kept and
    // moved to the end at 0.5 s.
    ASSERT_EQ(a->FindAnimation("ok")->events.size(), 1u);
    EXPECT_FLOAT_EQ(a->FindAnimation("ok")->events[0].time, 0.5f);  // clamped into the animation
    EXPECT_EQ(a->FindAnimation("noLength"), nullptr);
    EXPECT_EQ(a->FindAnimation("negative"), nullptr);
    EXPECT_NE(a->FindBone("good"), nullptr);
    EXPECT_EQ(a->FindBone("bad"), nullptr);
    // An unknown base costs C only its inheritance; the skeleton itself stays in the table.
    EXPECT_NE(AnimData::FindSkeleton("C"), nullptr);
    EXPECT_EQ(AnimData::FindSkeleton("D"), nullptr);
    EXPECT_EQ(AnimData::FindSkeleton("Hero"), nullptr);  // replaced, but data handed out earlier stays valid
    EXPECT_EQ(old->FindAnimation("pop")->name, "pop");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "circular"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "unknown base 'Missing'"));
    EXPECT_GE(Log::Count(LogLevel::Warning), 8);
}

// The shipped table: it loads cleanly and has what the game's code asks for by name.
TEST_F(AnimFixture, ShippedTableHasTheGamesSkeletons) {
    ASSERT_TRUE(AnimData::LoadTable(AnimData::DefaultTablePath()));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    auto has = [](const std::string& skeleton, std::initializer_list<const char*> anims) {
        SCOPED_TRACE(skeleton);
        const SkeletonData* d = AnimData::FindSkeleton(skeleton);
        // A fatal check returns from the lambda alone, not from the test.
        ASSERT_NE(d, nullptr);
        for (const char* a : anims) EXPECT_NE(d->FindAnimation(a), nullptr) << a;
    };
    for (const char* key : {"aoshu", "huoyan", "leidian", "hanbing", "jufeng"}) {
        const std::string name = std::string("Spine_hero_") + key;
        has(name, {"stand", "walk", "attack", "charge_start", "charge_loop", "zd_stand", "zd_walk", "zd_hit"});
        EXPECT_NE(AnimData::FindSkeleton(name)->FindBone("fazhang"), nullptr);
    }
    // Both ends count, so this covers 51 skeletons, Mob_0 to Mob_50.
    for (int id = 0; id <= 50; ++id)
        has("Mob_" + std::to_string(id), {"idle", "walk", "attack", "hit", "die", "idle2", "fenmu", "fuhuo"});
    has("Boss_Range", {"idle", "idle2", "charge", "die"});
    has("Grass", {"normal", "waggle"});
    has("Ui_ReadyGlow", {"ready_birth", "ready"});
    has("Ui_ComboLevel", {"level1", "level2", "level3"});
    has("Logo_en", {"stand"});
    has("Logo_zh", {"stand"});
    has("Comic_start_0", {"0", "1"});
    has("Comic_end_11", {"0"});
    has("Map_LevelUnlock", {"locked", "unlock", "playing"});
    has("Ui_Potion_lucky", {"hover", "ClickMe", "HasChoosed"});
    has("clips", {"UI Element Appear", "UI Element Appear Back"});
    const AnimationData* three = AnimData::FindSkeleton("Ui_WinStars")->FindAnimation("star3_popout");
    ASSERT_NE(three, nullptr);
    int dings = 0;
    // Adds 1 for an event whose name contains "ding" anywhere, however often it occurs in that
    // name.
    for (auto& e : three->events) dings += e.name.find("ding") != std::string::npos;
    EXPECT_EQ(dings, 3);
}

/*
 * Gives the animation tests a fresh engine, a small table and a frame counter. SetUp shuts the
 * engine down, empties the captured log and loads the table; Frames then steps the engine at 60
 * frames a second, and TearDown shuts it down again.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/anim/anim_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv::test {

constexpr double kFrame = 1.0 / 60;

// A small table whose times land on whole frames at 60 fps.
inline const char* kTestTable = R"({
  "_note": "test table",
  "Base": { "animations": { "idle": { "duration": 1.0, "events": [ { "name": "step", "time": 0.5 } ] } },
            "bones": { "root": [0, 0], "fazhang": [0.5, 1.0] }, "skins": [ "default", "gold" ] },
  "Hero": { "base": "Base",
            "animations": {
              "pop":    { "duration": 0.5, "events": [ { "name": "start", "time": 0 }, { "name": "ding", "time": 0.25, "int": 3 } ] },
              "attack": { "duration": 0.5 },
              "click":  { "duration": 0.5 },
              "zero":   { "duration": 0 } } },
  "Clips": { "animations": { "Appear": { "duration": 0.25, "events": [ { "name": "OnAppearHalf", "time": 0.125, "string": "half" } ] },
                             "Pulse":  { "duration": 0.5, "loop": true } } }
})";

struct AnimFixture : ::testing::Test {
    int frame = 0;
    void SetUp() override {
        Engine::Shutdown();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
        // A table that fails to load is a fatal failure, so the test body is not run.
        ASSERT_TRUE(AnimData::LoadTableFromString(kTestTable, "test"));
        frame = 0;
    }
    void TearDown() override { Engine::Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the engine runs, so a callback raised in the first step reads 1, and
            // one raised before any step reads 0.
            ++frame;
            Engine::Frame(kFrame);
        }
    }
};

}  // namespace qv::test

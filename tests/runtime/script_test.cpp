/*
 * Feeds literal text to ParseScript, paths to LoadScript and argument arrays to ParseArgs, then
 * checks what comes back. The two script functions report through one result holding the steps and
 * an error text, while ParseArgs returns a value that tests as false on refusal and takes a
 * separate string for its message. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/script.h"

using namespace qv;

// The tap is written first but belongs to frame 5, so it ends at index 5, behind the steps of
// frames 1, 1, 2, 3 and 4. Comment and blank lines give no step, which leaves nine.
TEST(Script, ReadsEveryStepKindInFrameOrder) {
    auto r = ParseScript(
        "# comment\n"
        "5 tap 10 20\n"
        "1 down 1.5 2\n"
        "1 move 3 4   # trailing comment\n"
        "2 up 3 4\n"
        "3 press FightBtn\n"
        "4 back\n"
        "6 clock +90\n"
        "7 capture out.png\n"
        "\n"
        "9 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.steps.size(), 9u);
    EXPECT_EQ(r.steps[0].kind, ScriptStep::Kind::Down);
    EXPECT_FLOAT_EQ(r.steps[0].x, 1.5f);
    EXPECT_EQ(r.steps[1].kind, ScriptStep::Kind::Move);  // same frame keeps file order
    EXPECT_EQ(r.steps[3].text, "FightBtn");
    EXPECT_EQ(r.steps[5].kind, ScriptStep::Kind::Tap);
    EXPECT_DOUBLE_EQ(r.steps[6].seconds, 90);
    EXPECT_EQ(r.steps[7].text, "out.png");
    EXPECT_EQ(r.steps[8].kind, ScriptStep::Kind::Quit);
}

TEST(Script, RefusesMalformedLinesWithTheirNumber) {
    // expect is searched for inside the message, so a case can pin the line number alone or the
    // wording as well.
    struct Case { const char* text; const char* expect; };
    for (auto c : {Case{"0 tap 1 2\nx tap 1 2\n", "line 2"}, Case{"0 tap 1\n", "line 1"},
                   Case{"0 fly\n", "line 1: unknown step"}, Case{"0 clock 30\n", "line 1"},
                   Case{"\n\n3 press\n", "line 3"}, Case{"1.5 back\n", "line 1"}, Case{"0 quit now\n", "line 1"},
                   // numbers at and past their range: never converted before the test
                   Case{"0 back\n3000000000 tap 1 2\n", "line 2: expected a frame number"},
                   Case{"2147483647 back\n", "line 1"}, Case{"1e3 back\n", "line 1"}, Case{"-1 back\n", "line 1"},
                   Case{"0 clock +inf\n", "line 1: clock needs"}, Case{"0 clock +nan\n", "line 1: clock needs"},
                   Case{"0 back\n1 clock +1e300\n", "line 2: clock step above"},
                   Case{"0 tap inf 2\n", "line 1"}, Case{"0 tap nan nan\n", "line 1"},
                   Case{"0 clock +3000000000\n1 clock +3000000000\n2 clock +3000000000\n3 clock +3000000000\n"
                        "4 clock +3000000000\n5 clock +3000000000\n6 clock +3000000000\n7 clock +3000000000\n"
                        "8 clock +3000000000\n9 clock +3000000000\n10 clock +3000000000\n",
                        "line 11: clock steps add up"}}) {
        auto r = ParseScript(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
        EXPECT_TRUE(r.steps.empty());
    }
    EXPECT_FALSE(LoadScript("/nonexistent/x.script").ok());
    auto folder = LoadScript("/tmp");
    EXPECT_NE(folder.error.find("not a file"), std::string::npos) << folder.error;
    EXPECT_TRUE(ParseScript("2147483646 quit\n0 clock +3153600000\n").ok());  // the largest allowed
}

TEST(Args, ReadsFlagsAndRefusesBadOnes) {
    const char* good[] = {"quorvel", "--headless", "--frames", "30", "--seed", "9", "--clock", "2026-12-27T10:00:00",
                          "--data-dir", "/tmp/x", "--debug"};
    std::string err;
    // The count has to match the array, eleven entries with the program name included.
    auto o = ParseArgs(11, const_cast<char**>(good), err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(*o->seed, 9u);
    EXPECT_EQ(o->clock->Hour(), 10);
    EXPECT_TRUE(o->debug);
    // 4294967295 would become -1 if narrowed to 32 bits, and 2147483648 is one past the largest
    // 32-bit int.
    for (auto bad : {std::vector<const char*>{"q", "--frames"}, {"q", "--frames", "-1"}, {"q", "--clock", "today"},
                     {"q", "--what"}, {"q", "--frames", "4294967295"}, {"q", "--frames", "2147483648"},
                     {"q", "--frames", "1e9"}, {"q", "--data-dir", ""}, {"q", "--script", ""}, {"q", "--seed", "-1"}}) {
        EXPECT_FALSE(ParseArgs(int(bad.size()), const_cast<char**>(bad.data()), err));
    }
}

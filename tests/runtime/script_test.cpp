#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/script.h"

using namespace qv;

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
    struct Case { const char* text; const char* expect; };
    for (auto c : {Case{"0 tap 1 2\nx tap 1 2\n", "line 2"}, Case{"0 tap 1\n", "line 1"},
                   Case{"0 fly\n", "line 1: unknown step"}, Case{"0 clock 30\n", "line 1"},
                   Case{"\n\n3 press\n", "line 3"}, Case{"1.5 back\n", "line 1"}, Case{"0 quit now\n", "line 1"}}) {
        auto r = ParseScript(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
        EXPECT_TRUE(r.steps.empty());
    }
    EXPECT_FALSE(LoadScript("/nonexistent/x.script").ok());
}

TEST(Args, ReadsFlagsAndRefusesBadOnes) {
    const char* good[] = {"quorvel", "--headless", "--frames", "30", "--seed", "9", "--clock", "2026-12-27T10:00:00",
                          "--data-dir", "/tmp/x", "--debug"};
    std::string err;
    auto o = ParseArgs(11, const_cast<char**>(good), err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(*o->seed, 9u);
    EXPECT_EQ(o->clock->Hour(), 10);
    EXPECT_TRUE(o->debug);
    for (auto bad : {std::vector<const char*>{"q", "--frames"}, {"q", "--frames", "-1"}, {"q", "--clock", "today"},
                     {"q", "--what"}}) {
        EXPECT_FALSE(ParseArgs(int(bad.size()), const_cast<char**>(bad.data()), err));
    }
}

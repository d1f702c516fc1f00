/*
 * Checks the mapping between plain structs and JSON. A struct lists its members once in a fields()
 * template, and that listing serves writing to text, reading back and the conversion to and from
 * nlohmann values. The cases pin the reading rules: members are matched by name, absent or null
 * ones keep their present value, and an error leaves the target as it was and names the path of
 * the bad value. Profile holds a Task both directly and in a vector, so nested paths are covered
 * too.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/json_value.h"

using namespace qv;

namespace {

struct Task {
    int progress = 0;
    int getTaskState = 0;
    bool operator==(const Task&) const = default;
    template <class V>
    void fields(V& v) {
        v("progress", progress);
        v("getTaskState", getTaskState);
    }
};

// Several defaults are not zero, so a test can tell a kept value (speed 1.5) from one reset to
// zero. A new member must also be listed in fields(), or it is neither written nor read.
struct Profile {
    int gold = 5;
    long long stamp = 0;
    float speed = 1.5f;
    double ratio = 0.25;
    bool vip = false;
    std::string name = "hero";
    std::vector<int> levels{1, 2};
    std::vector<std::string> tags;
    // vector<bool> hands out proxy objects instead of bool references, so it cannot be read
    // element by element like the other vectors.
    std::vector<bool> flags;
    std::vector<float> weights;
    Task current;
    std::vector<Task> tasks;
    bool operator==(const Profile&) const = default;
    template <class V>
    void fields(V& v) {
        v("gold", gold);
        v("stamp", stamp);
        v("speed", speed);
        v("ratio", ratio);
        v("vip", vip);
        v("name", name);
        v("levels", levels);
        v("tags", tags);
        v("flags", flags);
        v("weights", weights);
        v("current", current);
        v("tasks", tasks);
    }
};

// Each member differs from its default, so a field lost in either direction makes the round trip
// fail.
Profile Filled() {
    Profile p;
    p.gold = -42;
    p.stamp = 638000000000000000LL;
    p.speed = 0.1f;
    // One third has no finite decimal form, so the text needs enough digits to give back the very
    // same double.
    p.ratio = 1.0 / 3.0;
    p.vip = true;
    p.name = "Ünïcødé \"quoted\"\n\u4e2d";
    // 2147483647 is the largest 32-bit int, the upper end of what must still be accepted.
    p.levels = {3, -1, 2147483647};
    p.tags = {"a", ""};
    p.flags = {true, false, true};
    p.weights = {0.5f, 3.25e-7f};
    p.current = {7, 1};
    p.tasks = {{1, 0}, {2, 1}, {3, 2}};
    return p;
}

}  // namespace

static_assert(json::Record<Profile>);
static_assert(!json::Record<int>);

TEST(Json, RecordRoundTrips) {
    Profile p = Filled();
    std::string text = json::ToJson(p);
    Profile q;
    q.levels = {9, 9, 9, 9};  // a vector is replaced, not merged
    auto st = json::FromJson(text, q);
    ASSERT_TRUE(st) << st.error();
    EXPECT_EQ(q, p);
    // Fields by name in field order, floats in their short form.
    EXPECT_EQ(text.rfind("{\"gold\":-42,\"stamp\":", 0), 0u) << text;
    // Widened to double, 0.1f would print as 0.10000000149011612, so a float has to be written
    // with its own precision.
    EXPECT_NE(text.find("\"speed\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"tasks\":[{\"progress\":1,\"getTaskState\":0}"), std::string::npos) << text;
}

TEST(Json, ByNameUnknownIgnoredMissingKept) {
    Profile p;
    auto st = json::FromJson(R"({"unknown":{"x":[1,2]},"name":"Bo","gold":9,"extra":null,"speed":null,
                                 "current":{"progress":4},"tasks":[{"getTaskState":2}]})",
                             p);
    ASSERT_TRUE(st) << st.error();
    EXPECT_EQ(p.gold, 9);
    EXPECT_EQ(p.name, "Bo");
    EXPECT_FLOAT_EQ(p.speed, 1.5f);  // null: kept
    EXPECT_EQ(p.levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.current, (Task{4, 0}));
    ASSERT_EQ(p.tasks.size(), 1u);
    // A new vector element starts from a default Task, so the absent progress is 0.
    EXPECT_EQ(p.tasks[0], (Task{0, 2}));
}

TEST(Json, WrongTypeNamesTheFieldAndChangesNothing) {
    // The range cases sit beyond their types: 3000000000 is over 2147483647, 18446744073709551615
    // is 2^64 - 1 and too large for a long long, and 1e39 is over the float limit of about 3.4e38.
    // The expected path is searched for inside the message, so the message may say more.
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"gold":"many"})", "gold: expected an integer"},
        {R"({"gold":1.5})", "gold: expected an integer"},
        {R"({"gold":3000000000})", "gold: expected an integer that fits in 32 bits"},
        {R"({"stamp":18446744073709551615})", "stamp: expected an integer"},
        {R"({"speed":1e39})", "speed: expected a number that fits in a float"},
        {R"({"vip":1})", "vip: expected true or false"},
        {R"({"name":5})", "name: expected a string, found number 5"},
        {R"({"levels":{"a":1}})", "levels: expected an array"},
        {R"({"levels":[1,"x"]})", "levels[1]: expected an integer"},
        {R"({"current":[]})", "current: expected an object"},
        {R"({"current":{"progress":true}})", "current.progress: expected an integer"},
        {R"({"tasks":[{},{"getTaskState":"2"}]})", "tasks[1].getTaskState: expected an integer"},
        {R"([1,2])", "the top level: expected an object"},
    };
    for (auto& c : cases) {
        Profile p = Filled();
        // A valid member before the bad one is not applied either.
        std::string text = c.text;
        // Dropping the opening brace splices a member in front: {"gold":"many"} becomes
        // {"name":"changed","gold":"many"}. The array case has no brace and stays as it is.
        if (text[0] == '{') text = R"({"name":"changed",)" + text.substr(1);
        auto st = json::FromJson(text, p);
        EXPECT_FALSE(st) << c.text;
        EXPECT_NE(st.error().find(c.path), std::string::npos) << st.error();
        EXPECT_EQ(p, Filled()) << c.text;
    }
}

TEST(Json, MalformedTextIsAnError) {
    // A complete object followed by more text is refused like a truncated one.
    for (const char* bad : {"", "{", "{\"gold\":}", "nil", "{\"gold\":1} trailing"}) {
        Profile p;
        auto st = json::FromJson(bad, p);
        EXPECT_FALSE(st) << bad;
        EXPECT_NE(st.error().find("invalid JSON"), std::string::npos) << st.error();
        EXPECT_EQ(p, Profile());
    }
}

TEST(Json, NlohmannValueHelpers) {
    Profile p = Filled();
    json::Value v = json::ToValue(p);
    EXPECT_EQ(v["tasks"][2]["getTaskState"], 2);
    EXPECT_EQ(v["flags"][1], false);
    v["gold"] = 77;
    Profile q;
    ASSERT_TRUE(json::FromValue(v, q));
    EXPECT_EQ(q.gold, 77);
    EXPECT_EQ(q.tasks, p.tasks);

    std::string err;
    EXPECT_FALSE(json::ParseValue("{oops", &err));
    EXPECT_NE(err.find("invalid JSON"), std::string::npos);
    // Not UTF-8: dumped with a replacement character instead of throwing.
    EXPECT_EQ(json::DumpValue(json::Value("a\xff")), "\"a\xef\xbf\xbd\"");
    // A plain (sorted) nlohmann value maps the same way.
    nlohmann::json plain = nlohmann::json::parse(R"({"name":"Cy","tasks":[{"progress":3}]})");
    // q still holds the three tasks of the conversion above; the single parsed one replaces them.
    ASSERT_TRUE(json::FromValue(plain, q));
    EXPECT_EQ(q.name, "Cy");
    EXPECT_EQ(q.tasks, (std::vector<Task>{{3, 0}}));
}

TEST(Json, NonFiniteNumbersBecomeNullAndReadAsKept) {
    Profile p;
    // Infinity has no JSON form, so it is written as null, and null on reading means keep.
    p.ratio = 1.0 / 0.0;
    std::string text = json::ToJson(p);
    EXPECT_NE(text.find("\"ratio\":null"), std::string::npos) << text;
    Profile q;
    // 2 is neither the default 0.25 nor infinity, so only a kept value can pass.
    q.ratio = 2;
    ASSERT_TRUE(json::FromJson(text, q));
    EXPECT_EQ(q.ratio, 2);
}

// The aim line's own operations and the sight line's reveal loop, on bare objects.
#include <gtest/gtest.h>

#include "battle/input/aim_line.h"
#include "battle/input/aim_line_template.h"
#include "battle/input/sight_line.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {

// Each test gets a fresh engine with one aim line built from the template under a bare hero. The
// line has already been shown and run for one frame, so its state is settled before a test reads
// it.
struct AimLineTest : ::testing::Test {
    GameObject* hero = nullptr;
    AimLine* line = nullptr;
    void SetUp() override {
        Engine::Shutdown();
        Log::SetStderrEnabled(false);
        hero = GameObject::Create("Hero");
        line = AimLineTemplate::Make(hero->transform())->GetComponent<AimLine>();
        line->show();
        Engine::Frame(1.0 / 60);
    }
    // CloseTutorial is static and outlives the line. Clearing it drops a lambda that may still
    // refer to a finished test's local variable.
    void TearDown() override {
        AimLine::CloseTutorial = nullptr;
        Engine::Shutdown();
    }
    static std::string Sprite(Transform* t) { return t->GetComponentInChildren<SpriteRenderer>(true)->sprite.name; }
    // Counts enabled renderers across both strips, inactive objects included, so the result
    // follows the visible length of the line.
    int ShownDashes() const {
        int n = 0;
        for (Transform* strip : {line->line1.get(), line->line2.get()})
            for (auto* r : strip->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) n += r->enabled();
        return n;
    }
};

TEST_F(AimLineTest, StylesTurnsAndLength) {
    line->changeSpriteStyle(1);
    EXPECT_EQ(Sprite(line->line1.get()), "aim_dash_super");
    EXPECT_EQ(Sprite(line->endpoint.get()), "aim_end_super");
    // The line still has style 1 here, so finding the super sprite also rules out a fallback to
    // style 0.
    line->changeSpriteStyle(2);
    EXPECT_EQ(Sprite(line->line2.get()), "aim_dash_super") << "an unknown style changes nothing";
    line->changeSpriteStyle(0);
    EXPECT_EQ(Sprite(line->line2.get()), "aim_dash");

    line->setDirection(0.f);
    EXPECT_FLOAT_EQ(line->transform()->eulerAngles().z, 0);
    line->setDirection(30.f);
    // Turns add up rather than set an angle: 0 + 30 + 30 gives 60.
    line->setDirection(30.f);
    EXPECT_FLOAT_EQ(line->transform()->eulerAngles().z, 60);

    // The end mask sits at the length and the dashes stop there.
    line->setLength(2);
    EXPECT_EQ(line->endMask->localPosition, Vector3(0, 2, 0));
    Engine::Frame(1.0 / 60);
    const int shortLine = ShownDashes();
    // Three times the length should show about three times the dashes; asking only for more than
    // double leaves room for dashes cut at the end.
    line->setLength(6);
    Engine::Frame(1.0 / 60);
    EXPECT_GT(ShownDashes(), 2 * shortLine);
    EXPECT_NEAR(float(shortLine), 2 / AimLineTemplate::kDashSpacing, 1.5f);
}

TEST_F(AimLineTest, ATutorialActionParkedOnTheLineRunsOnceAtTheNextShow) {
    int runs = 0;
    // Parked after the fixture's own show(), so that earlier call cannot use it up.
    AimLine::CloseTutorial = [&] { ++runs; };
    line->ExitLegalDir();
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_FALSE(line->IsDirLegal());
    line->EnterLegalDir();
    EXPECT_TRUE(line->gameObject()->activeSelf());
    line->show();
    line->hide();
    line->show();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AimLine::CloseTutorial);
}

TEST_F(AimLineTest, TheDashesScrollAwayFromTheHeroAndLeapfrog) {
    Transform* upper = line->line1.get();
    const float y0 = upper->localPosition.y;
    // 30 frames are half a second, and the strip moves 0.5 units, so it scrolls at one unit per
    // second.
    for (int i = 0; i < 30; ++i) Engine::Frame(1.0 / 60);
    EXPECT_NEAR(upper->localPosition.y, y0 + 0.5f, 1e-4f);
    // Once the lower strip passes the origin the two swap places.
    for (int i = 0; i < 600; ++i) Engine::Frame(1.0 / 60);
    EXPECT_LE(line->line2->localPosition.y, 0);
    EXPECT_GE(line->line1->localPosition.y, 0);
    EXPECT_LE(line->line1->localPosition.y, AimLineTemplate::kStripLength);
}

TEST(SightLineTest, ASingleTrackShowsHidesAndShowsAgain) {
    Engine::Shutdown();
    GameObject* g = GameObject::Create("SightLine");
    GameObject* track = GameObject::Create("track", g->transform());
    g->SetActive(false);
    // The component joins an inactive object that already has its track, so the reveal starts from
    // the SetActive(true) below.
    g->AddComponent<SightLine>();
    g->SetActive(true);
    std::vector<std::pair<int, bool>> changes;
    bool last = track->activeSelf();
    EXPECT_FALSE(last);
    // The changes fall 30 frames apart, at 3, 33 and 63. The next would come at 93, so stopping at
    // 90 leaves exactly three.
    for (int f = 1; f <= 90; ++f) {
        Engine::Frame(1.0 / 60);
        if (track->activeSelf() != last) {
            last = track->activeSelf();
            changes.push_back({f, last});
        }
    }
    // Shown after 0.05 s (3 frames), hidden 0.5 s later, shown again 0.5 s after that.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_pair(3, true));
    EXPECT_EQ(changes[1], std::make_pair(33, false));
    EXPECT_EQ(changes[2], std::make_pair(63, true));
    Engine::Shutdown();
}

}  // namespace

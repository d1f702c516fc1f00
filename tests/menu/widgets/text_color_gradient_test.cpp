// The gradient across each glyph: its bands, their edges and colours.
#include <gtest/gtest.h>

#include <vector>

#include "menu/widgets/text_color_gradient.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace {
using namespace qv;

// One glyph quad, 10 wide and 20 high, its top-left corner at x0: six stream vertices.
std::vector<UIVertex> Glyph(float x0, Color32 colour = {255, 255, 255, 255}) {
    auto v = [&](float x, float y) {
        UIVertex u;
        u.position = {x, y, 0};
        u.color = colour;
        u.uv0 = {x, y};
        return u;
    };
    UIVertex tl = v(x0, 20), tr = v(x0 + 10, 20), br = v(x0 + 10, 0), bl = v(x0, 0);
    return {tl, tr, br, br, bl, tl};
}

ColorGradient Keys(std::vector<ColorGradient::ColorKey> keys) {
    ColorGradient g;
    g.colorKeys = std::move(keys);
    return g;
}

struct GradientTest : ::testing::Test {
    TextColorGradient* fx = nullptr;
    void SetUp() override {
        Engine::Shutdown();
        fx = GameObject::Create("Text")->AddComponent<TextColorGradient>();
    }
    void TearDown() override { Engine::Shutdown(); }
};

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

TEST_F(GradientTest, BandsPerGlyphWithEdgesAtTheKeysOwnFractions) {
    struct Case {
        const char* what;
        std::vector<ColorGradient::ColorKey> keys;
        std::vector<float> edgesY;  // from the top (20) down, the band edges of one glyph
    } cases[] = {
        {"two keys: one band", {{kRed, 0}, {kBlue, 1}}, {20, 0}},
        {"three keys: two bands meeting at the middle key", {{kRed, 0}, {kGreen, 0.5f}, {kBlue, 1}}, {20, 10, 0}},
        {"keys at 0, 0.5, 0.75 and 1", {{kRed, 0}, {kGreen, 0.5f}, {kGreen, 0.75f}, {kBlue, 1}}, {20, 10, 5, 0}},
    };
    for (const Case& c : cases) {
        fx->gradientColorUnlock = Keys(c.keys);
        std::vector<UIVertex> s = Glyph(0);
        const auto second = Glyph(30);
        s.insert(s.end(), second.begin(), second.end());
        fx->ModifyMesh(s);
        const size_t bands = c.edgesY.size() - 1;
        ASSERT_EQ(s.size(), 2 * 6 * bands) << c.what;
        for (size_t b = 0; b < bands; ++b) {
            // A band: start edge's two corners, end edge's two, as two triangles.
            EXPECT_FLOAT_EQ(s[b * 6 + 0].position.y, c.edgesY[b]) << c.what << " band " << b;
            EXPECT_FLOAT_EQ(s[b * 6 + 2].position.y, c.edgesY[b + 1]) << c.what << " band " << b;
            // The second glyph runs through the whole gradient too.
            EXPECT_FLOAT_EQ(s[6 * bands + b * 6 + 2].position.y, c.edgesY[b + 1]) << c.what;
            EXPECT_FLOAT_EQ(s[6 * bands + b * 6 + 1].position.x, 40) << c.what;
        }
        EXPECT_EQ(s.front().color, (Color32{255, 0, 0, 255})) << c.what;
        EXPECT_EQ(s[6 * bands - 2].color, (Color32{0, 0, 255, 255})) << c.what;  // bottom-left, last band
    }
}

TEST_F(GradientTest, OneKeyPaintsTheGlyphInItsColour) {
    fx->gradientColorUnlock = Keys({{kGreen, 0.3f}});
    std::vector<UIVertex> s = Glyph(0);
    fx->ModifyMesh(s);
    ASSERT_EQ(s.size(), 6u);
    for (const UIVertex& v : s) EXPECT_EQ(v.color, (Color32{0, 255, 0, 255}));
}

TEST_F(GradientTest, ColoursReplaceOrMultiplyTheTextsOwn) {
    EXPECT_EQ(TextColorGradient::Multiply({255, 255, 255, 255}, {255, 255, 255, 255}), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(TextColorGradient::Multiply({255, 128, 0, 255}, {128, 255, 255, 0}), (Color32{128, 128, 0, 0}));

    fx->gradientColorUnlock = Keys({{Color::white(), 0}, {Color::white(), 1}});
    fx->isMultiplyTextColor = true;
    std::vector<UIVertex> s = Glyph(0);
    fx->ModifyMesh(s);
    for (const UIVertex& v : s) EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));

    // Replacing: the text's own colour has no say.
    fx->isMultiplyTextColor = false;
    fx->gradientColorUnlock = Keys({{kRed, 0}, {kBlue, 1}});
    s = Glyph(0, {10, 20, 30, 255});
    fx->ModifyMesh(s);
    EXPECT_EQ(s[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(s[2].color, (Color32{0, 0, 255, 255}));
}

TEST_F(GradientTest, TheLockedFlagPicksTheGradientAndHorizontalRunsLeftToRight) {
    fx->gradientColorLocked = Keys({{kGreen, 0}, {kGreen, 1}});
    fx->gradientColorUnlock = Keys({{kRed, 0}, {kBlue, 1}});
    fx->locked = true;
    std::vector<UIVertex> s = Glyph(0);
    fx->ModifyMesh(s);
    EXPECT_EQ(s[0].color, (Color32{0, 255, 0, 255}));

    fx->locked = false;
    fx->isVertical = false;
    fx->gradientColorUnlock = Keys({{kRed, 0}, {kGreen, 0.5f}, {kBlue, 1}});
    s = Glyph(0);
    fx->ModifyMesh(s);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_FLOAT_EQ(s[2].position.x, 5);   // the middle edge, halfway across
    EXPECT_FLOAT_EQ(s[8].position.x, 10);  // the right edge
    EXPECT_EQ(s[2].color, (Color32{0, 255, 0, 255}));

    // A disabled effect leaves the mesh alone.
    fx->SetEnabled(false);
    s = Glyph(0);
    fx->ModifyMesh(s);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].color, (Color32{255, 255, 255, 255}));
}

// The text is drawn with the bands the mesh pass makes: the same edges in the same colours,
// from the gradient the locked flag picks.
TEST_F(GradientTest, TheDrawnBandsAreTheMeshBands) {
    fx->gradientColorUnlock = Keys({{kRed, 0}, {kGreen, 0.5f}, {kBlue, 0.75f}, {kBlue, 1}});
    std::vector<UIVertex> s = Glyph(0);
    fx->ModifyMesh(s);
    const GlyphGradient* g = fx->Current();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->count, 4);
    EXPECT_TRUE(g->vertical);
    for (int k = 0; k < g->count; ++k) {
        // Edge k starts band k; the last edge ends the last band.
        const UIVertex& v = k + 1 < g->count ? s[size_t(k) * 6] : s[size_t(k - 1) * 6 + 4];
        EXPECT_FLOAT_EQ(v.position.y, 20 - 20 * g->edges[size_t(k)].at) << k;
        EXPECT_EQ(v.color, TextColorGradient::ToBytes(g->edges[size_t(k)].color)) << k;
    }
    fx->gradientColorUnlock = Keys({{kGreen, 0.3f}});
    g = fx->Current();
    ASSERT_EQ(g->count, 2);
    EXPECT_EQ(TextColorGradient::ToBytes(g->edges[1].color), (Color32{0, 255, 0, 255}));
    fx->locked = true;
    fx->gradientColorLocked = Keys({{kBlue, 0}, {kBlue, 1}});
    EXPECT_EQ(TextColorGradient::ToBytes(fx->Current()->edges[0].color), (Color32{0, 0, 255, 255}));
    fx->gradientColorLocked.colorKeys.clear();
    EXPECT_EQ(fx->Current(), nullptr);
}

}  // namespace

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "battle_fixture.h"
#include "platform/render/renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/text.h"
#include "tests/support/game_sandbox.h"

using namespace battletest;
using namespace qv;

namespace {

struct SceneRenderTest : BattleTest {};

// The pixel at a world point, as RGB.
std::array<int, 3> PixelAt(const std::vector<uint8_t>& px, Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    int x = int(s.x), y = SceneRenderer::kHeight - 1 - int(s.y);
    const uint8_t* p = &px[(size_t(y) * SceneRenderer::kWidth + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

int Difference(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The strongest difference from the background within r world units of a point: drawn art
// has its own shape, so a monster shows somewhere in its cell rather than at one fixed pixel.
int DifferenceAround(const std::vector<uint8_t>& px, Vector3 world, std::array<int, 3> background, float r = 0.3f) {
    int best = 0;
    for (float dx = -r; dx <= r + 1e-4f; dx += r / 4)
        for (float dy = -r; dy <= r + 1e-4f; dy += r / 4)
            best = std::max(best, Difference(PixelAt(px, world + Vector3{dx, dy, 0}), background));
    return best;
}

TEST_F(SceneRenderTest, TheBattleSceneDrawsTheBoardTheMonstersAndTheHeroOnAPortraitScreen) {
    Level(20, Row("0,3,-1,29,-1,-1;1,-1,4,-1,-1,2",
                  "2,5,-1,8,24,35;-1,0,1,-1,7,-1;9,-1,12,13,-1,14;-1,-1,29,-1,16,-1"),
          10);
    StartBattle();
    RunTurn();
    EXPECT_EQ(Gm()->levelDisplay->text, "1-20");

    // Everything on the board and the hero lies inside the screen.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    std::vector<Vector3> points{Hero()->transform()->position()};
    for (auto& e : Grid()->enemyList) points.push_back(e->transform()->position());
    for (int r : {0, GridManager::ROW - 1})
        for (int c : {0, GridManager::COL - 1})
            points.push_back(Grid()->enemies->transform()->TransformPoint(Grid()->CellPosition(r, c)));
    for (Vector3 p : points) {
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.x, SceneRenderer::kWidth);
        EXPECT_GT(s.y, 0);
        EXPECT_LT(s.y, SceneRenderer::kHeight);
    }

    qvtest::ShotDir shots("battle_scene");
    std::string path = (shots.path / "battle_scene.png").string();
    ASSERT_TRUE(SceneRenderer::CapturePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("battle scene: %s\n", path.c_str());

    std::vector<uint8_t> px;
    ASSERT_TRUE(SceneRenderer::CaptureRgba(px));
    ASSERT_EQ(px.size(), size_t(SceneRenderer::kWidth) * SceneRenderer::kHeight * 4);
    // A monster's cell is drawn over the environment; an empty cell shows the environment.
    auto background = PixelAt(px, Grid()->enemies->transform()->TransformPoint(Grid()->CellPosition(6, 5)));
    for (auto& e : Grid()->enemyList)
        EXPECT_GT(DifferenceAround(px, e->transform()->position(), background), 60) << e->gameObject()->name;
    EXPECT_GT(DifferenceAround(px, Hero()->transform()->position() + Vector3{0, 0.3f, 0}, background), 60);
}

}  // namespace

// The loading screens into and out of a battle, and pictures of the loading scene.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/flow/back_from_game_loading.h"
#include "core/flow/enter_game_loading.h"
#include "core/flow/enter_game_tips_ctr.h"
#include "flow_support.h"
#include "platform/render/renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/flow/flow_scenes.h"

namespace {
using namespace flowtest;
using namespace qv;

struct Screen {
    const char* name;  // loaded by name, as the battle's panels load scene 5
    int target;
};

class TimedScreenTest : public SceneFlowTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(TimedScreenTest, ShowsNinePercentClimbsToNinetyThenHoldsAHundred) {
    const Screen screen = GetParam();
    SceneManager::LoadScene(screen.name);
    Frames(1);
    auto* loading = FindObjectOfType<TimedLoadingScreen>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->targetScene(), screen.target);
    EXPECT_FLOAT_EQ(loading->loadingProgress->value(), TimedLoadingScreen::kRestingBar);

    auto text = [&] { return loading->loadingProgressText->text; };
    Frames(1);  // the first step: the bar still rests at 9%
    EXPECT_EQ(text(), "9%");
    // Steps of 1 or 2 points a frame: 90 % (or 91 % after a last step of two) after 45 to 90 frames.
    int frames = 1;
    while (loading->progress < 0.9f && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 90);
    EXPECT_TRUE(text() == "90%" || text() == "91%") << text();
    Frames(13);  // 0.2 s
    EXPECT_EQ(text(), "100%");
    EXPECT_FLOAT_EQ(loading->loadingProgress->value(), 1);
    LoadedScenes().clear();
    Frames(44);  // 100% stays for 0.8 s
    EXPECT_TRUE(LoadedScenes().empty());
    ASSERT_TRUE(RunUntilLoaded(screen.target, 6));
}
INSTANTIATE_TEST_SUITE_P(Screens, TimedScreenTest,
                         ::testing::Values(Screen{scenes::kEnterGameLoadingSceneName, 3},
                                           Screen{scenes::kBackFromGameLoadingSceneName, 2}));

TEST_F(SceneFlowTest, TheBattleLoadingScreenShowsOneOfItsEightTips) {
    for (int run = 0; run < 4; ++run) {
        SceneManager::LoadScene(4);
        Frames(2);
        auto* tips = FindObjectOfType<EnterGameTipsCtr>();
        ASSERT_TRUE(tips);
        ASSERT_EQ(tips->transform()->childCount(), 8);
        int shown = 0;
        for (Transform* child : tips->transform()->children()) {
            if (!child->gameObject()->activeSelf()) continue;
            ++shown;
            // Its caption comes from the language sheets.
            EXPECT_FALSE(child->gameObject()->GetComponentInChildren<Text>()->text.empty());
        }
        EXPECT_EQ(shown, 1);
    }
}

// The loading scene drawn headless, half-way through its bar. QV_FLOW_PNG_DIR keeps the
// pictures for people to look at.
std::vector<uint8_t> CaptureLoadingScene(int lan, const std::string& file) {
    LanguageIDRecord::LanguageID = lan;
    PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
    PlayerPrefs::SetInt(GameContext::kTutorial1Key, 1);
    SceneManager::LoadScene(1);
    for (int i = 0; i < 120; ++i) Engine::Frame(kDt);
    if (const char* out = std::getenv("QV_FLOW_PNG_DIR")) {
        EXPECT_TRUE(SceneRenderer::CapturePng(std::string(out) + "/" + file));
    }
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(SceneRenderer::CaptureRgba(rgba));
    return rgba;
}

TEST_F(SceneFlowTest, TheLoadingSceneIsDrawnInEnglishAndInChinese) {
    std::vector<uint8_t> english = CaptureLoadingScene(0, "loading_en.png");
    Engine::Shutdown();
    GameContext::playerHasPlayedGame = false;
    std::vector<uint8_t> chinese = CaptureLoadingScene(1, "loading_zh.png");
    ASSERT_EQ(english.size(), size_t(SceneRenderer::kWidth) * SceneRenderer::kHeight * 4);
    ASSERT_EQ(chinese.size(), english.size());
    // Rows (from the top) of the logo and of the loading label differ between the two.
    auto rowsDiffer = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < SceneRenderer::kWidth; ++x) {
                size_t i = (size_t(y) * SceneRenderer::kWidth + size_t(x)) * 4;
                if (english[i] != chinese[i] || english[i + 1] != chinese[i + 1]) return true;
            }
        return false;
    };
    EXPECT_TRUE(rowsDiffer(230, 590));  // the logo
    EXPECT_TRUE(rowsDiffer(910, 970));  // the loading label
}

}  // namespace

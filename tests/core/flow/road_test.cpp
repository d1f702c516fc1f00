// The roads from start-up through the loading scene.
#include <algorithm>
#include <string>
#include <vector>

#include "core/texts/language_manager.h"
#include "core/texts/language_sheets.h"
#include "core/flow/logo_ctr.h"
#include "core/texts/static_text_language_package_manager.h"
#include "flow_support.h"
#include "quests/comics/comic_mgr.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/host/host_names.h"
#include "platform/render/renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {
using namespace flowtest;
using namespace qv;

using Road = std::vector<int>;

LoadingController* Loading() { return FindObjectOfType<LoadingController>(); }
LogoCtr* Logos() { return FindObjectOfType<LogoCtr>(true); }

TEST_F(SceneFlowTest, FirstLaunchGoesThroughTheOpeningStoryIntoTheFirstBattle) {
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilLoaded(6));
    EXPECT_EQ(Visited(), (Road{0, 1, 6}));
    // The story's bar: about 3 s of filling and 0.2 s at full.
    int frames = FramesBetween(1, 6);
    EXPECT_GE(frames, 190);
    EXPECT_LE(frames, 200);
    EXPECT_TRUE(GameContext::instance);

    // The story's first part plays; the first tap marks it watched and speeds it up, and a
    // second tap before its end changes nothing more (one analytics step, not one a tap).
    Frames(2);
    ComicControl* story = FindObjectOfType<ComicControl>();
    ASSERT_TRUE(story);
    EXPECT_EQ(story->Part(), 0);
    Frames(28);
    EXPECT_EQ(PlayerPrefs::GetInt(LoadingController::kWatchedPlotKey, 0), 0);
    Tap();
    Tap();
    EXPECT_EQ(PlayerPrefs::GetInt(LoadingController::kWatchedPlotKey, 0), 1);
    EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_0_1"), 1);
    EXPECT_EQ(story->count, 0);
    // Part one ends (12 s at three times) and waits for a tap; the battle waits behind it.
    Frames(5 * 60);
    EXPECT_EQ(story->count, 1);
    EXPECT_FALSE(story->PlotEnd);
    EXPECT_EQ(Visited(), (Road{0, 1, 6}));
    EXPECT_TRUE(SceneRenderer::CapturePng(qvtest::ShotPath(dir, "comic_opening.png")));
    Tap();
    EXPECT_EQ(story->Part(), 1);
    EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_0_2"), 1);
    // The second part plays at its own speed: 10 s, then a tap lets the battle in.
    Frames(9 * 60);
    EXPECT_FALSE(story->PlotEnd);
    Frames(80);
    ASSERT_TRUE(story->PlotEnd);
    EXPECT_EQ(Visited(), (Road{0, 1, 6}));
    Tap();
    ASSERT_TRUE(RunUntilLoaded(3, 10));
    EXPECT_EQ(Visited(), (Road{0, 1, 6, 3}));
    EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_0_1"), 1);
}

TEST_F(SceneFlowTest, TappingThroughTheOpeningStoryReachesTheFirstBattle) {
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilLoaded(6));
    ASSERT_TRUE(TapThroughTheOpeningStory());
    EXPECT_EQ(Visited(), (Road{0, 1, 6, 3}));
    EXPECT_EQ(PlayerPrefs::GetInt(LoadingController::kWatchedPlotKey, 0), 1);
}

TEST_F(SceneFlowTest, AReturningPlayerGoesToTheMenu) {
    ReturningPlayer(1);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilLoaded(2));
    EXPECT_EQ(Visited(), (Road{0, 1, 2}));
    // The first visit's timed bar: about 3.5 s and 0.1 s at full.
    int frames = FramesBetween(1, 2);
    EXPECT_GE(frames, 215);
    EXPECT_LE(frames, 225);
    EXPECT_TRUE(GameContext::playerHasPlayedGame);
    EXPECT_FALSE(GameContext::enterGame);
}

TEST_F(SceneFlowTest, TheLoadingSceneLeavesTheContextToTheMenu) {
    ReturningPlayer(1);
    SceneManager::LoadScene(1);
    Frames(120);
    ASSERT_TRUE(Loading());
    EXPECT_FALSE(GameContext::instance);
    EXPECT_GT(Loading()->loadingProgress->value(), 0.3f);
}

TEST_F(SceneFlowTest, APlayerWhoLeftTheFirstBattleGoesStraightBackIntoIt) {
    ReturningPlayer(0);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilLoaded(3));
    EXPECT_EQ(Visited(), (Road{0, 1, 3}));
    EXPECT_TRUE(GameContext::enterGame);
    EXPECT_TRUE(GameContext::gaming);
    EXPECT_TRUE(GameContext::instance);
}

TEST_F(SceneFlowTest, ASecondVisitShowsNoLogoAndABarThatFollowsTheLoad) {
    ReturningPlayer(1);
    SceneManager::LoadScene(1);
    ASSERT_TRUE(RunUntilLoaded(2));
    LoadedScenes().clear();

    SceneManager::LoadScene(1);
    Frames(1);
    ASSERT_TRUE(Loading());
    std::vector<float> bar;
    std::vector<float> load;
    std::shared_ptr<AsyncOperation> none;
    while (LoadedScenes().size() < 2 && bar.size() < 100) {
        Frames(1);
        if (LoadingController* lc = Loading()) {
            bar.push_back(lc->loadingProgress->value());
            EXPECT_FALSE(Logos()->EnLogo->activeSelf());
            EXPECT_FALSE(Logos()->ZhLogo->activeSelf());
        }
    }
    EXPECT_EQ(Visited(), (Road{1, 2}));
    // The held load reports 0.45 then 0.9 and the bar shows exactly that (the 1 of its last
    // frame is replaced by the menu in the same frame).
    bar.erase(std::unique(bar.begin(), bar.end()), bar.end());
    EXPECT_EQ(bar, (std::vector<float>{0, 0.45f, 0.9f}));
    EXPECT_LT(FramesBetween(1, 2), 15);
}

TEST_F(SceneFlowTest, ChangingTheLanguageReloadsTheLoadingSceneAndTheTextsFollow) {
    ReturningPlayer(1);
    SceneManager::LoadScene(0);
    Frames(10);
    auto label = [] { return GameObject::Find("LoadingLabel")->GetComponent<Text>()->text; };
    auto sheetText = [](int lan) {
        for (auto& row : LanguageSheets::StaticText(lan)->dataArray)
            if (row.item == "key_loading") return row.content;
        return std::string();
    };
    EXPECT_EQ(label(), sheetText(0));
    ASSERT_TRUE(RunUntilLoaded(2));

    // The settings window of the menu reports the choice to its scene's language manager.
    LoadedScenes().clear();
    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>()->OnLanguageChanged(1);
    Frames(2);
    EXPECT_EQ(Visited(), (Road{1}));
    EXPECT_EQ(PlayerPrefs::GetInt(LanguageIDRecord::CURRENT_LAN_ID, -1), 1);
    EXPECT_EQ(label(), sheetText(1));
    EXPECT_NE(sheetText(1), sheetText(0));
    // The kept text manager came from the first scene; the reloaded scene's copy went away.
    EXPECT_EQ(FindObjectsOfType<StaticTextLanguagePackageManager>().size(), 1u);
}

class LogoLanguageTest : public SceneFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(LogoLanguageTest, ChineseLanguagesShowTheChineseLogo) {
    const int lan = GetParam();
    LanguageIDRecord::LanguageID = lan;
    SceneManager::LoadScene(1);
    Frames(2);
    const bool chinese = lan == 1 || lan == 2;
    EXPECT_EQ(Logos()->ZhLogo->activeSelf(), chinese);
    EXPECT_EQ(Logos()->EnLogo->activeSelf(), !chinese);
}
INSTANTIATE_TEST_SUITE_P(AllLanguages, LogoLanguageTest, ::testing::Range(0, 9));

// A first launch: nothing stored yet, so only the device tells the language, and the first
// frame of the loading screen is already drawn in it.
struct FirstLaunchDevice {
    const char* language;
    const char* country;
    int lanId;
};
void PrintTo(const FirstLaunchDevice& d, std::ostream* os) { *os << d.language << "_" << d.country; }
class FirstLaunchLanguageTest : public SceneFlowTest, public ::testing::WithParamInterface<FirstLaunchDevice> {};

TEST_P(FirstLaunchLanguageTest, TheFirstLoadingFrameIsInTheDeviceLanguage) {
    const FirstLaunchDevice d = GetParam();
    sandbox.host->Answer(host::kLocaleClass, host::kGetLanguage, std::string(d.language));
    sandbox.host->Answer(host::kLocaleClass, host::kGetCountry, std::string(d.country));
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilLoaded(1));
    Frames(1);
    auto content = [&](const std::string& item) {
        for (auto& row : LanguageSheets::StaticText(d.lanId)->dataArray)
            if (row.item == item) return row.content;
        return std::string("(no " + item + ")");
    };
    auto shown = [](const std::string& path) {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Text>()->text : std::string("(no " + path + ")");
    };
    EXPECT_EQ(shown("LoadingLabel"), content("key_loading"));
    EXPECT_EQ(shown("Hint"), content("key_loadingHint"));
    const bool chinese = d.lanId == 1 || d.lanId == 2;
    EXPECT_EQ(Logos()->ZhLogo->activeSelf(), chinese);
    GameObject* logo = chinese ? Logos()->ZhLogo.get() : Logos()->EnLogo.get();
    EXPECT_EQ(logo->transform()->Find("Subtitle")->gameObject()->GetComponent<Text>()->text, content("key_logoSubtitle"));
    // The context's first-run choice agrees and is stored.
    EXPECT_EQ(int(LanguageIDRecord::LanguageID), d.lanId);
    EXPECT_EQ(PlayerPrefs::GetInt(LanguageIDRecord::CURRENT_LAN_ID, -1), d.lanId);
}
INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchLanguageTest,
                         ::testing::Values(FirstLaunchDevice{"fr", "FR", 3}, FirstLaunchDevice{"de", "DE", 4},
                                           FirstLaunchDevice{"zh", "CN", 1}, FirstLaunchDevice{"zh", "TW", 2},
                                           FirstLaunchDevice{"en", "US", 0}));

TEST_F(SceneFlowTest, TheLogoSettlesIntoItsIdleAnimationAndSoundsFollowTheMusicSwitch) {
    PlayerPrefs::SetInt("Music", -1);
    SceneManager::LoadScene(1);
    Frames(2);
    auto* spine = Logos()->EnLogo->GetComponent<SkeletonGraphic>();
    EXPECT_EQ(spine->CurrentAnimationName(0), "appear");
    EXPECT_FALSE(Log::Contains("change animation"));
    Frames(125);  // the appearance lasts 2 s
    EXPECT_TRUE(Log::Contains("change animation"));
    EXPECT_EQ(spine->CurrentAnimationName(1), "stand");
    EXPECT_TRUE(spine->animationState()->GetCurrent(1)->loop);

    EXPECT_EQ(Logos()->audioSource->volume(), 0);
    EXPECT_EQ(GameObject::Find("LoadingSound")->GetComponent<AudioSource>()->volume(), 0);
}

}  // namespace

// The chapter map's scroll view, the chapter covers, titles and the total stars, in the real
// menu scene.
#include <cmath>
#include <filesystem>

#include "core/texts/language_manager.h"
#include "levelflow/chapter_titles.h"
#include "levelflow/level_map_scroll.h"
#include "levelflow_support.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"

using namespace qv;
using flowtest::FlowTest;

namespace {

// How far the button sits from the middle of the map's scroll view, vertically.
float OffCentre(LevelBtnCtr* b) {
    LevelMapScroll_zarn* s = FindObjectOfType<LevelMapScroll_zarn>(true);
    return s->transform()->InverseTransformPoint(b->transform()->position()).y;
}

// The title the map's bar shows.
std::string ShownTitle() {
    std::string out;
    for (Text* t : FindObjectOfType<ChapterTitleCtr>(true)->GetComponentsInChildren<Text>(false)) out += t->text;
    return out;
}

// A player in chapter 3: levels 1 to 63 won (one star each, three on the first), 64 next.
// A player well into chapter 3 who played today: the chapters' start comics seen, today's
// start-up windows offered.
void PlayToChapterThree(UserProfiles& p) {
    for (int chapter = 0; chapter < 3; ++chapter) PlayerPrefs::SetInt("WatchedPlot_start_" + std::to_string(chapter), 1);
    PlayerPrefs::SetInt("PopWindowOfferedDay", int(Clock::Now().Date().ticks / DateTime::kTicksPerDay));
    p.curLevelIndex = 64;
    for (int l = 1; l < 64; ++l) p.encodedLevelResult[size_t(l)] = l == 1 ? '7' : '1';
    p.encodedLevelResult[64] = '0';
    p.isInfinitePower = 1;
}

}  // namespace

TEST(MapScrollRules, StoredLevelCentresTheButtonAfterIt) {
    struct Case {
        int stored, place;
    } cases[] = {{0, 0}, {3, 3}, {24, 24}, {25, 24}, {26, 1}, {50, 24}, {62, 12}, {75, 24}};
    for (const Case& c : cases) EXPECT_EQ(LevelMapScroll_zarn::ButtonPlaceFor(c.stored), c.place) << c.stored;
}

TEST(MapScrollRules, APagedMapSnapsToTheClosestPageTiesDown) {
    const std::array<float, 4> pages{0, 0.33333f, 0.66666f, 1};
    struct Case {
        float p, page;
    } cases[] = {{0.5f, 0.66666f}, {0.2f, 0.33333f}, {0.1f, 0}, {0.9f, 1}, {1.2f, 1}, {-2.f, 0}, {3.f, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MapScroll::SnapTarget(pages, c.p), c.page) << c.p;
}

TEST_F(FlowTest, ChapterThreeOpensOnTheLevelAfterTheOneLastTapped) {
    PlayToChapterThree(Profile());
    LoadMenu();
    // The list: chapters up to the frontier's are open, the later ones covered.
    EXPECT_TRUE(Press("ChapterEnterMapBtn3"));
    Frames(3);
    // Never tapped in this chapter: the first level's button is as low as the map goes.
    LevelBtnCtr* first = Button(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ButtonIndex(), 51);
    EXPECT_EQ(ShownTitle(), "Misty Marsh");
    const float firstOpening = OffCentre(Button(13));

    ASSERT_TRUE(Press("LevelBtn12"));  // level 62
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayingChapter2"), 62);
    ASSERT_TRUE(Press("CloseBtn"));
    Seconds(1);
    ASSERT_TRUE(Press("backToMainUI_btn"));
    Seconds(1);
    ASSERT_TRUE(Press("ChapterEnterMapBtn3"));
    Seconds(1);
    // Level 63, the one after the tap, sits in the middle of the view.
    EXPECT_NEAR(OffCentre(Button(13)), 0, 2);
    EXPECT_GT(std::fabs(firstOpening), 100);
    std::string shot = ShotPath("chapter3_map_scrolled.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST_F(FlowTest, ChaptersPastTheFrontierStayCoveredUntilItArrives) {
    PlayToChapterThree(Profile());
    LoadMenu();
    auto cover = [](int chapter) {
        for (LockedMap* m : FindObjectsOfType<LockedMap>(true))
            if (m->MapID == chapter - 1) return m;
        return static_cast<LockedMap*>(nullptr);
    };
    for (int k : {1, 2, 3}) {
        EXPECT_FALSE(Shown(cover(k)->gameObject())) << k;
        EXPECT_TRUE(Shown(cover(k)->map)) << k;
        EXPECT_EQ(PlayerPrefs::GetString("MapID" + std::to_string(k - 1)), "Unlock");
    }
    for (int k : {4, 12}) {
        EXPECT_TRUE(Shown(cover(k)->gameObject())) << k;
        EXPECT_FALSE(Shown(cover(k)->map)) << k;
    }
    EXPECT_FALSE(Press("ChapterEnterMapBtn4"));
    std::string shot = ShotPath("chapter_list_covers.png");
    ASSERT_TRUE(SceneRenderer::CapturePng(shot));

    // The frontier reaches chapter 4: its cover lifts and stays lifted.
    Profile().curLevelIndex = 76;
    Profile().encodedLevelResult[76] = '0';
    LoadMenu();
    EXPECT_TRUE(Press("ChapterEnterMapBtn4"));
    Profile().curLevelIndex = 10;  // a profile replaced by an older one keeps what was shown
    LoadMenu();
    EXPECT_FALSE(Shown(cover(4)->gameObject()));
}

TEST_F(FlowTest, TheTotalStarsAreCountedEachTimeTheListShows) {
    PlayToChapterThree(Profile());
    LoadMenu();
    Text* stars = FindObjectOfType<LevelProgressControl>(true)->t_starNum.get();
    EXPECT_EQ(stars->text, "Stars: 65");
    Profile().encodedLevelResult[64] = '7';  // a won battle
    ASSERT_TRUE(Press("ChapterEnterMapBtn3"));
    ASSERT_TRUE(Press("backToMainUI_btn"));
    EXPECT_EQ(stars->text, "Stars: 68");
}

TEST_F(FlowTest, TheChapterTitleAndStarsComeFromTheCurrentLanguage) {
    PlayToChapterThree(Profile());
    LanguageManager::ChangeToThisLan(4);
    OpenMap(3);
    EXPECT_EQ(ShownTitle(), "Nebelsumpf");
    ASSERT_TRUE(Press("backToMainUI_btn"));
    EXPECT_EQ(FindObjectOfType<LevelProgressControl>(true)->t_starNum->text, "Sterne: 65");
}

// The open map before and after a change of language (which rebuilds the scenes): the title's
// text, size and outlines all turn.
TEST_F(FlowTest, AChangeOfLanguageTurnsTheMapTitlesSwitches) {
    PlayToChapterThree(Profile());
    auto title = [] {
        for (Text* t : FindObjectOfType<ChapterTitleCtr>(true)->GetComponentsInChildren<Text>(false)) return t;
        return static_cast<Text*>(nullptr);
    };
    struct Look {
        std::string text;
        int size;
        size_t outlines;
    };
    auto look = [&] {
        Text* t = title();
        return Look{t->text, t->fontSize, t->gameObject()->GetComponents<Outline>().size()};
    };
    OpenMap(3);
    Look english = look();
    ASSERT_TRUE(SceneRenderer::CapturePng(ShotPath("map_title_english.png")));
    LanguageManager::ChangeToThisLan(1);
    OpenMap(3);
    Look chinese = look();
    ASSERT_TRUE(SceneRenderer::CapturePng(ShotPath("map_title_chinese.png")));
    EXPECT_EQ(english.text, "Misty Marsh");
    EXPECT_EQ(chinese.text, "迷雾沼泽");
    EXPECT_EQ(english.size, 38);
    EXPECT_EQ(chinese.size, 42);
    EXPECT_EQ(english.outlines, 1u);
    EXPECT_EQ(chinese.outlines, 2u);
}

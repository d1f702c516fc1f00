// The chapter comics through the real scenes: a chapter's start comic over the menu, its end
// comic after the won boss level, each once; the requests the comics refuse.
#include <string>

#include "battle/battle_views.h"
#include "battle/turn_loop.h"
#include "core/levels/level_outcome.h"
#include "core/contracts/quest_services.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "menu/game_ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "quests/comics/comic_mgr.h"
#include "tests/levelflow/levelflow_support.h"

using namespace qv;
using flowtest::FlowTest;
using ComicType = QuestServices::ComicType;

namespace {

// The tests prepare progress or watched marks, bring up a comic through the map, the win panel or
// a direct showComic call, then tap it away and look at what is left. A comic's WatchedPlot mark
// in the prefs links the steps: it stops a second showing in the normal flow and is what permits a
// replay, the opening excepted. A start comic lies over the menu and returns to it, while an end
// comic takes the battle's place and goes on through the loading scene.
struct ComicsTest : FlowTest {
    // A player who has passed the levels before `frontier` with three stars.
    void PassedUpTo(int frontier) {
        // The index is the level number and slot 0 is left alone: PassedUpTo(26) writes '7' to 1
        // through 25 and '0' to 26. The string must already reach past the frontier, as indexing
        // does not grow it.
        for (int l = 1; l < frontier; ++l) Profile().encodedLevelResult[size_t(l)] = '7';
        Profile().encodedLevelResult[size_t(frontier)] = '0';
        Profile().curLevelIndex = frontier;
        Profile().stamina = 30;
        // Saved to storage, so the progress is still there when a test restarts the game.
        Context().SaveAll();
        // The potions were introduced long ago, and today's start-up windows offered: the
        // test is about the comics.
        for (const char* key : {"IsLuckyPotionUnlocked", "IsDamagePotionUnlocked", "IsMagicPotionUnlocked"})
            PlayerPrefs::SetInt(key, 1);
        // The level before the frontier was the last one played: the map opens on the frontier.
        PlayerPrefs::SetInt("CurrentPlayingChapter" + std::to_string(GameContext::GetChapter(frontier)), frontier - 1);
        // Stored as a whole day number, the date's ticks over the ticks in a day, so any hour of
        // today gives the same value.
        PlayerPrefs::SetInt("PopWindowOfferedDay", int(Clock::Now().Date().ticks / DateTime::kTicksPerDay));
    }
    // Null once the comic has gone, which is what TapUntilClosed waits for.
    static ComicControl* Comic() { return FindObjectOfType<ComicControl>(); }
    static bool ComicSceneLoaded() {
        Scene* s = SceneManager::GetSceneByBuildIndex(ComicMgr::kComicScene);
        return s && s->isLoaded;
    }
    // Press and release at the same point are both fed before the two frames run, so it is a tap
    // and not a drag.
    void Tap() {
        Input::FeedDown(0, {360, 640});
        Input::FeedUp(0, {360, 640});
        Frames(2);
    }
    // Taps a second apart until the comic has gone (at most 30).
    bool TapUntilClosed() {
        // The check comes before the tap, so no stray tap lands on the menu after the comic has
        // closed.
        for (int i = 0; i < 30; ++i) {
            if (!Comic()) return true;
            Tap();
            Seconds(1);
        }
        // The thirtieth tap may be the one that closes it, so the state is read once more.
        return !Comic();
    }
    // A missing controller or music source counts as silence instead of crashing the test.
    static bool MenuMusicPlaying() {
        GameUIController* m = GameUIController::Instance.get();
        return m && m->music && m->music->isPlaying();
    }
};

TEST_F(ComicsTest, AChaptersStartComicPlaysOnceOverTheMenuWithItsMusicStopped) {
    // Level 25 is the first chapter's boss, so a frontier of 26 is the first level of chapter 2.
    PassedUpTo(26);
    OpenMap(1);
    EXPECT_FALSE(ComicSceneLoaded()) << "the first chapter has only the opening story";
    LoadMenu();
    // Without this baseline the silence checked during the comic would prove nothing.
    ASSERT_TRUE(MenuMusicPlaying());

    OpenMap(2);
    Frames(2);
    ASSERT_TRUE(ComicSceneLoaded());
    ASSERT_TRUE(Comic());
    // Comic ids count chapters from zero, so chapter 2 has id 1.
    EXPECT_EQ(Comic()->id, 1);
    EXPECT_EQ(Comic()->cType, ComicType::start);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene") << "laid over the menu";
    EXPECT_FALSE(MenuMusicPlaying());
    Seconds(7);
    EXPECT_TRUE(SceneRenderer::CapturePng(ShotPath("chapter_start_comic.png")));

    // Seven seconds on screen do not count as watched; the mark is still 0 here and becomes 1 with
    // the first tap.
    EXPECT_EQ(PlayerPrefs::GetInt("WatchedPlot_start_1", 0), 0);
    Tap();
    EXPECT_EQ(PlayerPrefs::GetInt("WatchedPlot_start_1", 0), 1);
    ASSERT_TRUE(TapUntilClosed());
    Frames(2);
    EXPECT_FALSE(ComicSceneLoaded());
    EXPECT_TRUE(MenuMusicPlaying());
    // The map asked for before the comic is what the player finds beneath it.
    EXPECT_TRUE(Shown(GameUIController::Instance->chapter.ChooseLevelMap));

    // Watched: the chapter opens without it from now on, also after a restart.
    Restart();
    OpenMap(2);
    Frames(2);
    EXPECT_FALSE(ComicSceneLoaded());
}

TEST_F(ComicsTest, TheWonBossLevelEndsWithTheChaptersEndComicOnceThenTheMenu) {
    PassedUpTo(25);
    // Both rounds win the same level; the mark left by the first is what makes the second skip the
    // comic.
    for (int round = 0; round < 2; ++round) {
        OpenMap(1);
        ASSERT_TRUE(Press("LevelBtn25"));
        ASSERT_TRUE(Press("FightBtn"));
        ASSERT_TRUE(RunUntilScene(flowtest::kBattleSceneName));
        Frames(2);
        ASSERT_TRUE(TestGameManager::instance);
        // The battle is not played out: the win flag, the saved level result and the panel are set
        // by hand, with the result recorded before the panel opens.
        TestGameManager::instance->isWin = true;
        EndOfBattle r;
        r.isWin = true;
        r.stars = {true, true, true};
        r.starCount = 3;
        Context().UpdateLevelResult(LevelOutcome{r.stars, r.starCount, r.finalReward});
        EndPanel(WinLosePaneCallBack::kWinPanel)->Open(r);
        Seconds(7);
        ASSERT_TRUE(Press("ConfirmBtn"));
        if (round == 1) {
            // Watched: straight back to the menu.
            ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
            break;
        }
        ASSERT_TRUE(RunUntilScene("qv6_ComicScene", 2)) << "the comic takes the battle's place";
        Frames(2);
        ASSERT_TRUE(Comic());
        EXPECT_EQ(Comic()->id, 0);
        EXPECT_EQ(Comic()->cType, ComicType::end);
        Seconds(6);
        EXPECT_TRUE(SceneRenderer::CapturePng(ShotPath("comic_chapter_end.png")));
        ASSERT_TRUE(TapUntilClosed());
        // Checked after the comic has closed and before round two, which depends on this mark.
        EXPECT_EQ(PlayerPrefs::GetInt("WatchedPlot_end_0", 0), 1);
        // No menu lies beneath this comic, so closing it has to load one by way of the loading
        // scene.
        ASSERT_TRUE(RunUntilScene("qv5_BackFromGameLoading", 2));
        ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
        Frames(4);
        EXPECT_TRUE(Shown(GameUIController::Instance->chapter.ChapterOverview));
    }
}

TEST_F(ComicsTest, RequestsTheComicsRefuse) {
    LoadMenu();
    QuestServices& quests = QuestServices::Get();
    // Each row breaks a different condition, so a failure names the guard that let the request
    // through.
    struct Case {
        int id;
        ComicType type;
        bool replay;
        const char* why;
    } cases[] = {
        {12, ComicType::start, false, "past the list"},
        {-1, ComicType::end, false, "before the list"},
        {3, ComicType(7), false, "no such type"},
        {4, ComicType::end, true, "a replay of a comic never watched"},
        {0, ComicType::start, false, "the opening outside the loading scene"},
    };
    for (const Case& c : cases) {
        quests.showComic(c.id, c.type, c.replay);
        // A wrongly accepted comic gets three frames to load before its absence is checked.
        Frames(3);
        EXPECT_FALSE(ComicSceneLoaded()) << c.why;
        // A comic stops the menu music, so music still playing shows that the refusal came before
        // any side effect.
        EXPECT_TRUE(MenuMusicPlaying()) << c.why;
    }
    EXPECT_TRUE(Log::Contains("comic 12 (0) is not in the comics list"));
    EXPECT_FALSE(quests.isShowComic(0, ComicType::start));
    // The upper bound from both sides: 11 is accepted and 12 is not. The opening is not offered
    // this way either, though 0 is within the list.
    EXPECT_FALSE(quests.isShowComic(12, ComicType::end));
    EXPECT_TRUE(quests.isShowComic(11, ComicType::end));
}

TEST_F(ComicsTest, AReplayMarksNothingAndClosesBackToTheMenu) {
    LoadMenu();
    // A replay of an unwatched comic is refused, so the mark is set by hand. The key is built from
    // the type and the zero-based id.
    PlayerPrefs::SetInt("WatchedPlot_end_2", 1);
    QuestServices::Get().showComic(2, ComicType::end, true);
    Frames(3);
    ASSERT_TRUE(ComicSceneLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene");
    ASSERT_TRUE(TapUntilClosed());
    Frames(2);
    EXPECT_FALSE(ComicSceneLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene");
    EXPECT_TRUE(MenuMusicPlaying());
    // The opening replays at any time and leaves the player's flag alone.
    QuestServices::Get().showComic(0, ComicType::start, true);
    Frames(3);
    ASSERT_TRUE(ComicSceneLoaded());
    ASSERT_TRUE(TapUntilClosed());
    // The opening has a key of its own, without type or id.
    EXPECT_EQ(PlayerPrefs::GetInt("WatchedPlot", 0), 1) << "set by the fixture's player, untouched";
    // The first showing reports tutorial steps to analytics; counting them on a replay would
    // distort those figures.
    EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_0_1"), 0) << "a replay is no tutorial step";
    EXPECT_EQ(sandbox.analytics->CountDesign("tutorial_step_0_2"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "chooseLevelnewscene");
}

}  // namespace

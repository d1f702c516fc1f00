// The bestiary on the menu: monsters met in battle unlock their cards and light the entrance's
// red point until it is opened; watched comics replay from it.
#include <string>

#include "core/texts/language_sheets.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "quests/bestiary/tujian_manager.h"
#include "quests/comics/comic_mgr.h"
#include "tests/levelflow/levelflow_support.h"
#include "tests/support/service_doubles.h"

using namespace qv;
using flowtest::FlowTest;

namespace {

// Each test writes PlayerPrefs before loading the menu, presses objects by name and reads the
// outcome from the manager's cards, the prefs and the log. The mark under MetKey ties it together:
// 1 is a monster met but not yet looked at, and opening the bestiary turns it to 2, which puts out
// the red point while the card stays unlocked. Comics go by their own watched marks.
struct BestiaryTest : FlowTest {
    // Searches anew on each call, so after a second LoadMenu the tests read the new scene's
    // manager, not a pointer kept from the old one.
    static TujianManager* Bestiary() { return FindObjectOfType<TujianManager>(true); }
    // Empty slots are skipped and an unknown id gives nullptr, so callers assert the card before
    // reading it.
    static TujianControl* Card(int id) {
        for (auto& c : Bestiary()->cards)
            if (c && c->id == id) return c.get();
        return nullptr;
    }
    static bool ComicSceneLoaded() {
        Scene* s = SceneManager::GetSceneByBuildIndex(ComicMgr::kComicScene);
        return s && s->isLoaded;
    }
};

TEST_F(BestiaryTest, AMonsterMetInBattleUnlocksItsCardAndTheRedPointGoesWhenOpened) {
    PlayerPrefs::SetInt(TujianManager::MetKey(3), 1);  // the battle's mark when a boar first spawned
    LoadMenu();
    Frames(2);
    ASSERT_TRUE(Bestiary());
    EXPECT_TRUE(Shown(Bestiary()->i_point));
    EXPECT_TRUE(Bestiary()->Attention()) << "the entrance breathes";
    ASSERT_TRUE(Press("TujianEntry"));
    EXPECT_FALSE(Bestiary()->Attention());
    EXPECT_TRUE(Shown(Bestiary()->p_tujian));
    // The mark went from 1 to 2 on opening; any later launch can tell seen from new by it.
    EXPECT_EQ(PlayerPrefs::GetInt(TujianManager::MetKey(3), 0), 2);
    EXPECT_FALSE(Shown(Bestiary()->i_point));
    // Card 5 is the counterpart: no mark was written for it, so it must stay locked.
    ASSERT_TRUE(Card(3) && Card(5));
    EXPECT_TRUE(Card(3)->isUnlock);
    EXPECT_FALSE(Card(5)->isUnlock);
    std::optional<NewEnemyData> row = QuestServices::Get().getTujianData(3, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(Card(3)->t_name->text, row->Item());
    EXPECT_FALSE(Card(3)->t_infor->text.empty());
    // The pattern is a backslash followed by the letter n, two characters; a real line break in
    // the text does not match it.
    EXPECT_EQ(Card(3)->t_infor->text.find("\\n"), std::string::npos) << "line marks become line breaks";
    EXPECT_EQ(Card(3)->t_att_infor->text, row->Attlevel());
    EXPECT_EQ(Card(3)->t_def_infor->text, row->Hplevel());
    Frames(2);
    EXPECT_TRUE(SceneRenderer::CapturePng(ShotPath("bestiary.png")));
    ASSERT_TRUE(Press("FollowUsBtn"));
    EXPECT_EQ(sandbox.analytics->CountDesign("Main_followus"), 1);
    // The next menu load shows no red point.
    LoadMenu();
    Frames(2);
    EXPECT_FALSE(Shown(Bestiary()->i_point));
}

TEST_F(BestiaryTest, OnlyWatchedComicsAndTheOpeningReplay) {
    PlayerPrefs::SetInt(ComicMgr::WatchedKey(0, QuestServices::ComicType::end), 1);
    LoadMenu();
    ASSERT_TRUE(Press("TujianEntry"));
    ASSERT_TRUE(Press("toggle_comic"));
    Frames(2);
    int unlocked = 0;
    // Unlocked() adds 0 or 1, so the sum is the count of replayable comics.
    for (auto& b : Bestiary()->comics) unlocked += b->Unlocked();
    EXPECT_EQ(unlocked, 2) << "the opening and the first chapter's end";
    EXPECT_TRUE(SceneRenderer::CapturePng(ShotPath("bestiary_comics.png")));
    // The refused press comes first: once a comic scene is loaded, its absence could no longer be
    // checked.
    ASSERT_TRUE(Press("TujianComic3"));  // chapter 2's end, never watched
    Frames(3);
    EXPECT_FALSE(ComicSceneLoaded());
    ASSERT_TRUE(Press("TujianComic1"));  // chapter 1's end
    Frames(3);
    EXPECT_TRUE(ComicSceneLoaded());
    EXPECT_EQ(ComicMgr::showComicId, 0);
    EXPECT_EQ(ComicMgr::showComicType, QuestServices::ComicType::end);
    EXPECT_TRUE(ComicMgr::isShowTujian);
}

TEST_F(BestiaryTest, AKindTheMonsterSheetLacksShowsTheDefaultCard) {
    PlayerPrefs::SetInt(TujianManager::MetKey(7), 2);
    qvtest::QuestsDouble quests;
    // An empty row for every id; installed before the menu loads, so the cards meet it however
    // early they ask.
    quests.tujianData = [](int, int) { return std::optional<NewEnemyData>{}; };
    quests.Install();
    LoadMenu();
    ASSERT_TRUE(Press("TujianEntry"));
    TujianControl* card = Card(7);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isUnlock);
    // The card stays unlocked by its mark but shows defaultName in place of t_name, and the log
    // names the id.
    EXPECT_TRUE(Shown(card->defaultName));
    EXPECT_FALSE(Shown(card->t_name->gameObject()));
    EXPECT_TRUE(Log::Contains("bestiary: no row for monster 7"));
}

}  // namespace

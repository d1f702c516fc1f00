// The chest road: a player whose frontier is level 5, the first level holding a treasure
// chest, plays it from the map by touches. The chest monster's death opens the chest window,
// which closes by itself; its pay flies to the side bar. Every state the data folder passes
// through between the beating and the window's close holds the chest's record and its pay
// together, a won level's gold reaches the menu, and after a restart the map shows the chest
// opened and the board no longer spawns it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/levels/chest_mob_mgr.h"
#include "core/records/player_prefs_extend.h"
#include "core/time/time_scale_holds.h"
#include "levelflow/battle_ui/side_asset_ctr.h"
#include "levelflow/battle_ui/treasure_chest_ctr.h"
#include "levelflow/treasure_chest_state_ctr.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"
#include "tests/road/road_support.h"

namespace qvroad {
namespace fs = std::filesystem;

namespace {
constexpr int kChestLevel = 5;

// The data folder's files as a kill would leave them, when they changed since the last copy.
struct DiskStates {
    std::string base;
    std::vector<std::string> copies;
    std::uintmax_t lastSize = 0;
    fs::file_time_type lastTime{};
    void Take(const std::string& dir, bool always = false) {
        std::uintmax_t size = 0;
        fs::file_time_type time{};
        for (const char* f : {"prefs.db", "prefs.db-wal"}) {
            std::error_code ec;
            fs::path p = fs::path(dir) / f;
            if (!fs::exists(p, ec)) continue;
            size += fs::file_size(p, ec);
            time = std::max(time, fs::last_write_time(p, ec));
        }
        if (!always && size == lastSize && time == lastTime) return;
        lastSize = size;
        lastTime = time;
        std::string copy = base + "/state" + std::to_string(copies.size());
        fs::create_directories(copy);
        for (const char* f : {"prefs.db", "prefs.db-wal"})
            if (fs::exists(fs::path(dir) / f)) fs::copy_file(fs::path(dir) / f, fs::path(copy) / f);
        copies.push_back(copy);
    }
};

TreasureChestCtr* ChestWindow() { return FindObjectOfType<TreasureChestCtr>(true); }
}  // namespace

TEST_F(RoadTest, ABeatenChestIsPaidOnceShownOnTheSideBarAndKeptOnTheMap) {
    ReturningPlayer();
    // Today's start-up windows already offered, as for a player who has opened the game today.
    PlayerPrefs::SetInt("PopWindowOfferedDay", int(Clock::Now().Date().ticks / DateTime::kTicksPerDay));
    // Levels 1 to 4 won with one star each: level 5 is the frontier.
    Profile().curLevelIndex = kChestLevel;
    for (int l = 1; l < kChestLevel; ++l) Profile().encodedLevelResult[size_t(l)] = '1';
    Profile().encodedLevelResult[size_t(kChestLevel)] = '0';
    GameContext::Instance()->SaveAll();
    Restart();
    for (int kind = 0; kind < 40; ++kind) GameContext::SetMobTipsShowed(kind);
    ChestMobMgr* chests = GameContext::Instance()->chestMgr.get();
    ASSERT_TRUE(chests);
    const std::optional<ChestMob> chest = chests->GetChest(kChestLevel);
    ASSERT_TRUE(chest);
    ASSERT_EQ(chests->GetLevelChestState(kChestLevel), 1);

    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    ASSERT_TRUE(Button(kChestLevel));
    auto* mark = Button(kChestLevel)->GetComponentInChildren<TreasureChestStateCtr>(true);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(Shown(mark->treasureChest.get())) << "a chest not yet taken shows closed";
    EXPECT_FALSE(Shown(mark->treasureChestOpened.get()));
    ASSERT_TRUE(Press("LevelBtn" + std::to_string(kChestLevel)));
    Step(30);
    ASSERT_TRUE(Press("FightBtn"));
    ASSERT_TRUE(RunUntilScene("qv3_battleScene"));
    ASSERT_EQ(Profile().curGameLevelIndex, kChestLevel);

    // Copies of the data folder at every change of it from the chest's beating to the close.
    DiskStates states;
    states.base = sandbox.dir + "/states";
    fs::create_directories(states.base);
    bool paid = false, closed = false, barShown = false;
    int goldBefore = Profile().gold, diamondBefore = Profile().diamond;
    int payFrame = -1, frame = 0;
    const int pre = Engine::AddHook(FramePhase::Commit, [&] {
        ++frame;
        if (closed) return;
        if (!paid && chests->IsChestRedeemed(kChestLevel)) {
            paid = true;
            payFrame = frame;
            // Before this frame's commit: the folder a kill in the paying frame leaves.
            states.Take(sandbox.dir, true);
        }
        if (!paid) {
            goldBefore = Profile().gold;
            diamondBefore = Profile().diamond;
        }
    }, -1);
    SideAssetCtr* bar = FindObjectOfType<SideAssetCtr>(true);
    ASSERT_TRUE(bar && ChestWindow());
    bool slid = false;
    std::string goldShown, diamondShown, goldHeld, diamondHeld;
    const int post = Engine::AddHook(FramePhase::Commit, [&] {
        if (!paid || slid) return;
        if (!closed) {
            states.Take(sandbox.dir);
            if (!ChestWindow()->IsOpen()) closed = true;
            return;
        }
        // The pay flies to the bar, whose counters end on the profile's totals.
        barShown = barShown || Shown(bar->goldBar.get());
        if (bar->Sliding()) return;
        slid = true;
        goldShown = bar->coin->text;
        diamondShown = bar->diamond->text;
        goldHeld = std::to_string(Profile().gold);
        diamondHeld = std::to_string(Profile().diamond);
    }, 1);

    bool won = false;
    aimAtChestFirst = true;
    struct Reset {
        ~Reset() { aimAtChestFirst = false; }
    } resetAim;
    // The player's part, by touches; the chest window stops the battle and closes by itself.
    for (int tries = 0; tries < 3 && !won; ++tries) won = PlayUntilWon();
    ASSERT_TRUE(won) << "after " << volleys << " volleys";
    ASSERT_TRUE(paid) << "the chest monster was beaten";
    for (int i = 0; i < 600 && !closed; ++i) Step();
    ASSERT_TRUE(closed) << "the chest window closed";
    EXPECT_FALSE(TimeScaleHolds::Holds(ChestWindow()));
    EXPECT_EQ(ChestWindow()->coinAdd, chest->gold);
    EXPECT_EQ(ChestWindow()->diamondAdd, chest->diamond);
    for (int i = 0; i < 240 && !slid; ++i) Step();
    ASSERT_TRUE(slid);
    EXPECT_TRUE(barShown);
    EXPECT_EQ(goldShown, goldHeld);
    EXPECT_EQ(diamondShown, diamondHeld);
    Engine::RemoveHook(pre);
    Engine::RemoveHook(post);
    EXPECT_GE(Profile().gold, goldBefore + chest->gold);
    EXPECT_GE(Profile().diamond, diamondBefore + chest->diamond);

    // The win panel, then Exit to the menu: the chest's pay is in the menu's balance.
    WinLosePaneCallBack* win = nullptr;
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kWinPanel) win = p;
    ASSERT_TRUE(win);
    for (int i = 0; i < 900 && !Shown(win->gameObject()); ++i) Step();
    Step(7 * 60);
    ASSERT_TRUE(Press("ConfirmBtn"));
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    const int goldAfter = Profile().gold, diamondAfter = Profile().diamond;
    EXPECT_GE(goldAfter, goldBefore + chest->gold);
    // The menu's counters show the balances the chest raised.
    GameUIController& menu = *GameUIController::Instance;
    ASSERT_TRUE(menu.topPanel.coin.CoinNum && menu.topPanel.diamond.DiamondNum);
    EXPECT_EQ(menu.topPanel.coin.CoinNum->text, std::to_string(goldAfter));
    EXPECT_EQ(menu.topPanel.diamond.DiamondNum->text, std::to_string(diamondAfter));

    // A new process: the chest stays taken and paid, and the map shows it opened.
    Restart();
    EXPECT_EQ(Profile().gold, goldAfter);
    EXPECT_EQ(Profile().diamond, diamondAfter);
    EXPECT_EQ(GameContext::Instance()->chestMgr->GetLevelChestState(kChestLevel), 2);
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("chooseLevelnewscene"));
    Step(60);
    ASSERT_TRUE(Press("ChapterEnterMapBtn"));
    Step(60);
    mark = Button(kChestLevel)->GetComponentInChildren<TreasureChestStateCtr>(true);
    EXPECT_FALSE(Shown(mark->treasureChest.get()));
    EXPECT_TRUE(Shown(mark->treasureChestOpened.get()));

    // Every state a kill could have left: the record and the pay together or neither.
    ASSERT_GE(states.copies.size(), 2u) << "the states before and after the pay";
    Engine::Shutdown();
    PlayerPrefs::Close();
    int takenStates = 0;
    for (const std::string& copy : states.copies) {
        ASSERT_TRUE(PlayerPrefs::Open(copy)) << copy;
        const bool taken = PlayerPrefs::GetInt(ChestMobMgr::Key(kChestLevel), 0) != 0;
        UserProfiles p = PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE);
        takenStates += taken;
        if (taken) {
            EXPECT_GE(p.gold, goldBefore + chest->gold) << copy;
            EXPECT_GE(p.diamond, diamondBefore + chest->diamond) << copy;
        } else {
            EXPECT_EQ(p.gold, goldBefore) << copy;
            EXPECT_EQ(p.diamond, diamondBefore) << copy;
        }
        PlayerPrefs::Close();
    }
    EXPECT_GE(takenStates, 1);
    EXPECT_LT(takenStates, int(states.copies.size())) << "the state before the pay was seen";
    ASSERT_TRUE(PlayerPrefs::Open(sandbox.dir));
}

}  // namespace qvroad

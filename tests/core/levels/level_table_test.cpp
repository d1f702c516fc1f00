// The level tables: table text to rows, spawn lists to monster ids, the live table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

using namespace qv;

namespace {

// A table row of 31 cells: id, stamina 2, speed 1, kills 3, rewards 10, 20, 30... and a
// small spawn list. Tests change cells before joining.
std::vector<std::string> Cells(int id) {
    std::vector<std::string> c = {std::to_string(id), "2", "1", "3"};
    // Each star level fills eight columns: 4 to 11, 12 to 19 and 20 to 27. A value tells its
    // place, so 34 is the fifth reward of three stars, in column 24. With four cells before and
    // three after, the row has 31.
    for (int star = 1; star <= 3; ++star)
        for (int i = 0; i < 8; ++i) c.push_back(std::to_string(star * 10 + i));
    c.push_back("0,-1,-1,-1,-1,0");          // pre-spawned rows
    c.push_back("1,1,-1,-1,-1,-1;-1,2,2,-1,-1,-1");  // rounds
    c.push_back("");                         // grass
    return c;
}

std::string Join(const std::vector<std::string>& cells) {
    std::string s;
    // A tab goes between cells and not after the last. An empty last cell still leaves its tab, so
    // splitting the row gives the same number of cells.
    for (size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
    return s;
}

std::string Table(const std::vector<std::string>& rows, bool finalLineFeed) {
    std::string t = LevelDataFormater::GetSheetHead();
    // The line feed comes before each row, which leaves the one at the end of the text to the
    // caller's choice.
    for (const auto& r : rows) t += "\n" + r;
    return finalLineFeed ? t + "\n" : t;
}

LevelDataFormater::LvTable Parse(const std::string& text) {
    return LevelDataFormater::ParseLvItems(LevelDataFormater::LoadTxt(LevelTextAsset{"t", text}));
}

std::string ParseError(const std::string& text) {
    try {
        Parse(text);
    } catch (const LevelConfigError& e) {
        // An accepted table gives an empty string. Other exception types are not caught here and
        // fail the test that called.
        return e.what();
    }
    return "";
}

struct LevelsTest : ::testing::Test {
    void SetUp() override {
        Engine::Shutdown();
        // Tests count log records by level, so records of an earlier test must be gone.
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Engine::Shutdown(); }
};

using TableTest = LevelsTest;

TEST_F(TableTest, HeaderHas31ColumnsAndRowsReadEveryColumn) {
    EXPECT_EQ(level_text::Split(LevelDataFormater::GetSheetHead(), '\t').size(), 31u);
    auto t = Parse(Table({Join(Cells(0)), Join(Cells(1))}, false));
    ASSERT_EQ(t.size(), 2u);
    // Rows are optional values, because a line can be present without holding a row; the element
    // must have a value before it is dereferenced.
    const LvItem& r = *t[1];
    EXPECT_EQ(r.levelId, 1);
    EXPECT_EQ(r.stamina, 2);
    EXPECT_EQ(r.speed, 1);
    EXPECT_EQ(r.needKill, 3);
    EXPECT_EQ(r.star1reward.goldReward, 10);
    EXPECT_EQ(r.star1reward.effectStone, 17);
    EXPECT_EQ(r.star2reward.magicStoneReward, 21);
    EXPECT_EQ(r.star3reward.bookPageReward, 34);
    EXPECT_EQ(r.star3reward.effectStone, 37);
    EXPECT_EQ(r.preSpawn, "0,-1,-1,-1,-1,0");
    EXPECT_EQ(r.allInOne, "1,1,-1,-1,-1,-1;-1,2,2,-1,-1,-1");
    EXPECT_EQ(r.grasses, "");
}

TEST_F(TableTest, FinalLineFeedLeavesOneEmptyLastElement) {
    auto with = Parse(Table({Join(Cells(0)), Join(Cells(1))}, true));
    // The text after the last line feed is an empty line, and it is kept as an element without a
    // row. Two rows thus give three elements, so the table's size is not its number of levels.
    ASSERT_EQ(with.size(), 3u);
    EXPECT_TRUE(with[1].has_value());
    EXPECT_FALSE(with[2].has_value());
    EXPECT_EQ(Parse(Table({Join(Cells(0)), Join(Cells(1))}, false)).size(), 2u);
    // With no line feed the whole text is the header line, and no rows follow.
    EXPECT_TRUE(Parse("no line feed at all").empty());
}

TEST_F(TableTest, RowOf30CellsNeedsNoGrassAndCarriageReturnsAreHarmless) {
    auto cells = Cells(0);
    // Without the grass cell the rounds come last, so the carriage return added below sticks to
    // the final -1 of the second round, which must still read as -1.
    cells.pop_back();
    auto t = Parse(Table({Join(cells) + "\r", Join(Cells(1)) + "\r"}, false));
    ASSERT_EQ(t.size(), 2u);
    ASSERT_TRUE(t[0].has_value());
    LvItem row = *t[0];
    auto rounds = row.GetMobDeployFromOne();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[1], (std::vector<int>{-1, 2, 2, -1, -1, -1}));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(TableTest, ShortRowInTheMiddleStopsWithItsLineNumber) {
    auto shortRow = Cells(1);
    // One cell below the minimum of 30: the rounds are missing, and a level cannot do without
    // them.
    shortRow.resize(29);
    std::string err = ParseError(Table({Join(Cells(0)), Join(shortRow), Join(Cells(2))}, false));
    // Data rows are numbered from 1 here, the header not being counted, so the second row is
    // reported as 2.
    EXPECT_EQ(err, "配置读取出错, 表中出现空行: 2");
    // As the last line it is only an empty element.
    auto t = Parse(Table({Join(Cells(0)), Join(shortRow)}, false));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FALSE(t[1].has_value());
}

TEST_F(TableTest, NumberCells) {
    struct Case {
        int column;
        std::string text;
        bool ok;
        int value;  // when ok: the parsed amount
    };
    const Case cases[] = {
        {25, "", true, 0},     // three-star hit-point stone may be empty
        {27, "", true, 0},     // three-star effect stone
        {24, "", false, 0},    // three-star book page may not
        {4, "", false, 0},     // one-star gold
        {4, " 42 ", true, 42}, // white space around a number
        {4, "+7", true, 7},
        {1, "x", false, 0},
        {3, "1.5", false, 0},
        {0, "99999999999", false, 0},  // past 32 bits
    };
    for (const Case& c : cases) {
        auto cells = Cells(0);
        cells[size_t(c.column)] = c.text;
        std::string table = Table({Join(cells)}, false);
        SCOPED_TRACE("column " + std::to_string(c.column) + " \"" + c.text + "\"");
        if (!c.ok) {
            // A single bad cell makes the parse of the whole table throw; the row is not skipped.
            EXPECT_NE(ParseError(table), "");
            continue;
        }
        auto t = Parse(table);
        ASSERT_EQ(t.size(), 1u);
        // The accepted cases use columns 25, 27 and 4. An accepted case for another column would
        // read -1 here and fail until its field is added.
        int got = c.column == 25 ? t[0]->star3reward.hpStone
                  : c.column == 27 ? t[0]->star3reward.effectStone
                  : c.column == 4  ? t[0]->star1reward.goldReward
                                   : -1;
        EXPECT_EQ(got, c.value);
    }
}

using SpawnListTest = LevelsTest;

TEST_F(SpawnListTest, CellsEmptyWarnedAndIllegal) {
    auto rows = LvItem::GetMobDeploy({"-1,0,50,-1,-1,-1"});
    // 0 and 50 are the ends of the valid range and -1 is an empty cell, so nothing is logged.
    EXPECT_EQ(rows[0], (std::vector<int>{-1, 0, 50, -1, -1, -1}));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);

    rows = LvItem::GetMobDeploy({"1,1,1,1,1,1", "3,x,3,3,3,3"});
    // Text that is no number costs that one cell, which becomes empty with a warning; its
    // neighbours keep their places. Row and column in the message count from 0.
    EXPECT_EQ(rows[1], (std::vector<int>{3, -1, 3, 3, 3, 3}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "配置错误:第1行，第1个, 元数据为:x"));

    // An id outside -1..50 is an error, and the level stays playable without that monster.
    rows = LvItem::GetMobDeploy({"1,1,51,1,1,1", "-2,1,1,1,1,1"});
    EXPECT_EQ(rows[0], (std::vector<int>{1, 1, -1, 1, 1, 1}));
    // 51 and -2 lie just outside the range. Both become -1, and the message gives the parsed id
    // beside the original text.
    EXPECT_EQ(rows[1], (std::vector<int>{-1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "配置错误，怪物id非法:51, 原始字符:51；第0行，第2列"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "配置错误，怪物id非法:-2, 原始字符:-2；第1行，第0列"));
}

TEST_F(SpawnListTest, ShortLongAndEmptyRowsBecomeBoardRowsWithWarnings) {
    auto rows = LvItem::GetMobDeploy({"", "1,2", "1,2,3,4,5,6,7"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<int>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(rows[1], (std::vector<int>{1, 2, -1, -1, -1, -1}));
    // A board row has six cells, so the seventh id is dropped, while the shorter rows above are
    // filled up with -1.
    EXPECT_EQ(rows[2], (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "配置错误:第0行为空行"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "配置错误:第1行怪物数为2"));
}

TEST_F(SpawnListTest, RoundsAndPreSpawnedRows) {
    LvItem it;
    it.allInOne = "1,-1,-1,-1,-1,-1;2,2,-1,-1,-1,-1;3,3,3,-1,-1,-1";
    EXPECT_EQ(it.GetMobDeployFromOne().size(), 3u);
    EXPECT_EQ(it.RoundCount(), 3);
    EXPECT_EQ(it.roundCount, 0) << "reading the rounds leaves the row as it is";
    // Having no pre-spawned monsters is allowed and gives an empty list with a log line; an empty
    // rounds text, tested below, throws.
    EXPECT_TRUE(it.GetPreSpawnMobs().empty());
    EXPECT_TRUE(Log::Contains("开局预刷怪为空"));

    it.allInOne.clear();
    EXPECT_THROW(it.GetMobDeployFromOne(), LevelConfigError);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "回合刷怪配置为空"));
}

TEST_F(SpawnListTest, Grasses) {
    LvItem it;
    // Empty text means no grass at all, which callers can tell from a grid of zeros.
    EXPECT_FALSE(it.GetGrasses().has_value());
    // Spaces separate nine rows and commas their six cells. The last row holds a 2 and an x,
    // neither of which is a valid cell.
    it.grasses = "0,0,0,0,0,0 1,0,0,0,0,1 0,0,0,0,0,0 0,0,0,0,0,0 0,0,0,0,0,0 0,0,0,0,0,0 0,0,0,0,0,0 0,0,0,0,0,0 0,2,x,0,0,0";
    auto g = it.GetGrasses();
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ((*g)[1][0], 1);
    EXPECT_EQ((*g)[1][5], 1);
    // A number other than 0 or 1 and unreadable text both end as no grass, each with its own
    // error.
    EXPECT_EQ((*g)[8][1], 0);
    EXPECT_EQ((*g)[8][2], 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "草地配置错误8,1,值应该为0或1"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "草地配置错误8,2,原始数据x"));

    it.grasses = "1,1,1 1,1,1,1,1,1";
    g = it.GetGrasses();
    ASSERT_TRUE(g.has_value());
    // Wrong sizes are logged, but the grid is still returned: the three cells given are kept and
    // the missing fourth reads as 0.
    EXPECT_EQ((*g)[0][2], 1);
    EXPECT_EQ((*g)[0][3], 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "草地配置错误:行数应为9，当前为:2"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "草地配置错误:一行应有6个，当前为:3"));
}

// ---- the component on the context object ----

struct FormaterTest : LevelsTest {
    // Read through a callback at each check, so a test can change the remote setting after the
    // component exists.
    int difficulty = 1;
    std::string table1, table2;

    void SetUp() override {
        LevelsTest::SetUp();
        // Level 0 differs between the tables in its stamina, 2 or 5, and that number tells the
        // tests which table is live.
        auto row1 = Cells(0), row2 = Cells(0);
        row1[1] = "2";  // stamina of table 1
        row2[1] = "5";  // and of table 2
        table1 = Table({Join(row1), Join(Cells(1))}, true);
        table2 = Table({Join(row2), Join(Cells(1))}, true);
    }

    // The context object as its template builds it: tables set before the component wakes.
    LevelDataFormater* Make(const std::string& t1, const std::string& t2) {
        Resources::Register("Test/LevelTables", [this, t1, t2](GameObject& root) {
            auto* f = root.AddComponent<LevelDataFormater>();
            f->levelTxt = std::make_shared<const LevelTextAsset>(LevelTextAsset{"levelData", t1});
            f->levelTxt2 = std::make_shared<const LevelTextAsset>(LevelTextAsset{"levelData 2", t2});
            f->levelDifficulty = [this] { return difficulty; };
        });
        // The builder runs during Instantiate, and the tables are already parsed on return: tests
        // read rows before running a frame.
        return Instantiate(Resources::Load("Test/LevelTables"))->GetComponent<LevelDataFormater>();
    }
    static void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame. A product such as 2.9 * 60 may land just under
        // 174, and the cast alone would then lose a frame.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) Engine::Frame(1.0 / 60);
    }
};

TEST_F(FormaterTest, LiveTableFollowsTheRemoteSettingEveryThreeSeconds) {
    LevelDataFormater* f = Make(table1, table2);
    ASSERT_EQ(f->lvItems().size(), 3u);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 2);
    difficulty = 2;
    // 174 frames stop just short of the three-second check; the 12 more below bring the total to
    // 3.1 seconds and pass it.
    Seconds(2.9);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 2);
    Seconds(0.2);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 5);
    difficulty = 7;  // anything but 2 is table 1
    Seconds(3.0);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 2);
    EXPECT_EQ(f->GetLvItem(2), nullptr);  // the final line feed's empty element
    EXPECT_EQ(f->GetLvItem(-1), nullptr);
}

TEST_F(FormaterTest, StartedLevelKeepsItsRowWhenTheTableSwitches) {
    LevelDataFormater* f = Make(table1, table2);
    LvItem* latched = f->LatchLvItem(0);
    ASSERT_NE(latched, nullptr);
    difficulty = 2;
    Seconds(3.1);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 5);
    // The same pointer comes back after the switch, so a battle may hold on to it while the live
    // table changes.
    ASSERT_EQ(f->GetLatchedLvItem(0), latched);
    EXPECT_EQ(latched->stamina, 2);
    EXPECT_EQ(f->GetLatchedLvItem(1), nullptr);
    // Reading the table fills this count, whereas a row built by hand has 0 until someone sets it.
    const int rounds = f->levelConfig1[0]->roundCount;
    EXPECT_EQ(rounds, f->levelConfig1[0]->RoundCount()) << "counted when the table is read";
    latched->GetMobDeployFromOne();  // the battle's reading changes no row
    EXPECT_EQ(f->levelConfig1[0]->roundCount, rounds);
    EXPECT_EQ(f->LatchLvItem(9), nullptr);
    // Asking to latch a level that does not exist also drops the earlier latch, so no row of a
    // previous level remains.
    EXPECT_EQ(f->GetLatchedLvItem(0), nullptr);
}

TEST_F(FormaterTest, MalformedTableIsLeftEmptyAndTheGameGoesOn) {
    auto bad = Cells(1);
    bad.resize(10);
    std::string broken = Table({Join(Cells(0)), Join(bad), Join(Cells(2))}, false);

    LevelDataFormater* f = Make(broken, table2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "配置读取出错, 表中出现空行: 2"));
    // One broken row in the middle costs the whole table, including its good rows. The other table
    // is parsed separately and stays usable.
    EXPECT_TRUE(f->levelConfig1.empty());
    EXPECT_EQ(f->levelConfig2.size(), 3u);
    // Table 1 wanted but empty: table 2 is playable from the start, and stays so.
    ASSERT_NE(f->GetLvItem(0), nullptr);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 5);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "level table 1 is empty"));
    Seconds(3.1);
    ASSERT_NE(f->GetLvItem(0), nullptr);
    EXPECT_EQ(f->GetLvItem(0)->stamina, 5);
    // The check has run again in the meantime, but the fallback is reported once and not every
    // three seconds.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);

    // The first component is destroyed and its log records dropped, so the errors counted at the
    // end belong to the second one.
    Engine::Shutdown();
    Log::ClearCaptured();
    f = Make(broken, broken);
    Seconds(3.1);
    // With both tables empty there is nothing to fall back on, and lookups and latching return
    // null, which callers have to handle.
    EXPECT_EQ(f->GetLvItem(0), nullptr);
    EXPECT_EQ(f->LatchLvItem(0), nullptr);
    EXPECT_GE(Log::Count(LogLevel::Error), 2);
}

TEST_F(FormaterTest, KillableCountLeavesOutEmptyBricksAndBlackHoles) {
    LvItem it;
    it.preSpawn = "0,24,35,-1,15,1";
    it.allInOne = "29,-1,2,2,-1,35;-1,-1,24,24,3,-1";
    // Five pre-spawned cells and seven round cells are not -1. Of these twelve, five hold ids that
    // do not count as killable, which leaves 7.
    EXPECT_EQ(LevelDataFormater::CountKillable(it), 7);

    auto row = Cells(0);
    row[3] = "8";
    row[28] = it.preSpawn;
    row[29] = it.allInOne;
    std::vector<std::string> lines;
    // Needing 8 kills with 7 killable monsters fails by 1. The final line feed adds an empty
    // second line, which is reported and skipped.
    EXPECT_FALSE(LevelDataFormater::CheckDataValidity(Table({Join(row)}, true), &lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "第0关可杀怪物数量:7; <color=#FF0000>小于</color>需要杀怪数:8  差1");
    EXPECT_EQ(lines[1], "<color=#FF0000>第1行数据为空，跳过</color>");
    row[3] = "7";
    lines.clear();
    // Exactly enough is valid: 7 killable for 7 needed gives a difference of 0.
    EXPECT_TRUE(LevelDataFormater::CheckDataValidity(Table({Join(row)}, false), &lines));
    EXPECT_EQ(lines[0], "第0关可杀怪物数量:7; <color=#00FF00>大于</color>需要杀怪数:7 差0");
}

}  // namespace

// The shipped designer data: both level tables, the LevelData assets and the chest table,
// and the developer tools run over them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/context/game_context.h"
#include "core/levels/level_data.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/host/host.h"
#include "platform/host/scripted_host.h"
#include "platform/prefs/player_prefs.h"
#include "core/services/fire_base_remote_config.h"
#include "platform/json/json_value.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// QV_SOURCE_DIR comes from the build, so the tables are read from the source tree while the tests'
// own output goes to a temporary folder.
const std::string kLevels = std::string(QV_SOURCE_DIR) + "/data/levels/";
constexpr int kLevelCount = 301;  // levels 0 to 300

// Binary mode keeps the bytes as they are, which the byte-for-byte comparison of the exported
// table needs. A file that cannot be opened gives an empty string and no error, so the caller's
// own checks have to notice it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test starts from a stopped engine, an empty log capture and a fresh folder set as the data
// folder, so an export lands there and not among the shipped tables.
struct ShippedLevelsTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        Engine::Shutdown();
        Log::ClearCaptured();
        Log::SetStderrEnabled(false);
        // mkdtemp writes the generated name over the X's, so it needs a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/qv-levels-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        DataDir::SetOverride(dir);
    }
    void TearDown() override {
        Engine::Shutdown();
        DataDir::SetOverride("");
        fs::remove_all(dir);
    }
    // The asset name is the file name without its four-character extension: "levelData 2.txt" has
    // 15 characters and the first 11 give "levelData 2". A name passed here must therefore end in
    // such an extension.
    static std::shared_ptr<const LevelTextAsset> Table(const std::string& file) {
        return LevelTextAsset::Load(kLevels + file, file.substr(0, file.size() - 4));
    }
    // The context object's tables as the game loads them.
    LevelDataFormater* Formater() {
        // Both text assets must be in place before LoadToLvItems, which takes no argument and
        // fills levelConfig1 and levelConfig2 from them. The component lives on an engine object,
        // so tests use the pointer until TearDown and never delete it.
        auto* g = GameObject::Create("GameContext");
        auto* f = g->AddComponent<LevelDataFormater>();
        f->levelTxt = Table("levelData.txt");
        f->levelTxt2 = Table("levelData 2.txt");
        f->LoadToLvItems();
        return f;
    }
    static int Killable(const LvItem& it) { return LevelDataFormater::CountKillable(it); }
    // The monster templates' base hit points by id.
    static std::vector<int> BaseHp() {
        // There is a slot for each id from 0 to 50, left at 0 where the file lists no such
        // monster. A record without an id reads as -1 and is skipped, and one without maxHp counts
        // as 20. If the file does not parse, the result is all zeros.
        std::vector<int> hp(51, 0);
        auto v = json::ParseValue(ReadFile(std::string(QV_SOURCE_DIR) + "/data/monsters/monsters.json"));
        if (v && v->contains("monsters"))
            for (const auto& m : (*v)["monsters"]) {
                const int id = m.value("id", -1);
                if (id >= 0 && id < int(hp.size())) hp[size_t(id)] = m.value("maxHp", 20);
            }
        return hp;
    }
    // The hit points the level's targets hold in battle (template plus the level index).
    static double HitPoints(const LvItem& it, const std::vector<int>& base) {
        // Board and round rows are added up alike. Empty cells hold -1 and fail the range check,
        // and ids 24 and 35 are left out of the sum. A monster with 20 base points counts as 30 on
        // level 10.
        double sum = 0;
        for (const LvItem::MobRows& rows : {it.GetPreSpawnMobs(), it.GetMobDeployFromOne()})
            for (const auto& row : rows)
                for (int id : row)
                    if (id >= 0 && id < int(base.size()) && id != 24 && id != 35) sum += base[size_t(id)] + it.levelId;
        return sum;
    }
};

TEST_F(ShippedLevelsTest, BothTablesParseWithoutAWordAndEveryLevelIsWinnable) {
    for (const char* file : {"levelData.txt", "levelData 2.txt"}) {
        SCOPED_TRACE(file);
        // The capture is emptied for each table, so the zero counts at the end of the loop speak
        // for this file alone.
        Log::ClearCaptured();
        auto asset = Table(file);
        ASSERT_NE(asset, nullptr);
        auto table = LevelDataFormater::ParseLvItems(LevelDataFormater::LoadTxt(*asset));
        ASSERT_EQ(table.size(), size_t(kLevelCount));
        for (int i = 0; i < kLevelCount; ++i) {
            // This has to stop the test on failure, because the next line dereferences the entry.
            ASSERT_TRUE(table[size_t(i)].has_value()) << "level " << i;
            LvItem it = *table[size_t(i)];
            EXPECT_EQ(it.levelId, i);
            auto rounds = it.GetMobDeployFromOne();
            EXPECT_EQ(it.roundCount, int(rounds.size()));
            int onBoard = 0;
            // A cell of -1 is empty, and the comparison adds 1 for any other id: a row of -1, 4, 4
            // adds 2.
            for (const auto& row : it.GetPreSpawnMobs())
                for (int id : row) onBoard += id != -1;
            // The first battle's guide points at the board; the spell lesson of level 7 at
            // the fifth monster.
            EXPECT_GE(onBoard, i >= 5 ? 5 : 1) << "level " << i;
            EXPECT_GE(it.speed, 1);
            EXPECT_LE(it.star1reward.goldReward, it.star2reward.goldReward);
            EXPECT_LE(it.star2reward.goldReward, it.star3reward.goldReward);
        }
        EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);

        std::vector<std::string> lines;
        // This form checks the raw text and collects its report in lines, one line for each of the
        // 301 levels.
        EXPECT_TRUE(LevelDataFormater::CheckDataValidity(asset->text, &lines));
        EXPECT_EQ(lines.size(), size_t(kLevelCount));
    }
}

TEST_F(ShippedLevelsTest, DifficultyGrowsOverTheChapters) {
    LevelDataFormater* f = Formater();
    ASSERT_EQ(f->levelConfig1.size(), size_t(kLevelCount));
    ASSERT_EQ(f->levelConfig2.size(), size_t(kLevelCount));
    // The tutorial costs nothing and is small.
    EXPECT_EQ(f->levelConfig1[0]->stamina, 0);
    EXPECT_LT(Killable(*f->levelConfig1[0]), 12);

    // Rows are filled to a budget of hit points, so from the heavier kinds on a chapter holds
    // fewer monsters than the one before; what grows is the hit points they hold.
    const std::vector<int> base = BaseHp();
    // If the monster file could not be read, the base values would be all zeros and the sums below
    // would measure little but the level index. This stops the test first.
    ASSERT_EQ(base[0], 20);
    for (auto* table : {&f->levelConfig1, &f->levelConfig2}) {
        // Starting from zero makes chapter 1 prove that its rounds, hit points and gold are above
        // zero; each later chapter is compared with the one before.
        double lastRounds = 0, lastHp = 0, lastGold = 0;
        int lastStamina = 0;
        for (int c = 1; c <= 12; ++c) {
            double rounds = 0, hp = 0, gold = 0;
            // The starting value only has to lie above real costs, since the loop lowers it to the
            // cheapest level of the chapter.
            int stamina = 99;
            // A chapter is 25 levels: chapter 1 covers 1 to 25 and chapter 12 covers 276 to 300.
            // Level 0, the tutorial, belongs to none.
            for (int l = 25 * c - 24; l <= 25 * c; ++l) {
                LvItem it = *(*table)[size_t(l)];
                // The result is dropped on purpose: roundCount is read only after this call, as in
                // the parsing test above.
                it.GetMobDeployFromOne();
                rounds += it.roundCount / 25.0;
                hp += HitPoints(it, base) / 25.0;
                gold += it.star3reward.goldReward / 25.0;
                stamina = std::min(stamina, it.stamina);
                EXPECT_GT(it.needKill, 0) << "level " << l;
            }
            SCOPED_TRACE("chapter " + std::to_string(c));
            EXPECT_GT(rounds, lastRounds);
            EXPECT_GT(hp, lastHp);
            EXPECT_GT(gold, lastGold);
            // Stamina may stay level from one chapter to the next, while the three averages above
            // must rise strictly.
            EXPECT_GE(stamina, lastStamina);
            lastRounds = rounds, lastHp = hp, lastGold = gold, lastStamina = stamina;
        }
    }
    // The other difficulty asks for more.
    int harder = 0;
    // Each comparison adds 0 or 1. Of the 300 levels after the tutorial, at least 251 must need
    // more kills in the second table; the rest may tie or need fewer.
    for (int l = 1; l < kLevelCount; ++l) harder += f->levelConfig2[size_t(l)]->needKill > f->levelConfig1[size_t(l)]->needKill;
    EXPECT_GT(harder, 250);
}

TEST_F(ShippedLevelsTest, ChestTableNamesTheLevelsHoldingTheChestMonster) {
    std::set<int> chestLevels;
    std::string text = ReadFile(kLevels + "chestMobConfig.txt");
    auto lines = level_text::Split(text, '\n');
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "level\tdiamond\tgold");
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        auto cells = level_text::Split(lines[i], '\t');
        ASSERT_EQ(cells.size(), 3u);
        int level = -1, diamond = -1, gold = -1;
        ASSERT_TRUE(level_text::TryParseInt(cells[0], level) && level_text::TryParseInt(cells[1], diamond) &&
                    level_text::TryParseInt(cells[2], gold));
        EXPECT_GT(diamond, 0);
        EXPECT_GT(gold, 0);
        // insert reports false in second when the level is already in the set, so a level listed
        // twice fails here.
        EXPECT_TRUE(chestLevels.insert(level).second) << "level " << level << " twice";
    }
    LevelDataFormater* f = Formater();
    for (auto* table : {&f->levelConfig1, &f->levelConfig2}) {
        for (int l = 0; l < kLevelCount; ++l) {
            LvItem it = *(*table)[size_t(l)];
            int chests = 0, killable = 0;
            for (auto rows : {it.GetPreSpawnMobs(), it.GetMobDeployFromOne()})
                for (const auto& row : rows)
                    for (int id : row) chests += id == 15;
            // The chest monster, id 15, is taken off the killable count to model a level whose
            // chest is already gone. With 40 killable including the chest, a needKill of 39 passes
            // and 40 fails.
            killable = Killable(it) - chests;
            // The count runs over the board and the rounds together, so a listed level with one
            // chest in each would give 2 and fail. Both tables must agree with the same chest
            // list.
            EXPECT_EQ(chests, chestLevels.count(l) ? 1 : 0) << "level " << l;
            // Once its chest is taken a level no longer spawns it: still winnable.
            EXPECT_GE(killable, it.needKill) << "level " << l;
        }
    }
}

TEST_F(ShippedLevelsTest, LevelDataAssetsMatchTableOneAndExportBackToIt) {
    auto assets = LevelData::LoadAssets(LevelData::ShippedAssetsPath());
    ASSERT_EQ(assets.size(), size_t(kLevelCount));
    // Checked before Formater runs, so the count covers the loading of the assets and not that of
    // the tables.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    LevelDataFormater* f = Formater();
    for (int l = 0; l < kLevelCount; ++l) {
        const LevelData& d = assets[size_t(l)];
        EXPECT_EQ(d.levelId, l);
        EXPECT_FALSE(d.BGM.empty());
        EXPECT_FALSE(d.envPrefab.empty());
        EXPECT_FALSE(d.levelName.empty());
        EXPECT_EQ(d.speed, f->levelConfig1[size_t(l)]->speed);  // the run dust follows the table
        // The rounds are worked out on a copy, so the assets handed to the formatter below stay
        // exactly as loaded.
        LevelData copy = d;
        EXPECT_EQ(int(copy.GetMobDeployFromOne().size()), d.roundCount);
    }

    f->allLevelDatas = assets;
    EXPECT_TRUE(f->VerifyLvItems());
    // The text says that the check passed and the parsed result equals the original LevelData.
    EXPECT_EQ(f->logText, "校验成功，解析结果和原始LevelData相等");

    ASSERT_TRUE(f->SyncLevelDataToTxt());
    std::string exported = ReadFile(dir + "/levelData.txt");
    // The export ends in one newline more than the shipped table; every other byte must match.
    EXPECT_EQ(exported, ReadFile(kLevels + "levelData.txt") + "\n");
    // The message reports the finished export, the file written and the number of levels. The path
    // is resolved first because the temporary folder may itself lie behind a symbolic link.
    EXPECT_EQ(f->logText, "导出完成，生成文件: " + fs::weakly_canonical(dir + "/levelData.txt").string() +
                              "\n总共导出关卡数: 301");

    // A second export keeps the first one aside, named by its file time.
    ASSERT_TRUE(f->SyncLevelDataToTxt());
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        // "levelData.txt" has 13 characters. A kept copy must be longer and end in them, so its
        // extra part stands in front of the name.
        if (n != "levelData.txt" && n.size() > 13 && n.substr(n.size() - 13) == "levelData.txt") ++aside;
    }
    EXPECT_EQ(aside, 1);

    // One changed field in one of 301 levels must be enough to fail the check. It comes after the
    // exports, which need the unchanged data.
    f->allLevelDatas[7].needKill += 1;
    EXPECT_FALSE(f->VerifyLvItems());
    EXPECT_EQ(f->logText, "校验失败，发现不相等的元素");
}

TEST_F(ShippedLevelsTest, RemoteSettingOnTheContextObjectSwitchesTheLiveTable) {
    Host::Set(std::make_unique<ScriptedHost>());
    Resources::Register("Test/GameContext", [](GameObject& root) {
        // The formatter and the remote settings are added before GameContext, whose
        // levelDataFormater must turn out to be the one on this same object.
        root.AddComponent<LevelDataFormater>()->SetShippedTables();
        root.AddComponent<FireBaseRemoteConfig>();
        root.AddComponent<GameContext>();
    });
    GameObject* g = Instantiate(Resources::Load("Test/GameContext"));
    auto* ctx = g->GetComponent<GameContext>();
    LevelDataFormater* f = g->GetComponent<LevelDataFormater>();
    ASSERT_TRUE(ctx && f);
    ASSERT_EQ(ctx->levelDataFormater.get(), f);
    // Runs simulated time at 60 frames a second: 3.1 seconds are 186 frames and 3.0 seconds are
    // 180.
    auto frames = [](double s) {
        for (int i = 0; i < int(s * 60); ++i) Engine::Frame(1.0 / 60);
    };
    ctx->userProfiles.curGameLevelIndex = 30;
    // Addresses are compared, so the context must hand out the live table's own entry and not an
    // equal copy.
    EXPECT_EQ(ctx->GetSelectedLevelData(), &*f->levelConfig1[30]);
    g->SendMessage("FetchParams", std::string("level_difficulty:2"));
    frames(3.1);
    EXPECT_EQ(f->LiveTableNumber(), 2);
    EXPECT_EQ(ctx->GetSelectedLevelData(), &*f->levelConfig2[30]);
    g->SendMessage("FetchParams", std::string("level_difficulty:1"));
    frames(3.0);
    EXPECT_EQ(f->LiveTableNumber(), 1);
    // The engine stops while the preferences and the host are still in place, so components are
    // not torn down after the services they may use. TearDown shuts it down once more.
    Engine::Shutdown();
    PlayerPrefs::Close();
    Host::Set(nullptr);
}

TEST_F(ShippedLevelsTest, DeveloperFilesStayInsideTheDataFolder) {
    fs::create_directories(dir + "/inside");
    // A path through this link has no ".." in it yet leads out of the data folder, so checking the
    // text of a path is not enough to refuse it.
    fs::create_symlink("/tmp", dir + "/out");
    // In "a/../../x.txt" the first ".." only cancels "a" and the second climbs out. "." names the
    // folder itself and not a file in it.
    for (const char* bad : {"", "/etc/passwd", "../x.txt", "a/../../x.txt", "inside/../../x.txt", "out/x.txt", "."})
        EXPECT_FALSE(LevelDataFormater::DevFilePath(bad).has_value()) << bad;
    auto ok = LevelDataFormater::DevFilePath("inside/stats.txt");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, fs::weakly_canonical(dir + "/inside/stats.txt").string());

    LevelDataFormater* f = Formater();
    // The stats folder does not exist yet, so the report can only be read back if writing it also
    // creates the folder.
    EXPECT_TRUE(f->CheckDataValidity("stats/validity.txt"));
    std::string stats = ReadFile(dir + "/stats/validity.txt");
    // The searched text labels the killable monster count of level 300, so finding it shows that
    // the report reaches the last level.
    EXPECT_NE(stats.find("第300关可杀怪物数量:"), std::string::npos);
    EXPECT_FALSE(f->CheckDataValidity("../validity.txt"));
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "validity.txt"));
    EXPECT_FALSE(f->ExportReadable());
}

}  // namespace

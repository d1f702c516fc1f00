/*
 * Parses two tab-separated level tables into rows, decides which table is live and hands out rows
 * by level index. Awake parses both; Start then repeats CheckConfig, which reads the difficulty
 * setting and lets UseTable choose. LatchLvItem copies a row, so a later switch does not alter a
 * level under way. Parse errors travel upwards: ReadLine throws, ParseLvItems adds the line
 * number, and LoadTable logs the error and returns an empty table. The remaining functions export,
 * compare and check tables for developers, with DevFilePath deciding which file names they may
 * write.
 */
#include "core/levels/level_data_formater.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/context/game_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "core/services/fire_base_remote_config.h"

using namespace qv;
using level_text::Format;
using level_text::Split;
using level_text::TryParseInt;

namespace {

// Four leading numbers and 24 reward amounts fill columns 0 to 27, then come the two spawn
// strings, so a row needs 30 cells. Further cells, such as the grass column of the sheet head, are
// not read.
constexpr size_t kMinCells = 30;
constexpr int kPreSpawnColumn = 28;
constexpr int kRoundsColumn = 29;

// Walks the eight amounts of a reward in table order.
template <class F>
void EachAmount(AchievementReward& r, F&& f) {
    auto visit = [&](const char*, int& v) { f(v); };
    r.fields(visit);
}

std::string ReadWholeFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file and an empty one both return empty text; only ok tells them apart.
    ok = bool(in);
    if (!ok) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing before the test makes a failure of the buffered write show in the result; left to
    // the destructor it would go unnoticed.
    out.flush();
    return bool(out);
}

}  // namespace

// ---- text asset ----

std::shared_ptr<const LevelTextAsset> LevelTextAsset::Load(const std::string& path, const std::string& name) {
    bool ok = false;
    std::string text = ReadWholeFile(path, ok);
    if (!ok) {
        Log::Error("text asset \"" + name + "\": cannot read " + path);
        return nullptr;
    }
    return std::make_shared<const LevelTextAsset>(LevelTextAsset{name, std::move(text)});
}

// ---- parsing ----

std::vector<std::string> LevelDataFormater::LoadTxt(const LevelTextAsset& asset) {
    std::vector<std::string> lines;
    for (std::string_view p : Split(asset.text, '\n')) lines.emplace_back(p);
    return lines;
}

std::optional<LvItem> LevelDataFormater::ReadLine(const std::string& line) {
    auto cells = Split(line, '\t');
    // Too few cells is not an error here, because it is allowed on the last line; ParseLvItems
    // knows the position and decides.
    if (cells.size() < kMinCells) return std::nullopt;
    LvItem it;
    size_t col = 0;
    // Each call uses up one cell and moves col on, so the order of the calls below is the column
    // order of the table.
    auto number = [&](int& out, bool emptyIsZero) {
        std::string_view cell = cells[col];
        if (emptyIsZero && cell.empty()) {
            out = 0;
        } else if (!TryParseInt(cell, out)) {
            throw LevelConfigError("column " + std::to_string(col) + ": not a whole number: \"" + std::string(cell) + "\"");
        }
        ++col;
    };
    number(it.levelId, false);
    number(it.stamina, false);
    number(it.speed, false);
    number(it.needKill, false);
    EachAmount(it.star1reward, [&](int& v) { number(v, false); });
    EachAmount(it.star2reward, [&](int& v) { number(v, false); });
    // The three-star stones (columns 25 to 27) may be left empty.
    EachAmount(it.star3reward, [&](int& v) { number(v, col >= 25); });
    it.preSpawn = std::string(cells[kPreSpawnColumn]);
    it.allInOne = std::string(cells[kRoundsColumn]);
    // The round count has no column of its own in this table; the row works it out.
    it.roundCount = it.RoundCount();
    it.grasses.clear();
    return it;
}

LevelDataFormater::LvTable LevelDataFormater::ParseLvItems(const std::vector<std::string>& lines) {
    LvTable items;
    if (lines.size() < 2) return items;
    // Sized in advance so that line k lands in element k - 1. A level's index is therefore its
    // place in the file, whatever its id cell says.
    items.resize(lines.size() - 1);
    const size_t last = lines.size() - 1;
    for (size_t k = 1; k <= last; ++k) {
        std::optional<LvItem> item;
        try {
            item = ReadLine(lines[k]);
        } catch (const LevelConfigError& e) {
            throw LevelConfigError("line " + std::to_string(k) + ", " + e.what());
        }
        // Text that ends in a line feed, such as a header and one row, splits into three lines;
        // the last one stays as an empty element and the table still loads.
        if (!item && k != last) throw LevelConfigError("配置读取出错, 表中出现空行: " + std::to_string(k));
        items[k - 1] = std::move(item);
    }
    return items;
}

LevelDataFormater::LvTable LevelDataFormater::LoadTable(const std::shared_ptr<const LevelTextAsset>& asset,
                                                        const char* which) {
    if (!asset) {
        Log::Error(std::string("level table ") + which + " is not set: none of its levels can be played");
        return {};
    }
    // One bad cell costs the whole table: the rows parsed before the throw are lost with it.
    try {
        return ParseLvItems(LoadTxt(*asset));
    } catch (const std::exception& e) {
        Log::Error(std::string("level table ") + which + " (\"" + asset->name + "\") did not load: " + e.what() +
                   "; none of its levels can be played");
        return {};
    }
}

// ---- live table ----

std::string LevelDataFormater::ShippedTablePath(int table) {
    // Any number but 2 gives the path of table 1.
    return std::string(QV_DATA_ROOT_DIR) + (table == 2 ? "/levels/levelData 2.txt" : "/levels/levelData.txt");
}

void LevelDataFormater::SetShippedTables() {
    levelTxt = LevelTextAsset::Load(ShippedTablePath(1), "levelData");
    levelTxt2 = LevelTextAsset::Load(ShippedTablePath(2), "levelData 2");
}

void LevelDataFormater::Awake() { LoadToLvItems(); }

// The name must match the one registered in Methods. The first check comes one interval after the
// start, and until then the choice made by LoadToLvItems stands.
void LevelDataFormater::Start() { InvokeRepeating("CheckConfig", CHECK_CONFIG_INTERVAL, CHECK_CONFIG_INTERVAL); }

void LevelDataFormater::LoadToLvItems() {
    // Each table stands alone: one that fails to parse is left empty and the other still
    // loads, so a bad table costs its own levels only.
    levelConfig1 = LoadTable(levelTxt, "1");
    levelConfig2 = LoadTable(levelTxt2, "2");
    // 0 matches neither table, so a reload that has to fall back on table 2 logs its warning
    // again. Table 1 is then tried first, and the difficulty setting takes effect at the next
    // CheckConfig.
    liveTable_ = 0;
    UseTable(1);
}

// Every setting other than 2 means table 1.
void LevelDataFormater::CheckConfig() { UseTable(ReadLevelDifficulty() == 2 ? 2 : 1); }

void LevelDataFormater::UseTable(int wanted) {
    const LvTable& want = wanted == 2 ? levelConfig2 : levelConfig1;
    const LvTable& other = wanted == 2 ? levelConfig1 : levelConfig2;
    // 3 - wanted swaps 1 and 2: with 2 wanted but empty, table 1 goes live. The warning is logged
    // only when that changes the live table, otherwise the repeated check would log it every 3 s.
    // If both tables are empty, the wanted one is recorded and GetLvItem finds no row.
    if (want.empty() && !other.empty()) {
        // A table that failed to load would leave no level playable; keep the one that did.
        if (liveTable_ != 3 - wanted)
            Log::Warning("level table " + std::to_string(wanted) + " is empty; table " + std::to_string(3 - wanted) +
                         " is live instead");
        liveTable_ = 3 - wanted;
        return;
    }
    liveTable_ = wanted;
}

const LvItem* LevelDataFormater::GetLvItem(int levelIndex) const {
    const LvTable& t = lvItems();
    if (levelIndex < 0 || size_t(levelIndex) >= t.size() || !t[size_t(levelIndex)]) return nullptr;
    // Points into the table itself, so it holds only until LoadToLvItems replaces the tables. A
    // level that must keep its row uses the latch instead.
    return &*t[size_t(levelIndex)];
}

LvItem* LevelDataFormater::GetLvItem(int levelIndex) {
    return const_cast<LvItem*>(static_cast<const LevelDataFormater*>(this)->GetLvItem(levelIndex));
}

LvItem* LevelDataFormater::LatchLvItem(int levelIndex) {
    const LvItem* row = GetLvItem(levelIndex);
    if (!row) {
        Log::Error("level " + std::to_string(levelIndex) + " has no row in the live level table");
        // A failed latch also drops the previous one, so the row of an earlier level is not served
        // by mistake.
        ReleaseLatch();
        return nullptr;
    }
    // A copy, so neither a table switch nor a reload reaches it. Latching again overwrites it in
    // place, and pointers handed out earlier then show the new row.
    latched_ = *row;
    latchedIndex_ = levelIndex;
    return &*latched_;
}

LvItem* LevelDataFormater::GetLatchedLvItem(int levelIndex) {
    if (!latched_ || latchedIndex_ != levelIndex) return nullptr;
    return &*latched_;
}

void LevelDataFormater::ReleaseLatch() {
    latched_.reset();
    latchedIndex_ = -1;
}

// ---- developer tools ----

std::string LevelDataFormater::GetSheetHead() {
    return "id\t体力\t移动速度\t杀敌数量\t1星金币\t1星魔石\t1星体力\t1星钻石\t1星书页\t1星hp石\t1星dmg石\t1星effect石\t"
           "2星金币\t2星魔石\t2星体力\t2星钻石\t2星书页\t2星hp石\t2星dmg石\t2星effect石\t"
           "3星金币\t3星魔石\t3星体力\t3星钻石\t3星书页\t3星hp石\t3星dmg石\t3星effect石\t预刷怪序列\t刷怪序列\t草";
}

std::string LevelDataFormater::WriteLine(int index) const {
    if (index < 0 || size_t(index) >= allLevelDatas.size()) {
        Log::Error("WriteLine: no LevelData " + std::to_string(index));
        return {};
    }
    const LevelData& d = allLevelDatas[size_t(index)];
    std::string line;
    // Every cell is followed by a tab, the last one too. That leaves an empty cell at the end,
    // which fills the grass column of the sheet head.
    auto cell = [&](const std::string& v) {
        line += v;
        line += '\t';
    };
    // Writes the position and not d.levelId, so the id column always agrees with the order of the
    // rows.
    cell(std::to_string(index));
    cell(std::to_string(d.stamina));
    cell(std::to_string(d.speed));
    cell(std::to_string(d.needKill));
    // Takes copies because EachAmount wants a changeable reward and d is const.
    for (AchievementReward r : {d.star1reward, d.star2reward, d.star3reward})
        EachAmount(r, [&](int& v) { cell(std::to_string(v)); });
    cell(d.preSpawn);
    cell(d.allInOne);
    return line;
}

std::optional<std::string> LevelDataFormater::DevFilePath(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(name);
    // Joining a rooted path to the base would replace the base instead of extending it.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Refused anywhere in the name, even where the result would stay inside, as in "a/../b".
    for (const fs::path& part : rel)
        if (part == "..") return std::nullopt;
    // A name ending in a separator means a folder, not a file.
    if (!rel.has_filename()) return std::nullopt;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::path(DataDir::Path()), ec);
    if (ec) return std::nullopt;
    // The weak form resolves links in the part that exists and accepts a rest that does not, so a
    // file still to be created can pass.
    fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return std::nullopt;
    // A link inside the folder must not lead out of it either.
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // The comparison goes part by part: "/data2/x" does not count as inside "/data", although the
    // text begins the same. The whole base must match and something must follow it, so the folder
    // itself is refused.
    if (b != base.end() || f == full.end()) return std::nullopt;
    return full.string();
}

bool LevelDataFormater::SyncLevelDataToTxt() {
    namespace fs = std::filesystem;
    auto path = DevFilePath(fileName);
    if (!path) {
        logText = "导出失败: no place for " + std::string(fileName) + " in the data folder";
        Log::Error(logText);
        return false;
    }
    std::error_code ec;
    if (fs::exists(*path, ec)) {
        // Windows file time: 100 ns ticks since 1601-01-01.
        long long fileTime = Clock::Now().ticks - DateTime::FromParts(1601, 1, 1).ticks;
        // The ticks go in front of the name, in the same folder, so each export keeps its own old
        // copy.
        fs::path aside = fs::path(*path).parent_path() / (std::to_string(fileTime) + fileName);
        fs::copy_file(*path, aside, fs::copy_options::overwrite_existing, ec);
        // A failed copy is only a warning; the export goes on and replaces the old table.
        if (ec) Log::Warning("level export: could not keep the old table aside: " + ec.message());
    }
    std::string text = GetSheetHead() + "\n";
    // The last row gets a line feed as well; ParseLvItems takes the empty line this leaves as an
    // empty last element.
    for (size_t i = 0; i < allLevelDatas.size(); ++i) text += WriteLine(int(i)) + "\n";
    if (!WriteWholeFile(*path, text)) {
        logText = "导出失败: cannot write " + *path;
        Log::Error(logText);
        return false;
    }
    logText = "导出完成，生成文件: " + *path + "\n总共导出关卡数: " + std::to_string(allLevelDatas.size());
    Log::Info(logText);
    return true;
}

bool LevelDataFormater::VerifyLvItems() {
    // Besides refreshing the rows, this makes table 1 live again until the next CheckConfig.
    LoadToLvItems();
    bool same = true;
    for (size_t i = 0; i < allLevelDatas.size() && same; ++i) {
        const LevelData& d = allLevelDatas[i];
        // A level missing from table 1 counts as a difference; the loop ends at the first one
        // found.
        const LvItem* r = i < levelConfig1.size() && levelConfig1[i] ? &*levelConfig1[i] : nullptr;
        // Of each star's reward only the gold takes part in the comparison.
        same = r && r->needKill == d.needKill && r->speed == d.speed && r->stamina == d.stamina &&
               r->allInOne == d.allInOne && r->preSpawn == d.preSpawn &&
               r->star1reward.goldReward == d.star1reward.goldReward &&
               r->star2reward.goldReward == d.star2reward.goldReward &&
               r->star3reward.goldReward == d.star3reward.goldReward;
        if (!same) Log::Error("VerifyLvItems: level " + std::to_string(i) + " differs");
    }
    logText = same ? "校验成功，解析结果和原始LevelData相等" : "校验失败，发现不相等的元素";
    if (same) Log::Info(logText);
    else Log::Error(logText);
    return same;
}

int LevelDataFormater::CountKillable(const LvItem& item) {
    int count = 0;
    auto add = [&](const LvItem::MobRows& rows) {
        // Counts occurrences, not kinds: a row of 1, 24, 1, -1 adds 2.
        for (const auto& row : rows)
            for (int id : row)
                if (id != -1 && id != 24 && id != 35) ++count;
    };
    add(item.GetPreSpawnMobs());
    add(item.GetMobDeployFromOne());
    return count;
}

bool LevelDataFormater::CheckDataValidity(const std::string& tableText, std::vector<std::string>* lines) {
    auto emit = [&](LogLevel level, const std::string& text) {
        Log::Write(level, text);
        if (lines) lines->push_back(text);
    };
    LvTable table;
    try {
        table = ParseLvItems(LoadTxt(LevelTextAsset{"", tableText}));
    } catch (const std::exception& e) {
        emit(LogLevel::Error, std::string("level table does not parse: ") + e.what());
        return false;
    }
    bool valid = true;
    for (size_t i = 0; i < table.size(); ++i) {
        // The empty last element is reported and skipped without making the table invalid.
        if (!table[i]) {
            emit(LogLevel::Warning, Format("<color=#FF0000>第{0}行数据为空，跳过</color>", {std::to_string(i)}));
            continue;
        }
        const LvItem& it = *table[i];
        int count = 0;
        // The spawn strings are still raw text after parsing, so a bad id can surface here. It
        // fails the check, but the remaining levels are still counted.
        try {
            count = CountKillable(it);
        } catch (const std::exception& e) {
            emit(LogLevel::Error, "level " + std::to_string(it.levelId) + ": " + e.what());
            valid = false;
            continue;
        }
        const std::string id = std::to_string(it.levelId), n = std::to_string(count), need = std::to_string(it.needKill);
        // With 30 killable and 32 needed the level fails with a gap of 2; an equal count passes.
        if (count < it.needKill) {
            valid = false;
            emit(LogLevel::Error, Format("第{0}关可杀怪物数量:{1}; <color=#FF0000>小于</color>需要杀怪数:{2}  差{3}",
                                         {id, n, need, std::to_string(it.needKill - count)}));
        } else {
            emit(LogLevel::Info, Format("第{0}关可杀怪物数量:{1}; <color=#00FF00>大于</color>需要杀怪数:{2} 差{3}",
                                        {id, n, need, std::to_string(count - it.needKill)}));
        }
    }
    return valid;
}

bool LevelDataFormater::CheckDataValidity(const std::string& statFileName) {
    if (!levelTxt2) {
        Log::Error("CheckDataValidity: table \"levelData 2\" is not set");
        return false;
    }
    std::vector<std::string> lines;
    bool valid = CheckDataValidity(levelTxt2->text, &lines);
    // Without a file name the lines go to the log only.
    if (statFileName.empty()) return valid;
    auto path = DevFilePath(statFileName);
    if (!path) {
        Log::Error("CheckDataValidity: refused statistics file name \"" + statFileName + "\"");
        // A refused name or a failed write gives false whatever the table check found, so false
        // alone does not mean a bad table.
        return false;
    }
    std::error_code ec;
    // The name may contain subfolders. An error here is not looked at, because the write below
    // then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ec);
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    if (!WriteWholeFile(*path, text)) {
        Log::Error("CheckDataValidity: cannot write " + *path);
        return false;
    }
    return valid;
}

int LevelDataFormater::ReadLevelDifficulty() const {
    // A source set by the owner wins outright, and the context is not consulted.
    if (levelDifficulty) return levelDifficulty();
    // Looked up on every call, so remote settings that arrive after the start count from the next
    // check.
    GameContext* ctx = GetComponent<GameContext>();
    if (ctx && ctx->remoteConfig) return ctx->remoteConfig->Get_level_difficulty_config();
    return 1;  // the setting's default
}

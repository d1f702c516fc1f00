/*
 * Reads the per-level assets from a tab-separated file and turns their monster text into lists of
 * ids. LoadAssets reads the file and hands its text to ParseAssets, which fills one LevelData per
 * line. The spawn strings stay raw until GetMobDeployFromOne or GetPreSpawnMobs splits them, rows
 * at semicolons and ids at commas, so a bad id throws there and not at load.
 */
#include "core/levels/level_data.h"

#include <fstream>
#include <sstream>

#include "core/levels/lv_item.h"
#include "platform/engine/log.h"

using namespace qv;
using level_text::Split;
using level_text::TryParseInt;

namespace {

constexpr int kRewardColumns = 24;
// Nine leading columns, three stars of eight amounts and two spawn strings make 35. AssetHeader
// and the cell order in ParseAssets must change together with this.
constexpr int kColumns = 9 + kRewardColumns + 2;

// Walks the eight amounts of a reward in table order.
template <class F>
void EachAmount(AchievementReward& r, F&& f) {
    auto visit = [&](const char*, int& v) { f(v); };
    r.fields(visit);
}

}  // namespace

std::vector<std::string> LevelData::GetLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view p : Split(text, ';')) lines.emplace_back(p);
    return lines;
}

std::vector<std::vector<int>> LevelData::GetMobDeploy(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> result;
    result.reserve(rows.size());
    for (const std::string& row : rows) {
        std::vector<int> ids;
        for (std::string_view cell : Split(row, ',')) {
            // "1,,2" gives {1, 2}. A row with no ids still yields an empty list, so the rows keep
            // their positions.
            if (cell.empty()) continue;
            int id = 0;
            if (!TryParseInt(cell, id)) throw LevelConfigError("LevelData: not a monster id: \"" + std::string(cell) + "\"");
            ids.push_back(id);
        }
        result.push_back(std::move(ids));
    }
    return result;
}

std::vector<std::vector<int>> LevelData::GetMobDeployFromOne() {
    auto lines = GetLines(allInOne);
    // Expanding the rounds also refreshes roundCount: "1,2;3" sets it to 2.
    roundCount = int(lines.size());
    return GetMobDeploy(lines);
}

std::vector<std::vector<int>> LevelData::GetPreSpawnMobs() const {
    // Empty text means no rows at all, not one empty row.
    if (preSpawn.empty()) return {};
    return GetMobDeploy(GetLines(preSpawn));
}

const std::string& LevelData::AssetHeader() {
    static const std::string header = [] {
        std::string h = "levelId\tlevelName\tdescription\tenvPrefab\tBGM\tstamina\tspeed\tneedKill\troundCount";
        AchievementReward r;
        for (int star = 1; star <= 3; ++star) {
            auto visit = [&](const char* name, int&) { h += "\tstar" + std::to_string(star) + "." + name; };
            r.fields(visit);
        }
        h += "\tpreSpawn\tallInOne";
        return h;
    }();
    return header;
}

std::vector<LevelData> LevelData::ParseAssets(const std::string& text) {
    std::vector<LevelData> assets;
    auto lines = Split(text, '\n');
    // The header names the columns; a final line feed leaves one empty line, not an asset.
    size_t last = lines.size();
    if (last > 1 && lines[last - 1].empty()) --last;
    for (size_t k = 1; k < last; ++k) {
        std::string_view line = lines[k];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto cells = Split(line, '\t');
        LevelData d;
        bool ok = cells.size() == size_t(kColumns);
        auto num = [&](size_t c, int& out) {
            // After the first failure the later reads do nothing, and a wrong cell count never
            // gets as far as indexing.
            if (ok && !TryParseInt(cells[c], out)) ok = false;
        };
        if (ok) {
            num(0, d.levelId);
            d.levelName = std::string(cells[1]);
            d.description = std::string(cells[2]);
            d.envPrefab = std::string(cells[3]);
            d.BGM = std::string(cells[4]);
            num(5, d.stamina);
            num(6, d.speed);
            num(7, d.needKill);
            num(8, d.roundCount);
            // The rewards take cells 9 to 32, which leaves c at 33 for preSpawn and 34 for
            // allInOne.
            size_t c = 9;
            for (AchievementReward* r : {&d.star1reward, &d.star2reward, &d.star3reward})
                EachAmount(*r, [&](int& v) { num(c++, v); });
            d.preSpawn = std::string(cells[c++]);
            d.allInOne = std::string(cells[c]);
        }
        if (!ok) {
            Log::Error("LevelData assets: line " + std::to_string(k) + " does not read (" +
                       std::to_string(cells.size()) + " cells, " + std::to_string(kColumns) +
                       " expected); level " + std::to_string(k - 1) + " keeps default values");
            d = LevelData{};
            d.levelId = int(k - 1);
        }
        assets.push_back(std::move(d));
    }
    return assets;
}

std::vector<LevelData> LevelData::LoadAssets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("LevelData assets: cannot read " + path);
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseAssets(ss.str());
}

std::string LevelData::ShippedAssetsPath() { return std::string(QV_DATA_ROOT_DIR) + "/levels/LevelDatas.txt"; }

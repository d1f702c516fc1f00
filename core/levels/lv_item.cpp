/*
 * Turns the text columns of a level row into boards of monster ids and a grass grid. Split cuts
 * the text into rows and cells, TryParseInt reads each cell, and Format builds the log messages.
 * Both monster lists pass through GetMobDeploy, which logs a faulty cell and leaves it empty
 * instead of giving up the level. Only an empty round list is refused, with a LevelConfigError.
 */
#include "core/levels/lv_item.h"

#include <charconv>

#include "platform/engine/log.h"

using namespace qv;

namespace level_text {

// The parts are views into text, so the caller's string must outlive them; GetLines copies them
// into strings for that reason.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Accepts the whole text or nothing: "12a" and numbers beyond 32 bits fail, and out then keeps its
// old value.
bool TryParseInt(std::string_view text, int& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign, so the plus is removed here. The second test
    // stops "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// Works in one pass, so braces inside an inserted text are not expanded again. A placeholder
// without a matching argument, such as {2} with two arguments, is copied as it stands.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            int n = 0;
            if (close != std::string_view::npos && TryParseInt(pattern.substr(i + 1, close - i - 1), n) && n >= 0 &&
                size_t(n) < args.size()) {
                out += *(args.begin() + n);
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace level_text

using level_text::Format;
using level_text::Split;
using level_text::TryParseInt;

std::vector<std::string> LvItem::GetLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view p : Split(text, ';')) lines.emplace_back(p);
    return lines;
}

// Gives one board row per input row, whatever the text holds: "3,51,x" becomes 3 followed by five
// times -1, because 51 is out of range, x is no number and three cells are missing. An empty row
// becomes six empty cells.
LvItem::MobRows LvItem::GetMobDeploy(const std::vector<std::string>& rows) {
    MobRows result;
    result.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& text = rows[r];
        const std::string rs = std::to_string(r);
        if (text.empty()) Log::Warning(Format("配置错误:第{0}行为空行", {rs}));
        auto cells = Split(text, ',');
        if (cells.size() != size_t(COL))
            Log::Warning(Format("配置错误:第{0}行怪物数为{1}", {rs, std::to_string(cells.size())}));
        std::vector<int> ids;
        ids.reserve(cells.size());
        for (size_t c = 0; c < cells.size(); ++c) {
            int id = 0;
            if (!TryParseInt(cells[c], id)) {
                Log::Warning(Format("配置错误:第{0}行，第{1}个, 元数据为:{2}", {rs, std::to_string(c), cells[c]}));
                id = -1;
            } else if (id < MIN_MOB_ID || id > MAX_MOB_ID) {
                // The level stays playable: the cell is left empty.
                Log::Error(Format("配置错误，怪物id非法:{0}, 原始字符:{1}；第{2}行，第{3}列",
                                  {std::to_string(id), cells[c], rs, std::to_string(c)}));
                id = -1;
            }
            ids.push_back(id);
        }
        // Every row is one board row: missing cells stay empty, cells past the board go.
        ids.resize(size_t(COL), -1);
        result.push_back(std::move(ids));
    }
    return result;
}

LvItem::MobRows LvItem::GetMobDeployFromOne() const {
    Log::Info("==== 解析战斗回合刷怪====");
    if (allInOne.empty()) {
        Log::Error("回合刷怪配置为空");
        throw LevelConfigError("回合刷怪配置为空");
    }
    return GetMobDeploy(GetLines(allInOne));
}

// Works on the raw text, so a level can be searched without the log lines that GetMobDeploy writes
// for faulty cells. An empty list splits into one empty cell, which does not parse and matches
// nothing.
bool LvItem::HoldsAny(const std::vector<int>& ids) const {
    for (const std::string* text : {&allInOne, &preSpawn})
        for (std::string_view row : Split(*text, ';'))
            for (std::string_view cell : Split(row, ',')) {
                int id = 0;
                if (TryParseInt(cell, id))
                    for (int want : ids)
                        if (id == want) return true;
            }
    return false;
}

// Empty text needs its own case, since Split would return one part for it. Otherwise the count
// equals the rows of GetMobDeployFromOne, a trailing ";" included: "1;2;" counts 3.
int LvItem::RoundCount() const { return allInOne.empty() ? 0 : int(Split(allInOne, ';').size()); }

LvItem::MobRows LvItem::GetPreSpawnMobs() const {
    Log::Info("==== 解析开局预刷怪====");
    // Having no rows is normal here, unlike for the rounds. Without this return the empty text
    // would be parsed into one row of empty cells, with warnings.
    if (preSpawn.empty()) {
        Log::Info("开局预刷怪为空");
        return {};
    }
    return GetMobDeploy(GetLines(preSpawn));
}

std::optional<LvItem::GrassGrid> LvItem::GetGrasses() const {
    Log::Info("==== 解析草地配置====");
    if (grasses.empty()) return std::nullopt;
    // Starts as all zeros, so cells that are missing or faulty count as no grass.
    GrassGrid grid{};
    // Grass rows are separated by a single space, not by ";" as monster rows are; two spaces in a
    // row would produce an empty row between them.
    auto rows = Split(grasses, ' ');
    if (rows.size() != size_t(ROW)) Log::Error(Format("草地配置错误:行数应为9，当前为:{0}", {std::to_string(rows.size())}));
    // Bounded by the grid as well as by the text, so surplus rows are logged above and then
    // ignored.
    for (size_t i = 0; i < rows.size() && i < size_t(ROW); ++i) {
        auto cells = Split(rows[i], ',');
        if (cells.size() != size_t(COL))
            Log::Error(Format("草地配置错误:一行应有6个，当前为:{0}", {std::to_string(cells.size())}));
        for (size_t j = 0; j < cells.size() && j < size_t(COL); ++j) {
            int v = 0;
            const std::string is = std::to_string(i), js = std::to_string(j);
            if (!TryParseInt(cells[j], v)) {
                Log::Error(Format("草地配置错误{0},{1},原始数据{2}", {is, js, cells[j]}));
                grid[i][j] = 0;
            } else if (v != 0 && v != 1) {
                Log::Error(Format("草地配置错误{0},{1},值应该为0或1", {is, js}));
            } else {
                grid[i][j] = v;
            }
        }
    }
    return grid;
}

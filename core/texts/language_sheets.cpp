/*
 * Reads the language sheets, tab-separated text files, and keeps them parsed in memory. A request
 * by language id goes through Cached, which finds the file by kind and id, reads it and hands the
 * text to the parser of that kind. The parsers share SplitRows for lines and cells and the small
 * helpers for checking them. A bad row is logged and left out, so the rest of its sheet stays
 * usable. Sheets are handed out as shared, constant objects, one per kind and language until
 * ClearCache.
 */
#include "core/texts/language_sheets.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/host/settings.h"

using namespace qv;

namespace {

// Sheet names by kind, in language id order.
const std::array<const char*, LanguageSheets::kLanguageCount> kStaticNames = {
    "EnLanguage", "ZhLanguage", "ZhFanLanguage", "FaYu", "DeYu", "XiBanYa", "PuTaoYa", "TuErQi", "Russian"};
// These are file names, and the spelling varies between kinds (TuErQi there, TuerQi here), so one
// table cannot be derived from another.
const std::array<const char*, LanguageSheets::kLanguageCount> kTipsNames = {
    "EnTips", "ZhTips", "ZhFanTips", "FaTips", "DeTips", "XiBanYaTips", "PuTaoYaTips", "TuerQiTips", "RussianTips"};
const std::array<const char*, LanguageSheets::kLanguageCount> kTutorialNames = {
    "TutorialEn", "TutorialZh", "TutorialFan", "TutorialFa", "TutorialDe",
    "TutorialXiBanYa", "TutorialPuTaoYa", "TutorialTuerQi", "TutorialRussian"};
const std::array<const char*, LanguageSheets::kLanguageCount> kNewEnemyNames = {
    "NewEnemeyEnLanPackage", "NewEnemyZhLanPackage", "NewEnemyZhFanLanPackage",
    "NewEnemyFaLanPackage", "NewEnemyDeLanPackage", "NewEnemyXiBanYaLanPackage",
    "NewEnemyPuTaoYaLanPackage", "NewEnemyTuerQiLanPackage", "NewEnemyRussianLanPackage"};

struct Line {
    int number;  // 1-based, as an editor shows it
    std::vector<std::string> cells;
};

// The rows of a sheet file: comments and empty lines skipped, a final '\r' and a leading
// byte-order mark dropped.
std::vector<Line> SplitRows(const std::string& text) {
    std::vector<Line> rows;
    size_t start = 0;
    // Without this skip the mark would become part of the first cell, or hide a '#' that opens the
    // first line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;
    int number = 0;
    // With <=, a text ending in a newline gives one last empty line, which is skipped below; end +
    // 1 then passes the size and ends the loop. An empty text likewise gives no rows.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Skipped lines are counted too, so that logged numbers match the file.
        ++number;
        start = end + 1;
        // Must come before the empty test, or a blank line ending in "\r\n" would count as a row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Line row{number, {}};
        size_t from = 0;
        // Empty cells are kept, so columns hold their places: "a\t\tb" gives "a", "" and "b", and
        // a final tab adds an empty cell.
        for (;;) {
            size_t tab = line.find('\t', from);
            row.cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The whole cell must be a number apart from spaces around it: " 12 " gives 12, while "12px", "+5"
// and an empty cell fail. A failed call can still have written to out ("12px" leaves 12 there), so
// callers must go by the result.
bool ParseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

std::string Where(const std::string& name, const Line& l) { return "language sheet " + name + " line " + std::to_string(l.number); }

bool HasCells(const std::string& name, const Line& l, size_t need) {
    if (l.cells.size() >= need) return true;
    Log::Error(Where(name, l) + ": expected at least " + std::to_string(need) + " tab-separated cells, found " +
               std::to_string(l.cells.size()) + "; row left out");
    return false;
}

// An optional font size cell: -1 when absent, empty or malformed (the last logged).
int FontSizeCell(const std::string& name, const Line& l, size_t col) {
    if (col >= l.cells.size() || l.cells[col].empty()) return -1;
    int v = -1;
    if (ParseInt(l.cells[col], v)) return v;
    Log::Warning(Where(name, l) + ": font size '" + l.cells[col] + "' is not a number; the label keeps its size");
    return -1;
}

std::string Cell(const Line& l, size_t col) { return col < l.cells.size() ? l.cells[col] : std::string(); }

// Binary mode leaves the bytes as they are; SplitRows deals with the line ends. The ok flag tells
// an unreadable file from an empty one, as both return an empty text.
std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    if (!ok) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns null only for an id outside the range. A file that cannot be read is cached as a sheet
// without rows, so its error is logged once and the file is not tried again until ClearCache.
template <class Sheet, class Parse>
std::shared_ptr<const Sheet> Cached(std::array<std::shared_ptr<const Sheet>, LanguageSheets::kLanguageCount>& cache,
                                    SheetKind kind, int lanId, Parse parse) {
    if (lanId < 0 || lanId >= LanguageSheets::kLanguageCount) return nullptr;
    auto& slot = cache[size_t(lanId)];
    if (!slot) {
        const std::string name = LanguageSheets::SheetName(kind, lanId);
        const std::string path = LanguageSheets::SheetPath(name);
        bool ok = false;
        std::string text = ReadFile(path, ok);
        if (!ok) Log::Error("language sheet " + name + " could not be read from " + path + "; it has no rows");
        slot = std::make_shared<const Sheet>(parse(name, text));
    }
    return slot;
}

std::array<std::shared_ptr<const StaticTextSheet>, LanguageSheets::kLanguageCount> g_static;
std::array<std::shared_ptr<const TipsSheet>, LanguageSheets::kLanguageCount> g_tips;
std::array<std::shared_ptr<const TutorialSheet>, LanguageSheets::kLanguageCount> g_tutorial;
std::array<std::shared_ptr<const NewEnemySheet>, LanguageSheets::kLanguageCount> g_newEnemy;

}  // namespace

// Without a comma, find returns npos and the whole string is the font.
std::string NewEnemyData::GetFont(const std::string& fontInfo) const { return fontInfo.substr(0, fontInfo.find(',')); }

// Takes what stands between the first comma and the second, or the end. In "FontA,24,1" the commas
// are at 5 and 8, so 8 - 5 - 1 = 2 characters are read, giving 24.
int NewEnemyData::GetFontSize(const std::string& fontInfo) const {
    size_t comma = fontInfo.find(',');
    std::string piece = comma == std::string::npos ? std::string() : fontInfo.substr(comma + 1, fontInfo.find(',', comma + 1) - comma - 1);
    int v = -1;
    if (ParseInt(piece, v)) return v;
    Log::Error("new-enemy font info '" + fontInfo + "' has no size after its comma");
    return -1;
}

std::string LanguageSheets::SheetName(SheetKind kind, int lanId) {
    if (lanId < 0 || lanId >= kLanguageCount) return {};
    switch (kind) {
        case SheetKind::StaticText: return kStaticNames[size_t(lanId)];
        case SheetKind::Tips: return kTipsNames[size_t(lanId)];
        case SheetKind::Tutorial: return kTutorialNames[size_t(lanId)];
        case SheetKind::NewEnemy: return kNewEnemyNames[size_t(lanId)];
    }
    // Reached only by a kind outside the enumeration.
    return {};
}

// Tips in language 0, for example, come from lang/EnTips.tsv under the data root.
std::string LanguageSheets::SheetPath(const std::string& name) { return Settings::DataRoot() + "/lang/" + name + ".tsv"; }

StaticTextSheet LanguageSheets::ParseStaticText(const std::string& name, const std::string& text) {
    StaticTextSheet sheet{name, name, {}};
    for (const Line& l : SplitRows(text)) {
        if (!HasCells(name, l, 2)) continue;
        StaticTextData row;
        // Counts the rows kept so far, so a row left out makes no gap in the indexes.
        row.index = int(sheet.dataArray.size());
        row.item = l.cells[0];
        row.id = row.item;
        row.content = l.cells[1];
        row.font = Cell(l, 2);
        row.fontsize = FontSizeCell(name, l, 3);
        sheet.dataArray.push_back(std::move(row));
    }
    return sheet;
}

TipsSheet LanguageSheets::ParseTips(const std::string& name, const std::string& text) {
    TipsSheet sheet{name, name, {}};
    for (const Line& l : SplitRows(text)) {
        if (!HasCells(name, l, 2)) continue;
        int number = -1;
        // The written number is only checked, never used. If row 1 of 0, 1, 2 lacks its text and
        // is left out, the row numbered 2 lands at position 1, is shown as tip 1 and causes this
        // warning.
        if (!ParseInt(l.cells[0], number) || number != int(sheet.dataArray.size()))
            Log::Warning(Where(name, l) + ": tip '" + l.cells[0] + "' stands at position " + std::to_string(sheet.dataArray.size()) +
                         "; a tip's number is its position");
        sheet.dataArray.push_back({l.cells[1]});
    }
    return sheet;
}

TutorialSheet LanguageSheets::ParseTutorial(const std::string& name, const std::string& text) {
    TutorialSheet sheet{name, name, {}};
    for (const Line& l : SplitRows(text)) {
        if (!HasCells(name, l, 2)) continue;
        TutorialData row;
        // The id stays text and need not be a number; index is the row's position among those
        // kept.
        row.id = l.cells[0];
        row.index = int(sheet.dataArray.size());
        row.content = l.cells[1];
        row.font = Cell(l, 2);
        row.fontsize = FontSizeCell(name, l, 3);
        sheet.dataArray.push_back(std::move(row));
    }
    return sheet;
}

NewEnemySheet LanguageSheets::ParseNewEnemy(const std::string& name, const std::string& text) {
    NewEnemySheet sheet{name, name, {}};
    for (const Line& l : SplitRows(text)) {
        if (!HasCells(name, l, 5)) continue;
        NewEnemyData row;
        // Unlike in the other sheets, index is the monster id from the file, not the position, so
        // a row without a valid one cannot be kept. Repeated ids are not checked, and both rows
        // stay.
        if (!ParseInt(l.cells[0], row.index)) {
            Log::Error(Where(name, l) + ": monster id '" + l.cells[0] + "' is not a number; row left out");
            continue;
        }
        row.id = l.cells[0];
        row.item = l.cells[1];
        row.desc = l.cells[2];
        row.attlevel = l.cells[3];
        row.hplevel = l.cells[4];
        // The three font cells are optional and empty when absent; only the first five cells are
        // required.
        row.namefontinfo = Cell(l, 5);
        row.descfontinfo = Cell(l, 6);
        row.attandhpfontinfo = Cell(l, 7);
        sheet.dataArray.push_back(std::move(row));
    }
    return sheet;
}

std::shared_ptr<const StaticTextSheet> LanguageSheets::StaticText(int lanId) {
    return Cached(g_static, SheetKind::StaticText, lanId, &LanguageSheets::ParseStaticText);
}
std::shared_ptr<const TipsSheet> LanguageSheets::Tips(int lanId) { return Cached(g_tips, SheetKind::Tips, lanId, &LanguageSheets::ParseTips); }
std::shared_ptr<const TutorialSheet> LanguageSheets::Tutorial(int lanId) {
    return Cached(g_tutorial, SheetKind::Tutorial, lanId, &LanguageSheets::ParseTutorial);
}
std::shared_ptr<const NewEnemySheet> LanguageSheets::NewEnemy(int lanId) {
    return Cached(g_newEnemy, SheetKind::NewEnemy, lanId, &LanguageSheets::ParseNewEnemy);
}

// Drops only the cache's own references. Whoever still holds a sheet, such as the tips object,
// keeps the old one, while the next request reads the file again.
void LanguageSheets::ClearCache() {
    g_static = {};
    g_tips = {};
    g_tutorial = {};
    g_newEnemy = {};
}

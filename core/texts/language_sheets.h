#pragma once
// The language sheets: four kinds of designer text (static interface texts, toast tips,
// tutorial lines, new-enemy cards), one sheet of each kind per interface language. A sheet
// is a file data/lang/<sheet name>.tsv: UTF-8, one row per line, cells split by a tab, lines
// starting with '#' and empty lines skipped. Every language holds the same rows in the same
// order (data/README.md lists the columns). Sheets are loaded once per process and shared.
#include <array>
#include <memory>
#include <string>
#include <vector>

// Rows. Their fields are read through the properties of the same name.
struct StaticTextData {
    std::string id;
    int index = 0;  // the row's own position
    std::string item;
    std::string content;
    std::string font;
    int fontsize = -1;  // -1 keeps the label's size
    const std::string& ID() const { return id; }
    int Index() const { return index; }
    const std::string& Item() const { return item; }
    const std::string& Content() const { return content; }
    const std::string& Font() const { return font; }
    int Fontsize() const { return fontsize; }
};

struct TipsData {
    std::string tips;
    const std::string& Tips() const { return tips; }
};

struct TutorialData {
    std::string id;
    int index = 0;
    std::string content;
    std::string font;
    int fontsize = -1;
    const std::string& ID() const { return id; }
    int Index() const { return index; }
    const std::string& Content() const { return content; }
    const std::string& Font() const { return font; }
    int Fontsize() const { return fontsize; }
};

struct NewEnemyData {
    std::string id;
    int index = 0;  // the monster kind the row describes
    std::string item;
    std::string desc;
    std::string attlevel;
    std::string hplevel;
    std::string namefontinfo;  // "font name,size"
    std::string descfontinfo;
    std::string attandhpfontinfo;
    const std::string& ID() const { return id; }
    int Index() const { return index; }
    const std::string& Item() const { return item; }
    const std::string& Desc() const { return desc; }
    const std::string& Attlevel() const { return attlevel; }
    const std::string& Hplevel() const { return hplevel; }
    const std::string& Namefontinfo() const { return namefontinfo; }
    const std::string& Descfontinfo() const { return descfontinfo; }
    const std::string& Attandhpfontinfo() const { return attandhpfontinfo; }
    // The font name of a font info: the text before the first comma.
    std::string GetFont(const std::string& fontInfo) const;
    // The size after the comma; -1 (logged) when it is missing or not a number.
    int GetFontSize(const std::string& fontInfo) const;
};

template <class Row>
struct LanguageSheet {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<Row> dataArray;  // never missing: a sheet without rows has an empty array
};
using StaticTextSheet = LanguageSheet<StaticTextData>;
using TipsSheet = LanguageSheet<TipsData>;
using TutorialSheet = LanguageSheet<TutorialData>;
using NewEnemySheet = LanguageSheet<NewEnemyData>;

enum class SheetKind { StaticText, Tips, Tutorial, NewEnemy };

class LanguageSheets {
public:
    static constexpr int kLanguageCount = 9;

    // The sheet of a kind in language lanId ("EnLanguage", "ZhTips", "TutorialFan", ...);
    // empty outside 0..8.
    static std::string SheetName(SheetKind kind, int lanId);
    // <data root>/lang/<name>.tsv
    static std::string SheetPath(const std::string& name);

    // The shipped sheet, read on first use and kept; null for an id outside 0..8. A file
    // that cannot be read gives a sheet without rows (logged).
    static std::shared_ptr<const StaticTextSheet> StaticText(int lanId);
    static std::shared_ptr<const TipsSheet> Tips(int lanId);
    static std::shared_ptr<const TutorialSheet> Tutorial(int lanId);
    static std::shared_ptr<const NewEnemySheet> NewEnemy(int lanId);

    // A sheet from its file's text; a malformed line is logged with the sheet and line
    // number and left out.
    static StaticTextSheet ParseStaticText(const std::string& name, const std::string& text);
    static TipsSheet ParseTips(const std::string& name, const std::string& text);
    static TutorialSheet ParseTutorial(const std::string& name, const std::string& text);
    static NewEnemySheet ParseNewEnemy(const std::string& name, const std::string& text);

    // Forgets the loaded sheets (tests that point the data root elsewhere).
    static void ClearCache();
};

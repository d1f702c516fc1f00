#pragma once
// The two level tables of the context object: parsed once when the component is created,
// one of them live as chosen by the remote setting "level_difficulty", checked every 3 s.
// Also the designers' tools for exporting and checking tables (never called by the game).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/levels/level_data.h"
#include "core/levels/lv_item.h"
#include "platform/engine/component.h"

// A text asset: the designer's reference to a table file's text.
struct LevelTextAsset {
    std::string name;
    std::string text;
    // Reads a file; null with an error logged when it cannot be read.
    static std::shared_ptr<const LevelTextAsset> Load(const std::string& path, const std::string& name);
};

class LevelDataFormater : public qv::Component {
public:
    // Element i is level index i; an element is empty for the empty last line that a final
    // line feed leaves.
    using LvTable = std::vector<std::optional<LvItem>>;

    static constexpr const char* fileName = "levelData.txt";
    static constexpr float CHECK_CONFIG_INTERVAL = 3.0f;

    std::shared_ptr<const LevelTextAsset> levelTxt;   // table 1
    std::shared_ptr<const LevelTextAsset> levelTxt2;  // table 2, the other difficulty
    std::vector<LevelData> allLevelDatas;             // developer tools only
    std::string logText;                              // developer tools' report
    LvTable levelConfig1;
    LvTable levelConfig2;

    // Where "level_difficulty" comes from; unset, the context's remote settings answer.
    std::function<int()> levelDifficulty;

    // The live table.
    const LvTable& lvItems() const { return liveTable_ == 2 ? levelConfig2 : levelConfig1; }
    int LiveTableNumber() const { return liveTable_; }
    // The live row of a level, or null (no such level, an empty row, or no table loaded).
    const LvItem* GetLvItem(int levelIndex) const;
    LvItem* GetLvItem(int levelIndex);

    // The live table may switch every 3 s. A level keeps the row it started with: the Fight
    // latches a copy, and the stamina payment, the board and the reward all read that copy.
    LvItem* LatchLvItem(int levelIndex);
    // The latched copy of that level, or null when another level (or none) is latched.
    LvItem* GetLatchedLvItem(int levelIndex);
    void ReleaseLatch();

    // The shipped tables, data/levels/levelData.txt and "levelData 2.txt".
    static std::string ShippedTablePath(int table);
    // What the context template sets: both shipped tables (before the component wakes).
    void SetShippedTables();

    void Awake() override;
    void Start() override;

    void LoadToLvItems();
    void CheckConfig();
    static std::vector<std::string> LoadTxt(const LevelTextAsset& asset);
    // Throws LevelConfigError for an empty row before the last line or a cell of columns
    // 0 to 27 that is not a whole number.
    static LvTable ParseLvItems(const std::vector<std::string>& lines);
    static std::optional<LvItem> ReadLine(const std::string& line);

    // ---- developer tools ----
    static std::string GetSheetHead();
    std::string WriteLine(int index) const;
    // Writes "levelData.txt" into the data folder from allLevelDatas, keeping an existing
    // file aside under a name that starts with the current file time.
    bool SyncLevelDataToTxt();
    // Reloads the tables and compares table 1 with allLevelDatas.
    bool VerifyLvItems();
    // Counts each level's killable monsters against its kill target (table 2, as the
    // designers check it) and writes the lines to statFileName inside the data folder when
    // one is given. True when every level can reach its target.
    bool CheckDataValidity(const std::string& statFileName = "");
    // The same check over any table text; the lines go to lines when given.
    static bool CheckDataValidity(const std::string& tableText, std::vector<std::string>* lines);
    // Killable monsters of a row: every id of its pre-spawned rows and rounds but -1, the
    // brick (24) and the black hole (35).
    static int CountKillable(const LvItem& item);
    bool ExportReadable() { return false; }
    // A file inside the data folder, or nothing for a name that is empty, absolute or would
    // lead out of it.
    static std::optional<std::string> DevFilePath(const std::string& name);

    template <class M>
    static void Methods(M& m) {
        m.add("CheckConfig", &LevelDataFormater::CheckConfig);
    }
    QV_METHODS(LevelDataFormater)

private:
    int ReadLevelDifficulty() const;
    void UseTable(int wanted);
    static LvTable LoadTable(const std::shared_ptr<const LevelTextAsset>& asset, const char* which);

    int liveTable_ = 1;
    std::optional<LvItem> latched_;
    int latchedIndex_ = -1;
};

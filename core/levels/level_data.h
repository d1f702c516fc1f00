#pragma once
// The per-level designer asset: the battle's music and environment, the speed that decides
// the monsters' run dust, and the older copy of the level's tuning that the developer tools
// export to and verify against table 1.
#include <string>
#include <vector>

#include "core/records/achievement_reward.h"

class LevelData {
public:
    int levelId = 0;
    std::string levelName;
    std::string description;
    int needKill = 0;
    std::string envPrefab;  // path of the environment's object template
    std::string BGM;        // name of the battle music clip
    AchievementReward star1reward;
    AchievementReward star2reward;
    AchievementReward star3reward;
    int stamina = 2;
    int roundCount = 0;
    std::string allInOne;
    int speed = 1;
    std::string preSpawn;

    // Same shapes as LvItem's, without checks: empty cells are skipped and every other cell
    // is read as an integer (a cell that is not one throws LevelConfigError).
    std::vector<std::vector<int>> GetMobDeployFromOne();
    std::vector<std::vector<int>> GetPreSpawnMobs() const;
    static std::vector<std::string> GetLines(const std::string& text);
    static std::vector<std::vector<int>> GetMobDeploy(const std::vector<std::string>& rows);

    // The assets file: a header line, then one tab-separated line per level with the
    // columns of AssetHeader(). A line that does not read logs an error and leaves a default
    // asset in its place, so element i stays level i.
    static std::vector<LevelData> ParseAssets(const std::string& text);
    // Reads a file; an unreadable file logs an error and gives no assets.
    static std::vector<LevelData> LoadAssets(const std::string& path);
    // The shipped file, data/levels/LevelDatas.txt.
    static std::string ShippedAssetsPath();
    static const std::string& AssetHeader();
};

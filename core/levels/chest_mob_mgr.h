#pragma once
// The treasure-chest records: which levels hold a chest monster, what it pays, and whether the
// player has taken it. The table is designer data (data/levels/chestMobConfig.txt); each taken
// chest is the preference "chestRecord" + level, 1 once taken. Taking a chest and crediting
// what it pays happen in one saved step (PayChest), so a stop never leaves one without the other.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

struct ChestMob {
    int level = 0;
    int diamond = 0;
    int gold = 0;
    bool IsRedeemed() const { return redeemed_; }
    void IsRedeemed(bool v) { redeemed_ = v; }

private:
    bool redeemed_ = false;
};

// The designer's table, in file order.
struct ChestMobConfig {
    std::vector<ChestMob> baoXiangGuaiPeiZhi;
    // Reads the tab-separated table (a header line, then level, diamond, gold); a line that
    // does not parse is logged and left out.
    static ChestMobConfig Load(const std::string& path);
    static std::string ShippedPath();
};

class ChestMobMgr : public qv::Component {
public:
    static constexpr const char* SAVE_TAG = "chestRecord";
    ChestMobConfig chestMobConfig;

    void Awake() override;
    // Builds the map from the table (the first of two entries for a level counts, the second
    // is logged) and reads the records. Awake runs it; a second call rebuilds.
    void Build();

    // 0 the level has no chest, 1 a chest not yet taken, 2 its chest taken.
    int GetLevelChestState(int level) const;
    bool IsLevelHasChest(int level) const;
    // True when the level has no chest.
    bool IsChestRedeemed(int level) const;
    // Marks the level's chest taken (its record is written); nothing for a level without one.
    void RedeemChest(int level);
    std::optional<ChestMob> GetChest(int level) const;

    // The chest of the level is taken and its gold and diamonds credited to the profile, saved
    // together. Returns what was paid; nothing when the level has no chest or it was taken.
    std::optional<ChestMob> PayChest(int level);

    static std::string Key(int level) { return SAVE_TAG + std::to_string(level); }

private:
    std::map<int, ChestMob> chestMobDict;
};

/*
 * Keeps the treasure chests as a map from level to payout and taken flag. Awake loads the shipped
 * table if none is set, builds the map from it and registers the component with the game context.
 * Queries answer from the map alone: the preferences are read in Build and written in RedeemChest,
 * which updates both. PayChest goes through RedeemChest and also credits the gold and diamonds.
 */
#include "core/levels/chest_mob_mgr.h"

#include <fstream>
#include <sstream>

#include "core/context/game_context.h"
#include "core/levels/lv_item.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

std::string ChestMobConfig::ShippedPath() { return std::string(QV_DATA_ROOT_DIR) + "/levels/chestMobConfig.txt"; }

ChestMobConfig ChestMobConfig::Load(const std::string& path) {
    ChestMobConfig config;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("ChestMobConfig: cannot read " + path + "; no level holds a chest");
        return config;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    auto lines = level_text::Split(text, '\n');
    // Starts at 1 to pass over the header, so i + 1 in the message is the line number counted from
    // 1.
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // With Windows line ends the carriage return would stay on the gold cell, and a blank line
        // would not look empty.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto cells = level_text::Split(line, '\t');
        ChestMob m;
        if (cells.size() != 3 || !level_text::TryParseInt(cells[0], m.level) ||
            !level_text::TryParseInt(cells[1], m.diamond) || !level_text::TryParseInt(cells[2], m.gold) ||
            m.diamond < 0 || m.gold < 0) {
            Log::Error("ChestMobConfig: line " + std::to_string(i + 1) + " of " + path + " is not level, diamond, gold");
            continue;
        }
        config.baoXiangGuaiPeiZhi.push_back(m);
    }
    return config;
}

void ChestMobMgr::Awake() {
    // A table filled in before Awake is kept; the shipped file is the fallback.
    if (chestMobConfig.baoXiangGuaiPeiZhi.empty()) chestMobConfig = ChestMobConfig::Load(ChestMobConfig::ShippedPath());
    Build();
    if (GameContext* gc = GetComponent<GameContext>()) gc->chestMgr = this;
}

void ChestMobMgr::Build() {
    chestMobDict.clear();
    for (const ChestMob& e : chestMobConfig.baoXiangGuaiPeiZhi) {
        if (chestMobDict.count(e.level)) {
            Log::Error("宝箱怪配置有重复，关卡:" + std::to_string(e.level));
            continue;
        }
        ChestMob m;
        m.level = e.level;
        m.gold = e.gold;
        m.diamond = e.diamond;
        chestMobDict.emplace(e.level, m);
    }
    // A missing record reads as 0, not taken; any other value counts as taken.
    for (auto& [level, m] : chestMobDict) m.IsRedeemed(PlayerPrefs::GetInt(Key(level), 0) != 0);
}

int ChestMobMgr::GetLevelChestState(int level) const {
    auto it = chestMobDict.find(level);
    if (it == chestMobDict.end()) return 0;
    return it->second.IsRedeemed() ? 2 : 1;
}

bool ChestMobMgr::IsLevelHasChest(int level) const { return chestMobDict.count(level) != 0; }

bool ChestMobMgr::IsChestRedeemed(int level) const {
    auto it = chestMobDict.find(level);
    // No chest answers true, so false means exactly that a chest is still waiting.
    return it == chestMobDict.end() || it->second.IsRedeemed();
}

void ChestMobMgr::RedeemChest(int level) {
    auto it = chestMobDict.find(level);
    if (it == chestMobDict.end()) return;
    PlayerPrefs::SetInt(Key(level), 1);
    it->second.IsRedeemed(true);
}

std::optional<ChestMob> ChestMobMgr::GetChest(int level) const {
    auto it = chestMobDict.find(level);
    if (it == chestMobDict.end()) return std::nullopt;
    return it->second;
}

std::optional<ChestMob> ChestMobMgr::PayChest(int level) {
    auto it = chestMobDict.find(level);
    // An already taken chest pays nothing, so a repeated call cannot credit it twice.
    if (it == chestMobDict.end() || it->second.IsRedeemed()) return std::nullopt;
    GameContext* gc = GameContext::instance.get();
    if (!gc) {
        // Nothing to credit it to: the chest stays for the next battle.
        Log::Error("ChestMobMgr: no game context; the chest of level " + std::to_string(level) + " is not taken");
        return std::nullopt;
    }
    // Changes the map entry in place: the iterator stays valid below, and the returned copy
    // already reads as taken.
    RedeemChest(level);
    // Written in the same frame as the record: both reach the disk in one commit.
    gc->GainInBattle(it->second.gold, it->second.diamond, "chest");
    return it->second;
}

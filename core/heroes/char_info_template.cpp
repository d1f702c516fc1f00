/*
 * Reads hero templates from JSON files and turns upgrade levels into values. LoadShipped builds a
 * path from each hero key and calls Load, which returns a template only after the parse, the id
 * check and the three table checks succeed. The lookups hold the level to the size of the table
 * they read, so they stay in bounds whatever level is passed.
 */
#include "core/heroes/char_info_template.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/heroes/hero_profile.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/json/json.h"

using namespace qv;

namespace {

// Levels beyond the table read as its last step; below 0 as level 0.
int Steps(int level, size_t rows) { return std::clamp(level, 0, int(rows)); }

// Load chains these calls with ||, so only the first table of the wrong length is logged.
template <class Row>
bool HasFiveRows(const std::vector<Row>& table, const char* name, const std::string& path) {
    if (table.size() == size_t(CharInfoTemplate::kUpgradeSteps)) return true;
    Log::Error("hero template " + path + ": " + name + " has " + std::to_string(table.size()) + " rows, 5 expected");
    return false;
}

}  // namespace

// Adds up the steps already taken: with the default table, level 3 gives 10 + 1 + 1 + 1 = 13.
int CharInfoTemplate::GetHP(int level) const {
    int hp = initMaxHP;
    for (int i = 0, n = Steps(level, hpUpgradeTable.size()); i < n; ++i) hp += hpUpgradeTable[size_t(i)].hp;
    return hp;
}

int CharInfoTemplate::GetBulletDamage(int level) const {
    int dmg = ballDamage;
    for (int i = 0, n = Steps(level, ballUpgradeTable.size()); i < n; ++i) dmg += ballUpgradeTable[size_t(i)].damage;
    return dmg;
}

// Rates are absolute, so the row of the last step taken is read instead of a sum: by default level
// 3 reads row 2 and gives 9.
int CharInfoTemplate::GetTriggerRateofLevel(int level) const {
    int n = Steps(level, effectUpgradeTable.size());
    return n == 0 ? 1 : effectUpgradeTable[size_t(n - 1)].rate;
}

std::shared_ptr<CharInfoTemplate> CharInfoTemplate::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("hero template missing: " + path);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto t = std::make_shared<CharInfoTemplate>();
    if (json::Status st = json::FromJson(text.str(), *t); !st) {
        Log::Error("hero template " + path + " not read: " + st.error());
        return nullptr;
    }
    // The parse casts whatever integer the file holds to CharID, so the range is enforced here
    // before a caller sees the template.
    if (!IsCharID(int(t->charID))) {
        Log::Error("hero template " + path + ": charID " + std::to_string(int(t->charID)) + " is not a hero");
        return nullptr;
    }
    if (!HasFiveRows(t->hpUpgradeTable, "hpUpgradeTable", path) ||
        !HasFiveRows(t->ballUpgradeTable, "ballUpgradeTable", path) ||
        !HasFiveRows(t->effectUpgradeTable, "effectUpgradeTable", path))
        return nullptr;
    return t;
}

std::string CharInfoTemplate::ShippedDir() { return Settings::DataRoot() + "/heroes"; }

std::vector<std::shared_ptr<CharInfoTemplate>> CharInfoTemplate::LoadShipped() {
    std::vector<std::shared_ptr<CharInfoTemplate>> list;
    const std::string dir = ShippedDir();
    for (int id = 0; id < kHeroCount; ++id) {
        auto t = Load(dir + "/" + HeroKey(id) + ".json");
        // A skipped hero shortens the list, so a position in it is not a hero id; go by charID.
        if (!t) continue;
        if (int(t->charID) != id)
            Log::Warning("hero template " + std::string(HeroKey(id)) + ".json holds hero " +
                         std::to_string(int(t->charID)));
        list.push_back(std::move(t));
    }
    return list;
}

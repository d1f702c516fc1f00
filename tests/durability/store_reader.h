#pragma once
// Reads the player's balances and stars straight from prefs.db: its own SQLite connection,
// the records' hashed keys and AES decryption done here with the key and vector of the
// settings file. It shares no code with the game's preference or record layers, so a fault
// there cannot hide itself.
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crypto/crypto.h"

namespace durability {

// The fields a level's road changes that are balances, or the stars and progress they pay
// for. Counters that only count (kills, combos, logins) are left out.
inline const std::vector<std::string>& TrackedFields() {
    static const std::vector<std::string> f = {
        "UserProfiles.gold",         "UserProfiles.diamond",     "UserProfiles.magicStone",
        "UserProfiles.hpStone",      "UserProfiles.dmgStone",    "UserProfiles.effectStone",
        "UserProfiles.bookPage",     "UserProfiles.stamina",     "UserProfiles.piggyBankGem",
        "UserProfiles.piggyBankGold", "UserProfiles.curLevelIndex", "UserProfiles.encodedLevelResult",
        "achievementProfiles.gainGold", "achievementProfiles.gainMagicStone", "achievementProfiles.completeLevel",
    };
    return f;
}

// What the purchase road changes: the diamonds it pays, the purchase count, the sold mark
// and the store's order ledger.
inline const std::vector<std::string>& PurchaseFields() {
    static const std::vector<std::string> f = {
        "UserProfiles.diamond", "UserProfiles.removeAd", "storeprofiles.isDiamond1Sold",
        "storeprofiles.grantedOrders", "storeprofiles.pendingPurchases",
    };
    return f;
}

using Snapshot = std::map<std::string, std::string>;  // field -> decrypted text ("<none>" if absent)

struct Cipher {
    std::string key, iv;
    bool ok = false;
};

inline Cipher CipherFromSettings(const std::string& path) {
    Cipher c;
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("prefs_key") || !j.contains("prefs_iv")) return c;
    c.key = j["prefs_key"].get<std::string>();
    auto iv = qv::crypto::Base64Decode(j["prefs_iv"].get<std::string>());
    if (!iv) return c;
    c.iv = *iv;
    c.ok = c.key.size() == 32 && c.iv.size() == 16;
    return c;
}

// nullopt when the store cannot be read at all (it must always be readable).
inline std::optional<Snapshot> ReadStore(const std::string& dir, const Cipher& cipher, std::string& err,
                                         const std::vector<std::string>& fields = TrackedFields()) {
    std::string db = dir + "/prefs.db";
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        err = "cannot open " + db + ": " + (h ? sqlite3_errmsg(h) : "?");
        sqlite3_close_v2(h);
        return std::nullopt;
    }
    sqlite3_busy_timeout(h, 2000);
    std::map<std::string, std::string> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT key, value FROM prefs WHERE type = 2", -1, &st, nullptr) != SQLITE_OK) {
        err = std::string("cannot read the table: ") + sqlite3_errmsg(h);
        sqlite3_close_v2(h);
        return std::nullopt;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(st, col));
            return std::string(p ? p : "", size_t(sqlite3_column_bytes(st, col)));
        };
        rows[text(0)] = text(1);
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    if (rc != SQLITE_DONE) {
        err = "reading stopped: " + std::to_string(rc);
        return std::nullopt;
    }
    Snapshot s;
    for (const std::string& field : fields) {
        auto it = rows.find(qv::crypto::Md5Hex(field));
        if (it == rows.end()) {
            s[field] = "<none>";
            continue;
        }
        auto bytes = qv::crypto::Base64Decode(it->second);
        auto plain = bytes ? qv::crypto::Aes256CbcDecrypt(*bytes, cipher.key, cipher.iv) : std::nullopt;
        if (!plain) {
            s[field] = "<undecryptable>";
            continue;
        }
        qv::crypto::TrimTrailingNuls(*plain);
        s[field] = *plain;
    }
    return s;
}

inline std::string Describe(const Snapshot& s) {
    std::string out;
    for (const auto& [k, v] : s) {
        std::string shown = k == "UserProfiles.encodedLevelResult" ? v.substr(0, 8) + "..." : v;
        out += k.substr(k.find('.') + 1) + "=" + shown + " ";
    }
    return out;
}

}  // namespace durability

/*
 * Stores profile values in PlayerPrefs under hashed keys, with the values encrypted. A write turns
 * the value into text, encrypts it and stores it as Base64; a read goes the opposite way and
 * parses the text at the end. All calls share one Config, filled from the settings on first need
 * or by Configure, which also remembers the texts last written. CheckStoreKey tells whether the
 * configured key fits an existing store, and is meant to be asked before records are written over
 * it.
 */
#include "core/records/crypto_prefs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "core/records/player_prefs_extend.h"
#include "platform/crypto/crypto.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

namespace {
const char* const kKeySetting = "prefs_key";
const char* const kIvSetting = "prefs_iv";

// The cipher settings and the write cache, shared by the whole process through Cfg. key and iv may
// be used only while usable is true.
struct Config {
    bool tried = false;  // settings read (or Configure called)
    bool usable = false;
    std::string key;
    std::string iv;  // 16 raw bytes
    // Keeps the missing-settings error to one log line, although every read and write may run into
    // it.
    bool warned = false;
    // The cipher has a fixed vector: the same value under the same key is the same stored text
    // while the configuration stands, so a value saved again costs a lookup, not a cipher run.
    struct Written {
        std::string plain, hashed, stored;
    };
    std::unordered_map<std::string, Written> written;
};
Config& Cfg() {
    static Config c;
    return c;
}

// Marks the settings as tried even when they are malformed, so a failed Configure is not silently
// replaced by the values from the settings. usable stays false until key and vector both have the
// right length.
bool SetConfig(const std::string& key, const std::string& ivBase64) {
    Config& c = Cfg();
    c.tried = true;
    c.usable = false;
    // The cached texts were encrypted under the earlier key and vector, so they must not be stored
    // under new ones.
    c.written.clear();
    auto iv = crypto::Base64Decode(ivBase64);
    if (key.size() != crypto::kAesKeySize || !iv || iv->size() != crypto::kAesBlockSize) return false;
    c.key = key;
    c.iv = *iv;
    c.usable = true;
    return true;
}

// The key and vector, read from the settings the first time they are needed.
const Config* Usable() {
    Config& c = Cfg();
    if (!c.tried) {
        SetConfig(Settings::GetString(kKeySetting), Settings::GetString(kIvSetting));
    }
    if (!c.usable) {
        if (!c.warned) {
            Log::Error("CryptoPrefs: prefs_key or prefs_iv in the settings is missing or malformed; "
                       "the profile records can be neither read nor written");
            c.warned = true;
        }
        return nullptr;
    }
    return &c;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

bool CryptoPrefs::Configure(const std::string& key, const std::string& ivBase64) {
    // Lets a fault in the new settings be logged again.
    Cfg().warned = false;
    return SetConfig(key, ivBase64);
}

void CryptoPrefs::ResetConfiguration() { Cfg() = Config{}; }

std::string CryptoPrefs::HashKey(const std::string& key) { return crypto::Md5Hex(key); }

bool CryptoPrefs::Encrypt(const std::string& plain, std::string& stored) {
    const Config* c = Usable();
    if (!c) return false;
    auto cipher = crypto::Aes256CbcEncrypt(plain, c->key, c->iv);
    if (!cipher) return false;
    stored = crypto::Base64Encode(*cipher);
    return true;
}

// Leaves plain untouched on failure. A true result does not prove that the key is right: zero
// padding carries no check, so a wrong key can yield garbage, which is why CheckStoreKey compares
// known text.
bool CryptoPrefs::Decrypt(const std::string& stored, std::string& plain) {
    const Config* c = Usable();
    if (!c) return false;
    auto cipher = crypto::Base64Decode(stored);
    if (!cipher) return false;
    auto bytes = crypto::Aes256CbcDecrypt(*cipher, c->key, c->iv);
    if (!bytes) return false;
    // Removes the zero padding of the last block; a value that itself ended in NUL bytes would
    // lose them as well.
    crypto::TrimTrailingNuls(*bytes);
    plain = std::move(*bytes);
    return true;
}

std::string CryptoPrefs::IntText(int v) { return std::to_string(v); }

std::string CryptoPrefs::FloatText(float v) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same float,
    // such as 0.1 for 0.1f. That is far below 64 characters, so the error code needs no test.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole trimmed text must be one number: "12x", an empty text and 2147483648 all fail and
// leave out unchanged.
bool CryptoPrefs::ParseInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v);
    if (b == e || r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

bool CryptoPrefs::ParseFloat(const std::string& text, float& out) {
    std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    float v = 0;
    auto r = std::from_chars(b, e, v);
    if (b == e || r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

void CryptoPrefs::SetString(const std::string& key, const std::string& val) {
    Config& c = Cfg();
    // A repeated value skips hashing and encryption but is still handed to PlayerPrefs, so it also
    // restores an entry that was deleted in the meantime.
    if (c.usable)
        if (auto it = c.written.find(key); it != c.written.end() && it->second.plain == val) {
            PlayerPrefs::SetString(it->second.hashed, it->second.stored);
            return;
        }
    std::string stored;
    // On failure nothing is stored, so an existing entry keeps its earlier value.
    if (!Encrypt(val, stored)) {
        Log::Error("CryptoPrefs: " + key + " not written: no usable cipher settings");
        return;
    }
    std::string hashed = HashKey(key);
    PlayerPrefs::SetString(hashed, stored);
    // Cached only after a successful encryption. c is still valid although Encrypt may just have
    // loaded the settings, because that fills the same object in place.
    Config::Written& w = c.written[key];
    w.plain = val;
    w.hashed = std::move(hashed);
    w.stored = std::move(stored);
}

void CryptoPrefs::SetInt(const std::string& key, int val) { SetString(key, IntText(val)); }
void CryptoPrefs::SetFloat(const std::string& key, float val) { SetString(key, FloatText(val)); }

namespace {
// No cipher text (Base64) can be this, so it marks "absent, or stored as another type".
const std::string kNoText = "\x01";
}  // namespace

CryptoPrefs::Read CryptoPrefs::TryGetString(const std::string& key, std::string& out) {
    std::string hashed = HashKey(key);
    // Asked first, because the marker returned below cannot tell an absent key from one stored as
    // another type.
    if (!PlayerPrefs::HasKey(hashed)) return Read::Missing;
    std::string stored = PlayerPrefs::GetString(hashed, kNoText);
    if (stored == kNoText) return Read::Damaged;  // a number under our key: not ours
    // Empty text is stored as empty text, so there is nothing to decrypt.
    if (stored.empty()) {
        out.clear();
        return Read::Ok;
    }
    return Decrypt(stored, out) ? Read::Ok : Read::Damaged;
}

std::string CryptoPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string stored = PlayerPrefs::GetString(HashKey(key), defaultValue);
    // The default itself comes back untouched: this is how a missing key reads.
    if (stored == defaultValue) return defaultValue;
    std::string plain;
    if (!Decrypt(stored, plain)) {
        Log::Error("CryptoPrefs: the entry of " + key + " does not decrypt; read as missing");
        return defaultValue;
    }
    return plain;
}

int CryptoPrefs::GetInt(const std::string& key, int defaultValue) {
    // The default travels as text, so a missing key yields "5" for a default of 5 and parses back
    // to it. The 0 below is for text that decrypted but is not a number.
    std::string text = GetString(key, IntText(defaultValue));
    int v = 0;
    return ParseInt(text, v) ? v : 0;
}

float CryptoPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::string text = GetString(key, FloatText(defaultValue));
    float v = 0;
    return ParseFloat(text, v) ? v : 0;
}

namespace {
// Shorter than one cipher block, so a wrong vector (which garbles the first block only) is
// caught as surely as a wrong key.
const std::string kKeyCheckText = "quorvel-records";
// Number fields every stored profile has: with the right key each decrypts to a number.
const char* const kProbeFields[] = {"UserProfiles.loginTimes", "UserProfiles.level", "UserProfiles.stamina",
                                    "UserProfiles.gold", "GameConfigs.music", "achievementProfiles.completeLevel"};
}  // namespace

// Trusts the check entry if there is one; otherwise it judges the store by its number fields.
// Nothing is written on the way to WrongKey or Unusable.
CryptoPrefs::KeyCheck CryptoPrefs::CheckStoreKey() {
    if (!Usable()) return KeyCheck::Unusable;
    std::string text;
    switch (TryGetString(kKeyCheckName, text)) {
        // A wrong key may decrypt without an error, so the text itself must match too.
        case Read::Ok: return text == kKeyCheckText ? KeyCheck::Opens : KeyCheck::WrongKey;
        case Read::Damaged: return KeyCheck::WrongKey;
        case Read::Missing: break;
    }
    int present = 0, readable = 0;
    for (const char* field : kProbeFields) {
        Read r = TryGetString(field, text);
        if (r == Read::Missing) continue;
        ++present;
        int v = 0;
        // The result is tested before the text, which may still hold the previous field's value
        // after a damaged read.
        if (r == Read::Ok && ParseInt(text, v)) ++readable;
    }
    // One readable field is enough: with four present and one readable the key is accepted and the
    // other three count as damage. Only when none can be read is the key held to be wrong.
    if (present > 0 && readable == 0) return KeyCheck::WrongKey;
    // Comes last, so that a key that failed the probe cannot leave a check entry that would later
    // confirm it.
    SetString(kKeyCheckName, kKeyCheckText);
    return present > 0 ? KeyCheck::Opens : KeyCheck::NoRecords;
}

bool CryptoPrefs::HasKey(const std::string& key) { return PlayerPrefs::HasKey(HashKey(key)); }
// The write cache may keep its entry, since it records how a value encrypts and not whether it is
// stored.
void CryptoPrefs::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(HashKey(key)); }
void CryptoPrefs::DeleteAll() { PlayerPrefs::DeleteAll(); }
void CryptoPrefs::Save() { PlayerPrefs::Save(); }

// Logs the logical key, since the stored hash would not show which field was lost, and leaves the
// value out.
void PlayerPrefsExtend::LogDamaged(const PrefsReadReport& report) {
    for (const std::string& key : report.damaged)
        Log::Error("PlayerPrefsExtend: the stored entry of " + key + " is damaged; read as 0 or empty");
}

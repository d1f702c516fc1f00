#pragma once
// A whole record as one encrypted preference per field, keyed "<record name>.<field>".
// Only int, float and text fields are stored; any other field of the list is neither written
// nor read and keeps its constructor value. A field whose entry is missing reads as 0 or the
// empty text, not as its constructor default.
#include <string>
#include <type_traits>
#include <vector>

#include "core/records/crypto_prefs.h"
#include "platform/json/fields.h"

// What one load found, so a caller can tell "never stored" from "stored, partly damaged".
struct PrefsReadReport {
    int present = 0;                         // fields whose entry exists
    int missing = 0;                         // fields with no entry
    std::vector<std::string> damaged;        // logical keys whose entry exists but does not read
    bool EverStored() const { return present > 0; }
};

class PlayerPrefsExtend {
public:
    template <class T> static void Save(const std::string& name, T& o);
    template <class T> static T GetValue(const std::string& name);
    // Same, and tells what it found; damaged entries are logged as errors.
    template <class T> static T GetValue(const std::string& name, PrefsReadReport& report);

private:
    template <class F> static constexpr bool kStored =
        std::is_same_v<F, int> || std::is_same_v<F, float> || std::is_same_v<F, std::string>;

    struct Writer {
        const std::string& name;
        template <class F> void operator()(const char* field, F& value) {
            if constexpr (std::is_same_v<F, int>) CryptoPrefs::SetInt(Key(field), value);
            else if constexpr (std::is_same_v<F, float>) CryptoPrefs::SetFloat(Key(field), value);
            else if constexpr (std::is_same_v<F, std::string>) CryptoPrefs::SetString(Key(field), value);
        }
        // "<record>.<field>" in one buffer kept for every save: a record saved after each
        // volley builds no key strings.
        const std::string& Key(const char* field) const {
            static thread_local std::string key;
            key.assign(name);
            key += '.';
            key += field;
            return key;
        }
    };
    struct Reader {
        const std::string& name;
        PrefsReadReport& report;
        template <class F> void operator()(const char* field, F& value) {
            if constexpr (kStored<F>) {
                std::string key = name + "." + field;
                std::string text;
                CryptoPrefs::Read r = CryptoPrefs::TryGetString(key, text);
                if (r == CryptoPrefs::Read::Missing) {
                    ++report.missing;
                    value = F{};
                    return;
                }
                ++report.present;
                bool ok = r == CryptoPrefs::Read::Ok;
                if constexpr (std::is_same_v<F, int>) {
                    value = 0;
                    if (ok) ok = CryptoPrefs::ParseInt(text, value);
                } else if constexpr (std::is_same_v<F, float>) {
                    value = 0;
                    if (ok) ok = CryptoPrefs::ParseFloat(text, value);
                } else {
                    value = ok ? text : std::string();
                }
                if (!ok) {
                    value = F{};
                    report.damaged.push_back(key);
                }
            }
        }
    };
    static void LogDamaged(const PrefsReadReport& report);
};

template <class T> void PlayerPrefsExtend::Save(const std::string& name, T& o) {
    Writer w{name};
    qv::json::VisitFields(o, w);
}

template <class T> T PlayerPrefsExtend::GetValue(const std::string& name) {
    PrefsReadReport report;
    return GetValue<T>(name, report);
}

template <class T> T PlayerPrefsExtend::GetValue(const std::string& name, PrefsReadReport& report) {
    T o;
    Reader r{name, report};
    qv::json::VisitFields(o, r);
    LogDamaged(report);
    return o;
}

#pragma once
// The preference store with hashed keys and encrypted values, for the profile records.
// A stored key is the lower-case hex MD5 of the logical key ("UserProfiles.gold"); a stored
// value is Base64 of the value text under AES-256-CBC with zero padding. Ints and floats are
// kept as their decimal texts.
//
// This hides the records from casual editing only: the key ships with the game, one vector
// serves every value and nothing is authenticated. Never rely on it for secrecy, and never
// log the key.
#include <string>

class CryptoPrefs {
public:
    static void SetInt(const std::string& key, int val);
    static void SetFloat(const std::string& key, float val);
    static void SetString(const std::string& key, const std::string& val);

    // A missing key gives the default. A stored text that does not decrypt is treated as
    // missing (and logged); an int or float text that does not parse gives 0.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Every preference, the plain ones too.
    static void DeleteAll();
    static void Save();

    // Whether the configured key and vector open the records in the store. The store holds a
    // check entry, a known text under them, written beside the records as one more encrypted
    // entry (older stores without it are judged by whether their number fields decrypt to
    // numbers). A store that opens (or holds no records yet) gets the check entry when it has
    // none. WrongKey and Unusable mean that nothing may be written over the store.
    enum class KeyCheck { Opens, NoRecords, WrongKey, Unusable };
    static KeyCheck CheckStoreKey();
    static inline const std::string kKeyCheckName = "CryptoPrefs.keyCheck";

    // ---- below: the parts the record layer and tests use ----
    enum class Read { Missing, Ok, Damaged };
    // The decrypted text under key, without the default rule and without logging.
    static Read TryGetString(const std::string& key, std::string& out);

    static std::string HashKey(const std::string& key);
    // Empty text encrypts to the empty text. False when the key or vector is unusable.
    static bool Encrypt(const std::string& plain, std::string& stored);
    static bool Decrypt(const std::string& stored, std::string& plain);

    // The value texts: decimal ints, and floats as the shortest text that reads back to the
    // same float, in the same form on every device (no locale).
    static std::string IntText(int v);
    static std::string FloatText(float v);
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseFloat(const std::string& text, float& out);

    // The key (32 characters) and the vector (Base64 of 16 bytes). Read from the game's
    // settings on first use unless set here; false when they have the wrong form.
    static bool Configure(const std::string& key, const std::string& ivBase64);
    // Forgets them, so the settings are read again (tests).
    static void ResetConfiguration();
};

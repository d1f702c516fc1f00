#pragma once
// The current interface language: 0 English, 1 simplified Chinese, 2 traditional Chinese,
// 3 French, 4 German, 5 Spanish, 6 Portuguese, 7 Turkish, 8 Russian. Read from the plain
// preference "CURRENT_LAN_ID" the first time it is used; with nothing stored (a first launch)
// or a stored id outside the nine (logged, and stored corrected), the device's language.
// Writers store the preference themselves.
#include <string>

// Reads like an int; the first read takes the stored preference (or the device's language).
class LanguageIdValue {
public:
    operator int() const;
    LanguageIdValue& operator=(int v);
    // Forgets the value so the next read takes the preference again.
    void Reset() { loaded_ = false; }

private:
    mutable bool loaded_ = false;
    mutable int value_ = 0;
};

class LanguageIDRecord {
public:
    static inline LanguageIdValue LanguageID;
    static inline const std::string CURRENT_LAN_ID = "CURRENT_LAN_ID";

    // Tests: the next read takes the preference again.
    static void Reset() { LanguageID.Reset(); }
};

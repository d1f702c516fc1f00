#pragma once
// Values of the build left as settings: the store's key texts, attribution tokens, advert
// unit ids, push app ids, page addresses, sandbox prices. They live in one JSON file read
// at start-up: $QUORVEL_SETTINGS when set, else settings.json of the data root (the repo's
// data/ folder unless the game is told another). Groups are read with dotted keys:
// GetString("pages.privacy_policy").
#include <string>
#include <utility>
#include <vector>

namespace qv {

class Settings {
public:
    // Reads the file, replacing what was read before; a missing or malformed file is logged,
    // returns false and leaves no values (every read gives its default).
    static bool Load(const std::string& path);
    // The first read loads the file at Path() when nothing was loaded yet.
    static std::string GetString(const std::string& key, const std::string& def = {});
    static int GetInt(const std::string& key, int def = 0);
    static double GetDouble(const std::string& key, double def = 0);
    // The text members of an object, in file order.
    static std::vector<std::pair<std::string, std::string>> GetStringMap(const std::string& key);
    static bool Has(const std::string& key);

    // The folder of the designer data files (data/).
    static void SetDataRoot(const std::string& path);
    static std::string DataRoot();
    // The file start-up reads: $QUORVEL_SETTINGS, else DataRoot()/settings.json.
    static std::string Path();
    // Forgets what was loaded (tests).
    static void Reset();
};

}  // namespace qv

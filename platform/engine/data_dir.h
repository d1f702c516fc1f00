#pragma once
// The player's data folder: $QUORVEL_DATA_DIR, else $XDG_DATA_HOME/quorvel, else
// ~/.local/share/quorvel. Created on first use, readable by the owner only.
#include <string>

namespace qv {

class DataDir {
public:
    // The folder, created if missing. An override (the --data-dir flag) wins over the environment.
    static const std::string& Path();
    static void SetOverride(const std::string& path);
    // Path of a file inside the data folder.
    static std::string File(const std::string& name);
    // Forgets the resolved folder so the environment is read again (tests).
    static void Reset();
};

}  // namespace qv

#pragma once
// The player's data folder: $QUORVEL_DATA_DIR, else $XDG_DATA_HOME/quorvel, else
// ~/.local/share/quorvel. Created on first use, readable by the owner only.
#include <cstdio>
#include <string>

namespace qv {

class DataDir {
public:
    // The folder, created if missing. An override (the --data-dir flag) wins over the environment.
    static const std::string& Path();
    static void SetOverride(const std::string& path);
    // Path of a file inside the data folder.
    static std::string File(const std::string& name);
    // Opens a file for the game's own writing (fopen mode "a", "ab", "wb" ...), created
    // readable by the owner only, and made so if it already existed with wider rights.
    static std::FILE* OpenPrivate(const std::string& path, const char* mode);
    // Forgets the resolved folder so the environment is read again (tests).
    static void Reset();
};

}  // namespace qv

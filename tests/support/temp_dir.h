#pragma once
// A new private folder under the system's temporary folder, "qv_<tag>_XXXXXX"; empty when
// none could be made.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace qvtest {

inline std::string MakeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("qv_" + tag + "_XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

}  // namespace qvtest

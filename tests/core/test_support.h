/*
 * Points the data folder and the preference store at a fresh temporary folder while a TempPrefs
 * lives, then closes the store before deleting its files.
 */
#pragma once
// A private data folder per test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/data_dir.h"
#include "tests/support/temp_dir.h"
#include "platform/prefs/player_prefs.h"

namespace coretest {

using qvtest::MakeTempDir;

struct TempPrefs {
    std::string dir = MakeTempDir("prefs");
    TempPrefs() {
        qv::DataDir::SetOverride(dir);
        qv::PlayerPrefs::Open(dir);
    }
    ~TempPrefs() {
        qv::PlayerPrefs::Close();
        // With an error_code, remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace coretest

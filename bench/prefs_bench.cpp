// Saving one profile record through the encrypted store: per field one key digest, one
// cipher set-up and one preference write, then the end-of-frame commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/crypto/crypto.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

namespace {

constexpr int kFields = 63;  // the player profile
const std::string kKey = "BenchKey-0123456789abcdefghijklm";
const std::string kIv = "0123456789abcdef";

struct TempStore {
    std::string dir;
    TempStore() {
        char tmpl[] = "/tmp/qv-prefs-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        Log::SetStderrLevel(LogLevel::Warning);
        PlayerPrefs::Open(dir);
    }
    ~TempStore() {
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
};

std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kFields; ++i) names.push_back("profileField" + std::to_string(i));
    return names;
}

// One field as the encrypted store writes it: a ~30-byte value text becomes 32 cipher
// bytes, 44 Base64 characters.
void WriteField(const std::string& name, int round, int i) {
    std::string hashed = crypto::Md5Hex("UserProfiles." + name);
    std::string text = "value-" + std::to_string(round) + "-" + std::to_string(i) + "-0123456789abcdef";
    auto cipher = crypto::Aes256CbcEncrypt(text, kKey, kIv);
    PlayerPrefs::SetString(hashed, crypto::Base64Encode(*cipher));
}

void BM_SaveProfileAndCommit(benchmark::State& state) {
    TempStore store;
    auto names = FieldNames();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kFields; ++i) WriteField(names[i], round, i);
        Engine::Frame(1.0 / 60);  // the Commit phase writes the 63 changes in one transaction
    }
    if (PlayerPrefs::PendingChanges() != 0) state.SkipWithError("changes left uncommitted");
}
BENCHMARK(BM_SaveProfileAndCommit)->Unit(benchmark::kMillisecond);

// The same without the commit: what the save costs inside the frame that calls it.
void BM_SaveProfileInMemory(benchmark::State& state) {
    TempStore store;
    auto names = FieldNames();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kFields; ++i) WriteField(names[i], round, i);
    }
}
BENCHMARK(BM_SaveProfileInMemory)->Unit(benchmark::kMicrosecond);

// Loading the record back: read, decode, decrypt, trim.
void BM_LoadProfile(benchmark::State& state) {
    TempStore store;
    auto names = FieldNames();
    for (int i = 0; i < kFields; ++i) WriteField(names[i], 1, i);
    for (auto _ : state) {
        size_t total = 0;
        for (int i = 0; i < kFields; ++i) {
            std::string stored = PlayerPrefs::GetString(crypto::Md5Hex("UserProfiles." + names[i]));
            auto plain = crypto::Aes256CbcDecrypt(*crypto::Base64Decode(stored), kKey, kIv);
            crypto::TrimTrailingNuls(*plain);
            total += plain->size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

// Parsing both shipped level tables, as the context does when it is created.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/levels/level_data_formater.h"
#include "platform/engine/log.h"

namespace {

// Binary mode keeps the line endings as shipped, so the parser gets the file's exact bytes. The
// file name travels with the text in the asset.
LevelTextAsset Load(const char* file) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/levels/" + file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return LevelTextAsset{file, ss.str()};
}

void BM_ParseBothTables(benchmark::State& state) {
    qv::Log::SetStderrEnabled(false);
    // Both files are read before the timed loop, so the figure holds parsing and no disk time.
    const LevelTextAsset t1 = Load("levelData.txt");
    const LevelTextAsset t2 = Load("levelData 2.txt");
    size_t rows = 0;
    for (auto _ : state) {
        auto a = LevelDataFormater::ParseLvItems(LevelDataFormater::LoadTxt(t1));
        auto b = LevelDataFormater::ParseLvItems(LevelDataFormater::LoadTxt(t2));
        // Overwritten on each pass, so the counter shows the rows of one pass over both tables,
        // not a sum that grows with the iterations.
        rows = a.size() + b.size();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ParseBothTables)->Unit(benchmark::kMillisecond);

// What a battle adds on top: one level's rounds and pre-spawned rows.
void BM_ParseOneLevelsRows(benchmark::State& state) {
    qv::Log::SetStderrEnabled(false);
    auto table = LevelDataFormater::ParseLvItems(LevelDataFormater::LoadTxt(Load("levelData.txt")));
    LvItem last = *table.back();
    for (auto _ : state) {
        // Emptied on each pass so that messages logged while parsing can't pile up over thousands
        // of iterations.
        qv::Log::ClearCaptured();
        auto rounds = last.GetMobDeployFromOne();
        auto pre = last.GetPreSpawnMobs();
        benchmark::DoNotOptimize(rounds.data());
        benchmark::DoNotOptimize(pre.data());
    }
}
BENCHMARK(BM_ParseOneLevelsRows)->Unit(benchmark::kMicrosecond);

}  // namespace

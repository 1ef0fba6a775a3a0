// Loading and saving a player record with many stored tasks (100k): the time before the
// first frame grows with the record, and must grow in proportion, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/PlayerData.h"

namespace {

struct Store {
    explicit Store(int tasks) {
        engine::Log::SetStderr(false);
        world.SetPrefs(&prefs);
        PlayerData record;
        for (int i = 0; i < tasks; ++i) record.palyerTaskDic.emplace_back(std::to_string(i), TaskInfo{i});
        record.Save();
    }
    ~Store() { engine::Log::SetStderr(true); }
    engine::World world;
    engine::PrefsStore prefs;
};

void BM_PlayerDataLoad(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::GetLocalData());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerDataLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PlayerDataSave(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    auto record = PlayerData::GetLocalData();
    for (auto _ : state) benchmark::DoNotOptimize(record->ToJson());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerDataSave)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

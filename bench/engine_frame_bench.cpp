// Cost of one 1/60 s engine frame with 1,000 active components, each running one routine and
// one endless yoyo scale tween on its own transform. The time per iteration is the frame cost.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

using namespace qv;

namespace {
constexpr int kUnits = 1000;

struct Unit : Component {
    bool bySeconds = false;
    int updates = 0;
    int wakes = 0;
    void Start() override {
        StartCoroutine(Loop());
        Tween::Scale(transform(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    void Update() override { ++updates; }
    Routine Loop() {
        for (;;) {
            if (bySeconds) co_await WaitForSeconds{0.1f};
            else co_await NextFrame{};
            ++wakes;
        }
    }
};

void BuildScene() {
    for (int i = 0; i < kUnits; ++i) {
        auto* u = GameObject::Create("unit" + std::to_string(i))->AddComponent<Unit>();
        u->bySeconds = (i % 2) == 1;
    }
}
}  // namespace

static void BM_EngineFrame1000Units(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Tween::KillAll();
    Engine::Shutdown();
    BuildScene();
    for (int i = 0; i < 10; ++i) Engine::Frame(1.0 / 60);  // Start, first waits, tweens running
    for (auto _ : state) Engine::Frame(1.0 / 60);
    state.counters["tweens"] = Tween::activeCount();
    Tween::KillAll();
    Engine::Shutdown();
}
BENCHMARK(BM_EngineFrame1000Units)->Unit(benchmark::kMicrosecond);

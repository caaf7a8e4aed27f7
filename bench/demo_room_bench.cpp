// Headless simulation speed of the demo room with the hero walking back and forth: how many
// simulated seconds one wall-clock second buys.
#include <benchmark/benchmark.h>

#include "support/test_world.h"

namespace {

void DemoRoomSimulatedSecondsPerSecond(benchmark::State& state) {
  auto t = testing_support::TestWorld::fromContent();
  t->world().loadSceneNow("scene_demo");
  constexpr float kDt = 1.0f / 60.0f;
  long frames = 0;
  for (auto _ : state) {
    // Turn around every two seconds so the hero keeps moving, jumping now and then.
    if (frames % 240 == 0) t->world().input().keyEvent("left", false), t->world().input().keyEvent("right", true);
    if (frames % 240 == 120) t->world().input().keyEvent("right", false), t->world().input().keyEvent("left", true);
    t->world().input().keyEvent("space", frames % 90 < 5);
    t->world().frame(kDt);
    ++frames;
  }
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(DemoRoomSimulatedSecondsPerSecond)->Unit(benchmark::kMicrosecond);

// The frame in which a volley of projectiles ends at once. Each projectile has a running
// sequence and a pending delayed call, and the room keeps shooters with sequences of their own:
// removing K objects must cost O(K), so the cost per removed object stays flat as K grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "support/test_world.h"

namespace {

engine::Sequence hoverForever() {
  for (;;) co_await engine::waitSeconds(1.0);
}

struct Projectile : engine::Component {
  static void describe(engine::Describe<Projectile>&) {}
  void start() override {
    startSequence(hoverForever());
    invoke("Vanish", 60.0f);
  }
  void update() override {}
};

struct Shooter : engine::Component {
  static void describe(engine::Describe<Shooter>&) {}
  void start() override { startSequence(hoverForever()); }
};

// Beside the removal frame (`per_removed`), the making of the same volley (`per_made_ns`: the
// objects made, given their components and run through the two frames in which they start) is
// timed too: making is a push onto lists and no bookkeeping at all, so where it grows from 1,000
// to 10,000 as much as removal does, the growth is the memory a volley that outgrows the
// core's cache is spread over, not the work per object.
void FrameRemovingVolley(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto volley = static_cast<int>(state.range(0));
  testing_support::TestWorld t;
  for (int i = 0; i < 1000; ++i) t->createObject("Shooter").addComponent<Shooter>();
  std::vector<engine::GameObject*> arrows;
  Clock::duration making{};
  for (auto _ : state) {
    state.PauseTiming();
    const auto madeFrom = Clock::now();
    arrows.clear();
    for (int i = 0; i < volley; ++i) {
      auto& arrow = t->createObject("Arrow");
      arrow.setTag("Projectile");
      arrow.addComponent<Projectile>();
      arrows.push_back(&arrow);
    }
    t.frames(2);  // started: every projectile's sequence and call are running
    making += Clock::now() - madeFrom;
    for (auto* arrow : arrows) t->destroy(*arrow);
    state.ResumeTiming();
    t->frame(testing_support::TestWorld::kDt);
  }
  state.counters["per_removed"] = benchmark::Counter(
      static_cast<double>(volley), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_made_ns"] = std::chrono::duration<double, std::nano>(making).count() /
                                  (static_cast<double>(state.iterations()) * volley);
}

}  // namespace

// On a shared machine the least disturbed repetition says most: report the fastest beside the median.
BENCHMARK(FrameRemovingVolley)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

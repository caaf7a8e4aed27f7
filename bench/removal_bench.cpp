// The frame in which a volley of projectiles ends at once. Each projectile has a running
// sequence and a pending delayed call, and the room keeps shooters with sequences of their own:
// removing K objects must cost O(K), so the cost per removed object stays flat as K grows.
#include <benchmark/benchmark.h>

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

void FrameRemovingVolley(benchmark::State& state) {
  const auto volley = static_cast<int>(state.range(0));
  testing_support::TestWorld t;
  for (int i = 0; i < 1000; ++i) t->createObject("Shooter").addComponent<Shooter>();
  std::vector<engine::GameObject*> arrows;
  for (auto _ : state) {
    state.PauseTiming();
    arrows.clear();
    for (int i = 0; i < volley; ++i) {
      auto& arrow = t->createObject("Arrow");
      arrow.setTag("Projectile");
      arrow.addComponent<Projectile>();
      arrows.push_back(&arrow);
    }
    t.frames(2);  // started: every projectile's sequence and call are running
    for (auto* arrow : arrows) t->destroy(*arrow);
    state.ResumeTiming();
    t->frame(testing_support::TestWorld::kDt);
  }
  state.counters["per_removed"] = benchmark::Counter(
      static_cast<double>(volley), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(FrameRemovingVolley)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

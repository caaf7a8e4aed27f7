// Software drawing of the demo room's 160 x 144 picture, once per shown frame: it has to leave
// most of a 60 Hz frame (16.7 ms) to the game.
#include <benchmark/benchmark.h>

#include "platform/drawing/picture.h"
#include "support/test_world.h"

namespace {

void DemoRoomPicture(benchmark::State& state) {
  auto t = testing_support::TestWorld::fromContent();
  std::string error;
  if (!(*t)->loadSceneNow("scene_demo", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  t->frames(2);
  engine::Picture picture;
  for (auto _ : state) {
    engine::drawPicture(t->world(), picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(DemoRoomPicture)->Unit(benchmark::kMicrosecond);

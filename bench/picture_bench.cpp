// Software drawing of shipped rooms' 160 x 144 pictures, once per shown frame, beside the bound
// it is held to: clearing the picture and a plain copy of as many pixels as the room's sprites
// and tile layers cover on screen. Goal: the picture within 2 x of that copy. Both are timed in
// the same run, drawing and copying in turn, so the ratio holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/picture.h"
#include "support/test_world.h"

namespace {

const char* const kRooms[] = {"scene_demo", "scene_10", "scene_24", "scene_45"};

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RoomPictureBesideCopy(benchmark::State& state) {
  const std::string room = kRooms[state.range(0)];
  state.SetLabel(room);
  auto t = testing_support::TestWorld::fromContent();
  std::string error;
  if (!(*t)->loadSceneNow(room, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  t->seconds(2);  // past the room's fade in
  engine::Picture picture;
  engine::drawPicture(t->world(), picture);
  const std::size_t covered = picture.order.coveredPixels;
  std::vector<std::uint32_t> source(std::max<std::size_t>(covered, 1), 0x336699ffu), copy(picture.pixels.size());
  double drawing = 0, copying = 0;
  for (auto _ : state) {
    drawing += secondsOf([&] { engine::drawPicture(t->world(), picture); });
    benchmark::DoNotOptimize(picture.pixels.data());
    copying += secondsOf([&] {
      std::fill(copy.begin(), copy.end(), 0xff);
      for (std::size_t done = 0; done < covered; done += copy.size()) {
        const std::size_t n = std::min(copy.size(), covered - done);
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(done), n, copy.begin());
      }
    });
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["picture_us"] = drawing / n * 1e6;
  state.counters["copy_us"] = copying / n * 1e6;
  state.counters["ratio"] = copying > 0 ? drawing / copying : 0;
  state.counters["covered_px"] = static_cast<double>(covered);
}

}  // namespace

BENCHMARK(RoomPictureBesideCopy)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

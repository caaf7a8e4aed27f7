// Heap allocations of a steady headless frame of a shipped room, counted by replacing the global
// operator new of this benchmark binary. The goal is none: a frame that allocates pays the heap's
// cost sixty times a second and fragments memory over a long session.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A shipped room with the hero standing still, past its opening seconds.
void SteadyFrameAllocations(benchmark::State& state, const std::string& scene) {
  auto t = testing_support::TestWorld::fromContent();
  t->world().loadSceneNow(scene);
  t->seconds(2.0);
  const long before = allocations.load();
  for (auto _ : state) t->world().frame(testing_support::TestWorld::kDt);
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Every room the game ships, by the names of its scene files.
const bool everyRoom = [] {
  std::vector<std::string> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::TestWorld::defaultContentDir() + "/scenes"))
    scenes.push_back(entry.path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  for (const std::string& scene : scenes) {
    benchmark::RegisterBenchmark(("SteadyFrameAllocations/" + scene).c_str(), SteadyFrameAllocations, scene)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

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

#include "platform/core/world_observer.h"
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

using testing_support::TestWorld;

// Hears of scene loads only: a frame that loads a scene builds a whole room and is no steady frame.
class SceneLoads final : public engine::WorldObserver {
 public:
  long count = 0;
  void sceneLoaded(const std::string&) override { ++count; }
  void objectMade(const engine::GameObject&) override {}
  void objectRemoved(const engine::GameObject&) override {}
  void operationCalled(const engine::Component&, std::string_view, const std::string&) override {}
  void soundStarted(const engine::Component&, const std::string&) override {}
  void soundStopped(const engine::Component&, const std::string&) override {}
  void contact(engine::ContactEvent, const engine::Collider2D&, const engine::Collider2D&) override {}
};

// Allocations of frames, those of frames that loaded a scene apart.
struct FrameCounts {
  long frames = 0, allocated = 0;
  long loads = 0, allocatedInLoads = 0;
  void step(engine::World& world, const SceneLoads& seen) {
    const long before = allocations.load(std::memory_order_relaxed);
    const long loadsBefore = seen.count;
    world.frame(TestWorld::kDt);
    const long made = allocations.load(std::memory_order_relaxed) - before;
    if (seen.count != loadsBefore) {
      loads += seen.count - loadsBefore;
      allocatedInLoads += made;
    } else {
      ++frames;
      allocated += made;
    }
  }
};

// The room's opening (fades, the first dialog page), then the seconds in which its pools of
// sequences and lists grow to the room's peak (a boss starts a three-second wait in every frame
// it idles), then steady frames.
constexpr double kOpeningSeconds = 2, kWarmUpSeconds = 8;

// A shipped room with the hero standing still.
void SteadyFrameAllocations(benchmark::State& state, const std::string& scene) {
  auto t = TestWorld::fromContent();
  t->world().loadSceneNow(scene);
  SceneLoads seen;
  t->world().setObserver(&seen);
  t->seconds(kOpeningSeconds);
  FrameCounts warmUp, steady;
  for (int i = 0; i < static_cast<int>(kWarmUpSeconds / TestWorld::kDt); ++i) warmUp.step(t->world(), seen);
  for (auto _ : state) steady.step(t->world(), seen);
  t->world().setObserver(nullptr);
  state.counters["allocations_per_frame"] =
      steady.frames ? static_cast<double>(steady.allocated) / static_cast<double>(steady.frames) : 0.0;
  state.counters["warm_up_allocations"] = static_cast<double>(warmUp.allocated);
  const long loads = warmUp.loads + steady.loads;
  state.counters["scene_loads"] = static_cast<double>(loads);
  state.counters["allocations_per_load"] =
      loads ? static_cast<double>(warmUp.allocatedInLoads + steady.allocatedInLoads) / static_cast<double>(loads) : 0.0;
}

// One copy of a template in a room whose own frames allocate nothing: what the copy allocates
// (its objects and components built and woken), what its first frame does, and the frame that
// removes it. A first copy and removal go before, so pools kept per world are warm.
void TemplateCopyAllocations(benchmark::State& state, const std::string& name) {
  auto t = TestWorld::fromContent();
  t->world().loadSceneNow("scene_00");
  t->seconds(kOpeningSeconds);
  const engine::Template* tmpl = t->content().findTemplate(name);
  const engine::Vec3 farAway{-5000, -5000, 0};
  long copies = 0, copying = 0, firstFrames = 0, removing = 0;
  auto once = [&](bool counted) {
    long before = allocations.load(std::memory_order_relaxed);
    engine::GameObject* copy = t->world().instantiate(*tmpl, farAway);
    long after = allocations.load(std::memory_order_relaxed);
    if (counted) copying += after - before;
    t->world().frame(TestWorld::kDt);
    before = after;
    after = allocations.load(std::memory_order_relaxed);
    if (counted) firstFrames += after - before;
    if (copy && !copy->removalPending()) t->world().destroy(*copy);
    t->world().frame(TestWorld::kDt);
    if (counted) removing += allocations.load(std::memory_order_relaxed) - after;
    if (counted) ++copies;
  };
  once(false);
  for (auto _ : state) once(true);
  const auto perCopy = [&](long n) { return copies ? static_cast<double>(n) / static_cast<double>(copies) : 0.0; };
  state.counters["copy"] = perCopy(copying);
  state.counters["first_frame"] = perCopy(firstFrames);
  state.counters["removal_frame"] = perCopy(removing);
}

std::vector<std::string> stemsIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(TestWorld::defaultContentDir() + "/" + folder))
    names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Every room the game ships, by the names of its scene files.
const bool everyRoom = [] {
  for (const std::string& scene : stemsIn("scenes")) {
    benchmark::RegisterBenchmark(("SteadyFrameAllocations/" + scene).c_str(), SteadyFrameAllocations, scene)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// The templates that play copies (what content names in a component's template field).
const bool everyCopiedTemplate = [] {
  for (const char* name : {"Arrow", "ArrowRight", "BeeGrub", "BurstPiece", "Dust", "DustPuff", "Explosion", "Knife",
                           "MutantCell", "PlayerPart", "RockExplosion"}) {
    benchmark::RegisterBenchmark((std::string("TemplateCopyAllocations/") + name).c_str(), TemplateCopyAllocations,
                                 std::string(name))
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// One frame of a room whose every component looks objects up by name and tag each frame. The
// cost per object must stay flat from a small room to a huge one: lookups never scan the scene.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

struct Looker : engine::Component {
  std::string target;
  engine::GameObject* found = nullptr;
  engine::GameObject* player = nullptr;
  static void describe(engine::Describe<Looker>&) {}
  void update() override {
    found = world().find(target);
    player = world().findWithTag("Player");
  }
};

// `targetOf(i)` names the object the i-th looker seeks every frame.
template <class TargetOf>
void frameOfLookingRoom(benchmark::State& state, TargetOf targetOf) {
  const auto count = static_cast<int>(state.range(0));
  testing_support::TestWorld t;
  t->createObject("Hero").setTag("Player");
  for (const char* name : {"Main Camera", "HeroVariables", "Music", "Fader", "Map", "Door", "Sign", "Boss"})
    t->createObject(name);
  for (int i = 0; i < count; ++i)
    t->createObject("Thing " + std::to_string(i)).addComponent<Looker>().target = targetOf(i, count);
  t.frames(2, 0.02f);  // past the start calls; one physics step a frame from here on

  for (auto _ : state) t->frame(0.02f);

  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the game does: many components seek the same few well-known objects.
void FrameOfRoomSeekingWellKnownNames(benchmark::State& state) {
  static const std::vector<std::string> known = {"Main Camera", "HeroVariables", "Music", "Fader",
                                                 "Map",         "Door",          "Sign",  "Boss"};
  frameOfLookingRoom(state, [](int i, int) { return known[static_cast<std::size_t>(i) % known.size()]; });
}

// The worst case: each seeks another one far off in creation order. Still no scan, but the
// room outgrows the caches, so the 10,000 case pays memory latency rather than lookup work.
void FrameOfRoomSeekingScatteredNames(benchmark::State& state) {
  frameOfLookingRoom(state, [](int i, int count) { return "Thing " + std::to_string((i * 7919 + 13) % count); });
}

}  // namespace

BENCHMARK(FrameOfRoomSeekingWellKnownNames)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfRoomSeekingScatteredNames)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

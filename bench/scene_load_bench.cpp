// Start-up and scene loading at scale.
// - The shipped content folder loaded and checked, as at launch (every scene and template is
//   built once in a scratch world; all those worlds share one store in memory).
// - A scene of N roots, each pointing at another root by name and at a child by path, built and
//   left again. References resolve through an index of the scene's roots, so the cost per object
//   stays flat and 10,000 objects load in well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/component_list.h"
#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "support/test_world.h"

namespace {

void LoadShippedContent(benchmark::State& state) {
  engine::Registry registry;
  game::registerComponents(registry);
  const std::string dir = testing_support::TestWorld::defaultContentDir();
  for (auto _ : state) {
    engine::Content content;
    std::string error;
    if (!content.load(dir, registry, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(content);
  }
}

struct Pointer : engine::Component {
  engine::Ref<engine::GameObject> next, handle;
  static void describe(engine::Describe<Pointer>& d) {
    d.field("next", &Pointer::next);
    d.field("handle", &Pointer::handle);
  }
};

void LoadSceneOfObjectsPointingAtEachOther(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  auto name = [](int i) { return "Crate " + std::to_string(i); };
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const int other = (i * 7919 + 1) % count;  // spread over the whole scene, forward and back
    objects.push_back({{"name", name(i)},
                       {"components", {{{"type", "Pointer"}, {"fields", {{"next", name(other)}, {"handle", name(other) + "/Handle"}}}}}},
                       {"children", {{{"name", "Handle"}}}}});
  }
  const nlohmann::json scene = {{"objects", objects}};
  const nlohmann::json empty = {{"objects", nlohmann::json::array()}};

  testing_support::TestWorld t{{}, [](engine::Registry& r) { r.add<Pointer>("Pointer"); }};
  for (auto _ : state) {
    t.loadScene("crates", scene);
    t.loadScene("empty", empty);  // the crates go
  }
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(LoadShippedContent)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSceneOfObjectsPointingAtEachOther)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

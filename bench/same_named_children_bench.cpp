// A scene of one parent with thousands of children of one name, built and left again. The cost per
// child must stay flat as the count grows: naming and unindexing siblings never scan their list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "support/test_world.h"

namespace {

void LoadAndLeaveSceneOfSameNamedChildren(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < count; ++i) children.push_back({{"name", "Crate"}});
  const nlohmann::json scene = {{"objects", {{{"name", "Stack"}, {"children", children}}}}};
  const nlohmann::json empty = {{"objects", nlohmann::json::array()}};

  testing_support::TestWorld t;
  for (auto _ : state) {
    t.loadScene("stack", scene);
    t.loadScene("empty", empty);  // the stack goes
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_child"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(LoadAndLeaveSceneOfSameNamedChildren)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);

// A huge room of the game's own enemies from their templates: worms and scorpions walking and
// casting their sight lines, frogs hopping, bats shuttling, on ledges with walls at their ends
// and gaps between them. Reports the mean, 99th percentile and worst of the frame times;
// goal: a 99th percentile under a 60 Hz frame (16.7 ms) with 10,000 enemies. The same three of
// the processor time per frame (`cpu_`) tell the room's own slow frames from the moments a
// shared machine gave the core to someone else.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "enemies/bat_behavior.h"
#include "game/known_objects.h"
#include "platform/physics/collider2d.h"
#include "support/test_world.h"

namespace {

constexpr int kPerLedge = 20;  // enemies on each ledge
constexpr float kPitch = 24, kLedgeGap = 40, kRowHeight = 120;
constexpr int kLedgesPerRow = 25;

engine::GameObject& solidBlock(testing_support::TestWorld& t, engine::Vec2 centre, engine::Vec2 size) {
  engine::GameObject& block = t->createObject("Ledge");
  block.setLayer(t.settings().layerIndex("Solid"));
  block.setPosition(centre);
  block.addComponent<engine::BoxCollider2D>().size = size;
  return block;
}

// The i-th enemy of a ledge, by kind: four worms, three scorpions, two bats and a frog in ten.
const char* kindOf(int i) {
  static const char* const kinds[] = {"Worm", "Scorpion", "Bat", "Worm", "Frog",
                                      "Scorpion", "Worm", "Bat", "Scorpion", "Worm"};
  return kinds[i % 10];
}

void buildRoom(testing_support::TestWorld& t, int enemies) {
  t->createObject(std::string(game::objects::kPlayer)).setPosition({-1000, -1000});
  const float ledgeWidth = kPerLedge * kPitch;
  for (int ledge = 0; ledge * kPerLedge < enemies; ++ledge) {
    const float left = static_cast<float>(ledge % kLedgesPerRow) * (ledgeWidth + kLedgeGap);
    const float floorTop = static_cast<float>(ledge / kLedgesPerRow) * kRowHeight;
    solidBlock(t, {left + ledgeWidth / 2, floorTop - 8}, {ledgeWidth, 16});
    solidBlock(t, {left + 4, floorTop + 8}, {8, 16});  // walls that turn the worms
    solidBlock(t, {left + ledgeWidth - 4, floorTop + 8}, {8, 16});
    for (int i = 0; i < kPerLedge && ledge * kPerLedge + i < enemies; ++i) {
      const char* kind = kindOf(ledge * kPerLedge + i);
      const float x = left + 16 + static_cast<float>(i) * kPitch;
      const bool flies = std::string(kind) == "Bat";
      engine::GameObject* enemy = t->instantiate(*t.content().findTemplate(kind), {x, floorTop + (flies ? 50.0f : 7.0f), 0});
      if (!flies) continue;
      auto* bat = enemy->getComponent<game::BatBehavior>();
      auto& a = t->createObject("BatPointA");
      a.setPosition({x - 30, floorTop + 50});
      auto& b = t->createObject("BatPointB");
      b.setPosition({x + 30, floorTop + 70});
      bat->pointA = engine::Ref<engine::GameObject>(&a);
      bat->pointB = engine::Ref<engine::GameObject>(&b);
      bat->currentDest = bat->pointA;
    }
  }
}

// The processor time the benchmark has used (one thread: the world runs on it alone).
double processorMilliseconds() { return static_cast<double>(std::clock()) * 1e3 / CLOCKS_PER_SEC; }

// Mean, 99th percentile and worst of the frame times, as counters named with `prefix`.
void report(benchmark::State& state, std::vector<double> frames, const std::string& prefix) {
  std::sort(frames.begin(), frames.end());
  double total = 0;
  for (double f : frames) total += f;
  state.counters[prefix + "mean_ms"] = total / static_cast<double>(frames.size());
  state.counters[prefix + "p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters[prefix + "max_ms"] = frames.back();
}

void MixedEnemyRoomFrame(benchmark::State& state) {
  const auto enemies = static_cast<int>(state.range(0));
  auto t = testing_support::TestWorld::fromContent();
  buildRoom(*t, enemies);
  t->seconds(1.0);  // past the creation calls and the first falls
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames, processorFrames;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double processorStart = processorMilliseconds();
    t->world().frame(testing_support::TestWorld::kDt);
    processorFrames.push_back(processorMilliseconds() - processorStart);
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  report(state, frames, "");
  report(state, processorFrames, "cpu_");
}

}  // namespace

// 600 frames: ten seconds of play.
BENCHMARK(MixedEnemyRoomFrame)->Arg(1000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMillisecond);

// An hour of game time in a shipped room with enemies, the hero steered by seeded random input:
// resident memory after 1, 10 and 60 minutes of game time (it must not grow), and whether two
// such hours give the same dump (a run is deterministic). The hero dies and comes back, enemies
// shoot and fall, the room reloads after each death: whatever leaks or piles up shows as growth.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "game/known_objects.h"
#include "platform/core/dump.h"
#include "platform/core/object.h"
#include "support/test_world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr long kFramesPerMinute = 60 * 60;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Hour {
  double megabytesAt[3] = {};  // after 1, 10 and 60 minutes
  nlohmann::json dump;
  int deaths = 0;
};

// Every ten frames each key is pressed or let go at random; jumps and throws come often.
Hour playAnHour(const char* room) {
  auto t = testing_support::TestWorld::fromContent();
  std::string error;
  if (!t->world().loadSceneNow(room, &error)) throw std::runtime_error(error);
  std::mt19937 random(52);
  const struct {
    const char* key;
    double pressed;  // share of the time it is held
  } keys[] = {{"right", 0.5}, {"left", 0.35}, {"space", 0.3}, {"x", 0.3}, {"up", 0.1}, {"down", 0.1}};
  Hour hour;
  int mark = 0;
  for (long frame = 1; frame <= 60 * kFramesPerMinute; ++frame) {
    if (frame % 10 == 0)
      for (const auto& k : keys) t->world().input().keyEvent(k.key, std::bernoulli_distribution(k.pressed)(random));
    t->world().frame(kDt);
    // After a death the room starts again (as a restart from a save there would), so the whole
    // hour is played among its enemies.
    if (engine::GameObject* restart = t->world().find(game::objects::kRestartGui)) {
      engine::GameObject* buttons = restart->findChild("Buttons");
      if (buttons && buttons->activeSelf()) t->world().loadScene(room);
    }
    if (frame == kFramesPerMinute || frame == 10 * kFramesPerMinute || frame == 60 * kFramesPerMinute)
      hour.megabytesAt[mark++] = residentMegabytes();
  }
  hour.dump = engine::dumpWorld(t->world());
  hour.deaths = t->store().getInt("deathCount");
  return hour;
}

void SoakHourInRoomWithEnemies(benchmark::State& state) {
  for (auto _ : state) {
    const Hour first = playAnHour("scene_52");
    const Hour second = playAnHour("scene_52");
    state.counters["rss_MB_1min"] = first.megabytesAt[0];
    state.counters["rss_MB_10min"] = first.megabytesAt[1];
    state.counters["rss_MB_60min"] = first.megabytesAt[2];
    state.counters["growth_MB_10_to_60min"] = first.megabytesAt[2] - first.megabytesAt[1];
    state.counters["second_hour_rss_MB_60min"] = second.megabytesAt[2];
    state.counters["deaths"] = first.deaths;
    state.counters["same_dump"] = first.dump == second.dump ? 1 : 0;
    if (first.dump != second.dump) state.SkipWithError("two runs of the same hour gave different dumps");
  }
}

}  // namespace

BENCHMARK(SoakHourInRoomWithEnemies)->Iterations(1)->Unit(benchmark::kSecond);

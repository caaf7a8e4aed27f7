// Golden digests of the scripted paths in content/scripts: each script is played as its own
// header line says (scene, seconds, store) and the behaviour in its dump (scene, frames, store,
// every object's path, activity and position, the flags and counts of its components) is
// digested. A digest that moves means the game plays differently: after a change of content or
// code that is meant to, regenerate with scripts/update-golden-dumps.sh and commit
// tests/e2e/golden_dumps.json; between presets or compilers it is a fault. The scripts play in
// the file's order (new ones after, by name), and runs naming the same store file share it, so
// continue_saved.txt plays on what knife_save_worm.txt saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "e2e/headless_play.h"
#include "support/test_world.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const kRegenerate =
    "If the change of behaviour is meant, regenerate with scripts/update-golden-dumps.sh "
    "(DRIFTBLADE_UPDATE_GOLDEN=1 driftblade_tests --gtest_filter='GoldenDumps*') and commit tests/e2e/golden_dumps.json.";

struct ScriptRun {
  std::string scene, store, storeSeed;
  double seconds = 0;
};

// The run a script's header describes: "#   driftblade --headless --scene S --seconds N --store X ...",
// with "--store-seed tests/e2e/world_seeds/NAME" where the store starts with keys of its own.
bool readRun(const fs::path& script, ScriptRun& run) {
  std::ifstream file(script);
  std::string line;
  while (std::getline(file, line)) {
    if (line.find("driftblade --headless") == std::string::npos) continue;
    std::smatch scene, seconds, store, seed;
    if (!std::regex_search(line, scene, std::regex("--scene (\\S+)")) ||
        !std::regex_search(line, seconds, std::regex("--seconds (\\S+)")))
      return false;
    run.scene = scene[1];
    run.seconds = std::stod(seconds[1]);
    run.store = std::regex_search(line, store, std::regex("--store (\\S+)")) ? std::string(store[1]) : ":memory:";
    if (std::regex_search(line, seed, std::regex("--store-seed (\\S+)"))) run.storeSeed = fs::path(seed[1].str()).filename();
    return true;
  }
  return false;
}

// Numbers at a thousandth of a unit, so the text of a float cannot move the digest alone.
json rounded(const json& v) {
  if (v.is_number_float()) return static_cast<long long>(std::llround(v.get<double>() * 1000));
  if (!v.is_array()) return v;
  json out = json::array();
  for (auto& e : v) out.push_back(rounded(e));
  return out;
}

// What the digest covers: behaviour, not how things look (sprite, clip and animation names).
json behaviour(const json& dump) {
  json objects = json::array();
  for (auto& o : dump["objects"]) {
    json components = json::array();
    for (auto& c : o["components"]) {
      json flags = json::object();
      const json fields = c.value("fields", json::object());
      for (auto& [name, value] : fields.items())
        if (value.is_boolean() || value.is_number_integer()) flags[name] = value;
      components.push_back({{"type", c["type"]}, {"enabled", c["enabled"]}, {"flags", flags}});
    }
    objects.push_back({{"path", o["path"]},
                       {"active", o["active"]},
                       {"position", rounded(o["position"])},
                       {"components", components}});
  }
  int warnings = 0;
  for (auto& line : dump["log"]) warnings += line["level"] == "warning";
  return {{"scene", dump["scene"]}, {"frameCount", dump["frameCount"]}, {"quitRequested", dump["quitRequested"]},
          {"store", dump["store"]},  {"warnings", warnings},             {"objects", objects}};
}

// FNV-1a: the same on every compiler and library, unlike std::hash.
std::string digest(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  std::ostringstream out;
  out << std::hex << h;
  return out.str();
}

TEST(GoldenDumpsTest, EveryScriptedPathPlaysAsRecorded) {
  const fs::path content = testing_support::TestWorld::defaultContentDir();
  const fs::path goldenFile = content.parent_path() / "tests" / "e2e" / "golden_dumps.json";
  json golden = json::array();
  if (std::ifstream in(goldenFile); in) golden = json::parse(in, nullptr, false);
  ASSERT_TRUE(golden.is_array()) << goldenFile << " is not a JSON array. " << kRegenerate;

  // Recorded order first (a run may play on the store an earlier one left), new scripts after.
  std::vector<std::string> order;
  for (auto& entry : golden)
    if (fs::exists(content / "scripts" / entry["script"].get<std::string>())) order.push_back(entry["script"]);
  std::vector<std::string> added;
  // The world's stretch scripts (scripts/world/) play from launch; their own tests check them.
  for (auto& file : fs::directory_iterator(content / "scripts"))
    if (file.is_regular_file() &&
        std::find(order.begin(), order.end(), file.path().filename().string()) == order.end())
      added.push_back(file.path().filename().string());
  std::sort(added.begin(), added.end());
  order.insert(order.end(), added.begin(), added.end());

  // Runs that name the same store file share one, in this order.
  const fs::path stores = fs::temp_directory_path() / ("driftblade_golden_" + std::to_string(getpid()));
  fs::create_directories(stores);
  const bool update = std::getenv("DRIFTBLADE_UPDATE_GOLDEN") != nullptr;
  json recorded = json::array();
  for (const std::string& script : order) {
    ScriptRun run;
    if (!readRun(content / "scripts" / script, run)) {
      ADD_FAILURE() << script << ": no header line \"#   driftblade --headless --scene S --seconds N [--store X] ...\"";
      continue;
    }
    const std::string store = run.store == ":memory:" ? run.store : (stores / run.store).string();
    const json dump = play(run.scene, script, run.seconds, store, "", run.storeSeed);
    const std::string summary = behaviour(dump).dump();
    const std::string got = digest(summary);
    recorded.push_back({{"script", script}, {"digest", got}});
    if (update) continue;
    std::string want;
    for (auto& entry : golden)
      if (entry["script"] == script) want = entry["digest"];
    if (got != want) {
      const fs::path kept = fs::temp_directory_path() / ("driftblade_golden_" + script + ".json");
      std::ofstream(kept) << behaviour(dump).dump(1) << '\n';
      ADD_FAILURE() << script << " (" << run.scene << ", " << run.seconds << " s): digest " << got << ", recorded "
                    << (want.empty() ? "none" : want) << ". What it covers is in " << kept << ". " << kRegenerate;
    }
  }
  fs::remove_all(stores);
  if (update) {
    std::ofstream(goldenFile) << recorded.dump(2) << '\n';
    std::cout << "wrote " << goldenFile << '\n';
  }
}

}  // namespace
}  // namespace e2e

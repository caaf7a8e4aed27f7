/*
 * Plays the game headless inside the test process and hands back its JSON dump. Both entry points
 * build their options through one helper and pass them to `run`, which starts the runner, parses
 * the dump file it wrote and deletes that file. The lookups then search the parsed dump by path,
 * name or component type. They return pointers into that dump, so it must outlive them; a
 * temporary dump serves only within the same expression.
 */
#include "e2e/headless_play.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/component_list.h"
#include "platform/app/runner.h"
#include "support/test_world.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

json run(engine::RunOptions options) {
  static std::atomic<int> runs{0};
  const std::string content = testing_support::TestWorld::defaultContentDir();
  // The process id keeps test processes running side by side apart, and the counter keeps apart
  // the runs within one process.
  const fs::path dump = fs::temp_directory_path() /
                        ("driftblade_e2e_" + std::to_string(getpid()) + "_" + std::to_string(runs++) + ".json");
  options.headless = true;
  options.contentDir = content;
  options.dumpFile = dump.string();
  std::ostringstream out, err;
  const int status = engine::runGame(options, {game::registerComponents, content}, out, err);
  // A failed run is reported with the runner's error text but does not stop the test; the caller
  // then gets an empty object.
  EXPECT_EQ(status, engine::kExitOk) << err.str();
  json result = json::object();
  if (status == engine::kExitOk) {
    std::ifstream file(dump);
    result = json::parse(file);
  }
  fs::remove(dump);
  return result;
}

engine::RunOptions scripted(const std::string& script, double seconds, const std::string& store,
                            const std::string& storeSeed) {
  engine::RunOptions options;
  options.seconds = seconds;
  if (!script.empty()) options.inputFile = testing_support::TestWorld::defaultContentDir() + "/scripts/" + script;
  options.store = store;
  // Seeds are found through the test directory, while scripts come from the content directory.
  if (!storeSeed.empty()) options.storeSeedFile = std::string(DRIFTBLADE_TEST_DIR) + "/e2e/world_seeds/" + storeSeed;
  return options;
}

}  // namespace

json play(const std::string& scene, const std::string& script, double seconds, const std::string& store,
          const std::string& touchControls, const std::string& storeSeed) {
  engine::RunOptions options = scripted(script, seconds, store, storeSeed);
  options.scene = scene;
  options.touchControls = touchControls;
  return run(std::move(options));
}

json playFromLaunch(const std::string& script, double seconds, const std::string& store, const std::string& storeSeed) {
  // The scene stays unset, which leaves the choice of the first one to the project.
  return run(scripted(script, seconds, store, storeSeed));
}

const json* object(const json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  // Null means that no object has this path, which tests also use to show that something is gone.
  return nullptr;
}

std::vector<const json*> named(const json& dump, const std::string& name) {
  std::vector<const json*> found;
  for (auto& o : dump["objects"])
    if (o["name"] == name) found.push_back(&o);
  return found;
}

const json* component(const json& object, const std::string& type) {
  for (auto& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

void expectNoWarnings(const json& dump) {
  for (auto& line : dump["log"]) {
    // The intro film writes its time as a warning every frame, as it is asked to; and without a
    // portal page (the desktop) every statistic is refused with a warning.
    const std::string text = line["text"];
    if (text.starts_with("Video Time: ") || text.starts_with("Cannot submit the statistic")) continue;
    EXPECT_NE(line["level"], "warning") << line["text"];
  }
}

}  // namespace e2e

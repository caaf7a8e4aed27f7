/*
 * Runs the game without a window, from a command line to an exit code. The command line becomes
 * options; the log and dump paths are tried, then the content, input script and store are loaded
 * and a world is built on them. That world is stepped frame by frame with scripted input until a
 * limit is reached or the game asks to quit. Afterwards come the optional state dump and, unless
 * the run was asked to be headless, a short summary. Failures end as one or more lines on the
 * error stream and kExitFailed.
 */
#include "platform/runner.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <ostream>

#include "platform/content.h"
#include "platform/data_dir.h"
#include "platform/dump.h"
#include "platform/headless/headless_devices.h"
#include "platform/input_script.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-9;  // frame times summed in binary fractions drift by ulps

struct RunOutcome {
  long frames = 0;
  bool quit = false;
};

// Frames of the run: due script events go in before each frame, at that frame's game time
// (between frames the world's clock already reads the coming frame's start).
RunOutcome stepFrames(World& world, ScriptPlayer& script, const RunOptions& options) {
  // Negative means not given, for seconds as for frames. A frame count, when given, wins and this
  // length is ignored.
  const double length = options.seconds >= 0 ? options.seconds : kWindowlessSeconds;
  RunOutcome run;
  auto more = [&] {
    // If ten frames of 0.1 s sum to 0.9999999999999999, the epsilon lifts that past 1.0, so a 1 s
    // run stops there instead of taking an eleventh frame.
    return options.frames >= 0 ? run.frames < options.frames : world.preciseTime() + kTimeEpsilon < length;
  };
  // The quit request is read before each frame, so one made while the scene loads gives a run of 0
  // frames, and one made during a frame still counts that frame.
  while (more() && !world.quitRequested()) {
    world.log().setClock(world.frameCount(), world.preciseTime());  // script warnings carry the coming frame
    script.applyDue(world, world.preciseTime());
    world.frame(options.dt);
    ++run.frames;
  }
  run.quit = world.quitRequested();
  return run;
}

// A dump path is tried before the run (without emptying it) so a long run is not lost at its end.
bool writable(const std::string& path) { return std::ofstream(path, std::ios::app).good(); }

bool writeDump(World& world, const RunOptions& options, std::ostream& out) {
  // Text that is not UTF-8 (a log line built from bad bytes) must not cost the whole dump.
  const std::string text = dumpWorld(world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (options.dumpFile == "-") {
    out << text << std::flush;
    return out.good();
  }
  std::ofstream file(options.dumpFile, std::ios::trunc);
  file << text;
  // Closing flushes the buffered text, so a full disk shows up in fail() below; testing before the
  // close could miss it.
  file.close();
  return !file.fail();
}

void printSummary(std::ostream& out, World& world, const std::string& firstScene, const RunOutcome& run,
                  const RunOptions& options) {
  char line[160];
  out << "No window yet: ran headless.\n";
  out << "Scene: \"" << firstScene << "\"";
  if (world.sceneName() != firstScene) out << ", ended in \"" << world.sceneName() << "\"";
  std::snprintf(line, sizeof line, "\nFrames: %ld (%.3f s of game time)", run.frames, world.preciseTime());
  out << line << (run.quit ? ", stopped when the game asked to quit\n" : "\n");
  if (const GameObject* player = world.find("Player")) {
    std::snprintf(line, sizeof line, "\"Player\" ended at (%.2f, %.2f)\n", player->position().x, player->position().y);
    out << line;
  } else {
    out << "No \"Player\" in play at the end.\n";
  }
  const auto& lines = world.log().lines();
  // With "-" each line was already echoed to this stream during the run, so only the count is
  // given.
  if (options.logFile == "-") {
    out << "Log: " << lines.size() << " lines, shown above.\n";
    return;
  }
  out << "Log: " << lines.size() << " lines\n";
  for (const auto& l : lines) out << "  " << formatLogLine(l) << '\n';
}

int fail(std::ostream& err, const std::string& message) {
  err << "driftblade: " << message << '\n';
  return kExitFailed;
}

}  // namespace

int runGame(const RunOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err) {
  // Declared before the log, which keeps a pointer to it for echoing, so that it is destroyed
  // after the log.
  std::ofstream logFile;
  if (!options.logFile.empty() && options.logFile != "-") {
    logFile.open(options.logFile, std::ios::trunc);
    if (!logFile) return fail(err, "cannot write the log to \"" + options.logFile + "\"");
  }
  if (!options.dumpFile.empty() && options.dumpFile != "-" && !writable(options.dumpFile))
    return fail(err, "cannot write the dump to \"" + options.dumpFile + "\"");

  // Component types must be registered before the content and the input script load, as both are
  // given this registry.
  Registry registry;
  if (game.registerComponents) game.registerComponents(registry);
  Content content;
  std::string error;
  if (!content.load(options.contentDir, registry, error)) return fail(err, error);

  ScriptPlayer script{InputScript{}};
  if (!options.inputFile.empty()) {
    std::vector<std::string> errors;
    InputScript parsed = loadInputScript(options.inputFile, &registry, errors);
    if (!errors.empty()) {
      // Every script error is printed before giving up, so a script can be corrected in one go.
      for (const auto& e : errors) err << "driftblade: " << e << '\n';
      return kExitFailed;
    }
    script = ScriptPlayer(std::move(parsed));
  }
  const std::string scene = options.scene.empty() ? content.settings().firstScene : options.scene;
  if (scene.empty()) return fail(err, "the project names no first scene; choose one with --scene");

  Log log;
  if (logFile.is_open()) log.echoTo(&logFile);
  else if (options.logFile == "-") log.echoTo(&out);
  // A damaged store reports itself to the log and is replaced; the run goes on.
  auto store = KeyValueStore::open(options.store.empty() ? defaultStorePath() : options.store, log);
  Random random(options.seed);
  HeadlessDevices devices;
  World world(World::Services{registry, content.settings(), *store, log, random, devices, &content});
  if (!world.loadSceneNow(scene, &error)) return fail(err, error);
  // Copied before the first frame, because the game may change scenes and the summary compares the
  // two names.
  const std::string firstScene = world.sceneName();  // as the content spells it

  const RunOutcome run = stepFrames(world, script, options);

  if (!options.dumpFile.empty() && !writeDump(world, options, out))
    return fail(err, "cannot write the dump to \"" + options.dumpFile + "\"");
  if (!options.headless) printSummary(out, world, firstScene, run, options);
  return kExitOk;
}

int runMain(int argc, const char* const* argv, const GameSetup& game, std::ostream& out, std::ostream& err) {
  int exitCode = kExitOk;
  auto options = parseCommandLine(argc, argv, game.defaultContentDir, out, err, exitCode);
  if (!options) return exitCode;
  // Option parsing stays outside the try. An exception during the run skips the dump and the
  // summary.
  try {
    return runGame(*options, game, out, err);
  } catch (const std::exception& e) {
    return fail(err, std::string("the run stopped: ") + e.what());
  }
}

}  // namespace engine

#include "platform/app/runner.h"

#include <exception>
#include <fstream>
#include <memory>
#include <ostream>

#include "platform/content/content.h"
#include "platform/content/tileset_file.h"
#include "platform/store/data_dir.h"
#include "platform/core/dump.h"
#include "platform/headless/headless_devices.h"
#include "platform/headless/picture_recorder.h"
#include "platform/input/input_script.h"
#include "platform/store/key_value_store.h"
#include "platform/store/player_settings_file.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/sdl/real_time_loop.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/schedule/time_tolerance.h"

namespace engine {

namespace {

// The run has had its length: a number of frames or of seconds, if one was given. Seconds
// count every frame, paused ones too, so a run left paused still ends.
bool runOver(const World& world, long frames, const RunOptions& options) {
  if (options.frames >= 0) return frames >= options.frames;
  return options.seconds >= 0 && world.runTime() + kTimeTolerance >= options.seconds;
}

// Due script events go in before each frame, at the run's time of that frame (between frames
// the world's clocks already read the coming frame's start). That time is game time plus the
// time spent paused, so a script can work a pause menu.
void applyScript(World& world, ScriptPlayer& script) {
  world.log().setClock(world.frameCount(), world.preciseTime());  // script warnings carry the coming frame
  script.applyDue(world, world.runTime());
}

void stepFrames(World& world, ScriptPlayer& script, const RunOptions& options) {
  for (long frames = 0; !runOver(world, frames, options) && !world.quitRequested(); ++frames) {
    applyScript(world, script);
    world.frame(options.dt);
  }
}

// Real-time play in the window, until the game quits, the window closes or the run's length.
void playFrames(World& world, SdlDevices& window, ScriptPlayer& script, const RunOptions& options) {
  const long firstFrame = world.frameCount();
  playInWindow(world, window,
               {[&] { applyScript(world, script); }, [&] { return runOver(world, world.frameCount() - firstFrame, options); }});
}

// The last frame's picture; a run of no frames shows the room as it was made.
bool writeScreenshot(World& world, const Picture& last, const std::string& path, std::string& error) {
  return savePng(last.pixels.empty() ? drawPicture(world) : last, path, error);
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
  file.close();
  return !file.fail();
}

int fail(std::ostream& err, const std::string& message) {
  err << "driftblade: " << message << '\n';
  return kExitFailed;
}

}  // namespace

namespace {

// A window run plays with the player's own settings; a headless run keeps to the defaults, so
// its result never depends on the machine it runs on.
void usePlayerSettings(World& world, Devices& devices, Log& log) {
  const std::string path = defaultSettingsPath();
  PlayerSettingsLoad load = loadPlayerSettings(path);
  if (!load.problem.empty())
    log.warning("the settings file " + path + " was damaged (" + load.problem + "); it is kept as " + path +
                ".damaged and the defaults are used");
  devices.playerSettings() = std::move(load.settings);
  devices.keepPlayerSettingsIn(path);
  for (const auto& [binding, keys] : devices.playerSettings().keys) world.input().rebind(binding, keys);
  std::string error;
  if (!devices.applyPlayerSettings(error)) log.warning(error);
}

}  // namespace

int runGame(const RunOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err) {
  std::ofstream logFile;
  if (!options.logFile.empty() && options.logFile != "-") {
    logFile.open(options.logFile, std::ios::trunc);
    if (!logFile) return fail(err, "cannot write the log to \"" + options.logFile + "\"");
  }
  if (!options.dumpFile.empty() && options.dumpFile != "-" && !writable(options.dumpFile))
    return fail(err, "cannot write the dump to \"" + options.dumpFile + "\"");
  if (!options.screenshotFile.empty() && !writable(options.screenshotFile))
    return fail(err, "cannot write the screenshot to \"" + options.screenshotFile + "\"");

  Registry registry;
  if (game.registerComponents) game.registerComponents(registry);
  Content content;
  std::string error;
  if (!content.load(options.contentDir, registry, error)) return fail(err, error);
  if (!options.exportTileset.empty()) {
    if (!exportTileset(content, options.exportTileset[0], options.exportTileset[1], error)) return fail(err, error);
    return kExitOk;
  }

  ScriptPlayer script{InputScript{}};
  if (!options.inputFile.empty()) {
    std::vector<std::string> errors;
    InputScript parsed = loadInputScript(options.inputFile, &registry, errors);
    if (!errors.empty()) {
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
  // The devices outlive the world: its objects let go of their voices as they go.
  std::unique_ptr<Devices> devices;
  PictureRecorder* recorder = nullptr;
  SdlDevices* window = nullptr;
  if (options.headless && !options.screenshotFile.empty()) {
    auto recording = std::make_unique<PictureRecorder>();  // draws every frame, shows none
    recorder = recording.get();
    devices = std::move(recording);
  } else if (options.headless) {
    devices = std::make_unique<HeadlessDevices>();
  } else {
    auto opened = SdlDevices::open(content.settings(), &content, error, options.logFile.empty() ? nullptr : &log);
    if (!opened) return fail(err, error + " (--headless runs without a window)");
    window = opened.get();
    devices = std::move(opened);
  }
  World world(World::Services{registry, content.settings(), *store, log, random, *devices, &content});
  if (window) usePlayerSettings(world, *devices, log);

  if (TouchControls mode{}; parseTouchControls(options.touchControls, mode)) world.input().setTouchControls(mode);
  if (!world.loadSceneNow(scene, &error)) return fail(err, error);

  if (window)
    playFrames(world, *window, script, options);
  else
    stepFrames(world, script, options);

  if (!options.dumpFile.empty() && !writeDump(world, options, out))
    return fail(err, "cannot write the dump to \"" + options.dumpFile + "\"");
  if (!options.screenshotFile.empty()) {
    const Picture& last = window ? window->lastPicture() : recorder->lastPicture();
    if (!writeScreenshot(world, last, options.screenshotFile, error))
      return fail(err, "cannot write the screenshot to \"" + options.screenshotFile + "\": " + error);
  }
  return kExitOk;
}

int runMain(int argc, const char* const* argv, const GameSetup& game, std::ostream& out, std::ostream& err) {
  int exitCode = kExitOk;
  auto options = parseCommandLine(argc, argv, game.defaultContentDir, out, err, exitCode);
  if (!options) return exitCode;
  try {
    return runGame(*options, game, out, err);
  } catch (const std::exception& e) {
    return fail(err, std::string("the run stopped: ") + e.what());
  }
}

}  // namespace engine

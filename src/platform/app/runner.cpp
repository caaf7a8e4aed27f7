#include "platform/app/runner.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <fstream>
#include <memory>
#include <ostream>

#include "platform/app/component_listing.h"
#include "platform/app/trace.h"
#include "platform/content/content.h"
#include "platform/content/tileset_file.h"
#include "platform/store/data_dir.h"
#include "platform/core/dump.h"
#include "platform/drawing/debug_overlay.h"
#include "platform/headless/headless_devices.h"
#include "platform/video/film_player.h"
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

// The dumps of --dump-at: each is taken between frames, before the first frame whose run time
// (game time plus paused frames) has reached its time (so before that frame's script events),
// as the end-of-run dump is.
class DumpSchedule {
 public:
  explicit DumpSchedule(std::vector<double> times) : times_(std::move(times)) {
    std::sort(times_.begin(), times_.end());
  }
  void takeDue(World& world) {
    for (; next_ < times_.size() && times_[next_] <= world.runTime() + kTimeTolerance; ++next_) {
      Json dump = dumpWorld(world);
      dump["at"] = times_[next_];
      dumps_.push_back(std::move(dump));
    }
  }
  // Every dump taken; the times the run ended before are listed as not reached.
  Json document() const {
    Json missed = Json::array();
    for (std::size_t i = next_; i < times_.size(); ++i) missed.push_back(times_[i]);
    Json doc{{"dumps", dumps_}};
    if (!missed.empty()) doc["notReached"] = missed;
    return doc;
  }
  bool allTaken() const { return next_ == times_.size(); }

 private:
  std::vector<double> times_;
  std::size_t next_ = 0;
  Json dumps_ = Json::array();
};

// Between frames: the trace's line of the frame that ran, then the dumps now due.
void betweenFrames(World& world, DumpSchedule& dumps, Trace* trace) {
  if (trace) trace->endFrame();
  dumps.takeDue(world);
}

void stepFrames(World& world, DumpSchedule& dumps, Trace* trace, const RunOptions& options) {
  for (long frames = 0; !runOver(world, frames, options) && !world.quitRequested(); ++frames) {
    betweenFrames(world, dumps, trace);
    world.frame(options.dt);
  }
  betweenFrames(world, dumps, trace);
}

// An input script played in the window replays the headless run: the same frame time every frame.
bool replaying(const RunOptions& options) { return !options.inputFile.empty(); }

// Real-time play in the window, until the game quits, the window closes or the run's length.
void playFrames(World& world, SdlDevices& window, DumpSchedule& dumps, Trace* trace, const RunOptions& options) {
  const long firstFrame = world.frameCount();
  playInWindow(world, window,
               {[&] { betweenFrames(world, dumps, trace); },
                [&] { return runOver(world, world.frameCount() - firstFrame, options); }},
               replaying(options) ? static_cast<float>(options.dt) : 0.0f);
  betweenFrames(world, dumps, trace);
}

// --store-seed: a JSON object of keys with whole numbers or texts, written before the first scene.
bool seedStore(KeyValueStore& store, const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the store seed \"" + path + "\"";
    return false;
  }
  const Json seed = Json::parse(file, nullptr, false);
  if (!seed.is_object()) {
    error = path + ": a store seed is one JSON object of keys and values, {\"key\": 1, \"other\": \"text\"}";
    return false;
  }
  for (auto& [key, value] : seed.items()) {
    if (value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX) {
      store.setInt(key, value.get<int>());
    } else if (value.is_string()) {
      store.setString(key, value.get<std::string>());
    } else {
      error = path + ": the value of \"" + key + "\" must be a whole number (32 bits) or a text, got " + value.dump();
      return false;
    }
  }
  store.commitFrame();
  return true;
}

// The last frame's picture; a run of no frames shows the room as it was made.
bool writeScreenshot(World& world, const Picture& last, bool debugOverlay, const std::string& path, std::string& error) {
  if (!last.pixels.empty()) return savePng(last, path, error);
  Picture made = drawPicture(world);
  if (debugOverlay) drawDebugOverlay(world, made);
  return savePng(made, path, error);
}

// A dump path is tried before the run (without emptying it) so a long run is not lost at its end.
bool writable(const std::string& path) { return std::ofstream(path, std::ios::app).good(); }

bool writeDump(const Json& dump, const RunOptions& options, std::ostream& out) {
  // Text that is not UTF-8 (a log line built from bad bytes) must not cost the whole dump.
  const std::string text = dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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

int listComponentTypes(const RunOptions& options, const GameSetup& game, std::ostream& out) {
  Registry registry;
  if (game.registerComponents) game.registerComponents(registry);
  if (options.json)
    out << listComponents(registry).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  else
    out << componentsMarkdown(registry);
  return out.good() ? kExitOk : kExitFailed;
}

}  // namespace

namespace {

// A window run plays with the player's own settings; a headless run keeps to the defaults, so
// its result never depends on the machine it runs on. A replay keeps the default keys too (a
// script presses the keys of the defaults), and takes only how it looks and sounds.
void usePlayerSettings(World& world, Devices& devices, Log& log, bool replay) {
  const std::string path = defaultSettingsPath();
  PlayerSettingsLoad load = loadPlayerSettings(path);
  if (!load.problem.empty())
    log.warning("the settings file " + path + " was damaged (" + load.problem + "); it is kept as " + path +
                ".damaged and the defaults are used");
  devices.playerSettings() = std::move(load.settings);
  devices.keepPlayerSettingsIn(path);
  if (!replay)
    for (const auto& [binding, keys] : devices.playerSettings().keys) world.input().rebind(binding, keys);
  std::string error;
  if (!devices.applyPlayerSettings(error)) log.warning(error);
}

}  // namespace

// Films play in headless runs too, in step with the run's frames.
static std::unique_ptr<VideoDevice> headlessFilms(const Content& content) {
  return std::make_unique<FilmPlayer>(FilmOptions{content.directory(), 5, true});
}

int runGame(const RunOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err) {
  if (options.listComponents) return listComponentTypes(options, game, out);
  std::ofstream logFile;
  if (!options.logFile.empty() && options.logFile != "-") {
    logFile.open(options.logFile, std::ios::trunc);
    if (!logFile) return fail(err, "cannot write the log to \"" + options.logFile + "\"");
  }
  std::ofstream traceFile;
  if (!options.traceFile.empty() && options.traceFile != "-") {
    traceFile.open(options.traceFile, std::ios::trunc);
    if (!traceFile) return fail(err, "cannot write the trace to \"" + options.traceFile + "\"");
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
  if (!options.storeSeedFile.empty() && !seedStore(*store, options.storeSeedFile, error)) return fail(err, error);
  Random random(options.seed);
  // The devices outlive the world: its objects let go of their voices as they go.
  std::unique_ptr<Devices> devices;
  PictureRecorder* recorder = nullptr;
  SdlDevices* window = nullptr;
  if (options.headless && !options.screenshotFile.empty()) {
    auto recording = std::make_unique<PictureRecorder>(options.debugDraw, headlessFilms(content));  // draws every frame, shows none
    recorder = recording.get();
    devices = std::move(recording);
  } else if (options.headless) {
    devices = std::make_unique<HeadlessDevices>(headlessFilms(content));
  } else {
    auto opened = SdlDevices::open(content.settings(), &content, error, options.logFile.empty() ? nullptr : &log,
                                   replaying(options));
    if (!opened) return fail(err, error + " (--headless runs without a window)");
    window = opened.get();
    window->setDebugOverlay(options.debugDraw);
    devices = std::move(opened);
  }
  World world(World::Services{registry, content.settings(), *store, log, random, *devices, &content});
  if (window) usePlayerSettings(world, *devices, log, replaying(options));

  if (TouchControls mode{}; parseTouchControls(options.touchControls, mode)) world.input().setTouchControls(mode);
  std::unique_ptr<Trace> trace;
  if (traceFile.is_open()) trace = std::make_unique<Trace>(world, traceFile);
  else if (options.traceFile == "-") trace = std::make_unique<Trace>(world, out);
  if (!world.loadSceneNow(scene, &error)) return fail(err, error);

  // Due script events enter each frame at its start, at that frame's run time: game time plus
  // the paused frames, so a script can work a pause menu.
  world.setScriptedInput([&] { script.applyDue(world, world.runTime()); });
  DumpSchedule dumps(options.dumpAt);
  if (window)
    playFrames(world, *window, dumps, trace.get(), options);
  else
    stepFrames(world, dumps, trace.get(), options);
  trace.reset();  // it stops watching before the world goes

  if (!options.dumpFile.empty() &&
      !writeDump(options.dumpAt.empty() ? dumpWorld(world) : dumps.document(), options, out))
    return fail(err, "cannot write the dump to \"" + options.dumpFile + "\"");
  if (!dumps.allTaken()) err << "driftblade: the run ended at " << world.runTime() << " s, before some --dump-at times\n";
  if (!options.screenshotFile.empty()) {
    const Picture& last = window ? window->lastPicture() : recorder->lastPicture();
    if (!writeScreenshot(world, last, options.debugDraw, options.screenshotFile, error))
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

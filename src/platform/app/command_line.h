#pragma once
// The game's command line:
//   driftblade [--headless] [--content DIR] [--scene NAME] [--frames N | --seconds S] [--dt S]
//              [--seed N] [--input FILE] [--store PATH|:memory:] [--dump FILE|-] [--log FILE|-]
//              [--screenshot FILE.png] [--touch-controls auto|on|off] [--dump-at T[,T...]]
//              [--store-seed FILE] [--trace FILE|-] [--debug-draw]
//   driftblade --list-components [--json]
//   driftblade --export-tileset NAME FILE.png   (also writes FILE.tsj for the Tiled editor)
// Without --headless the game plays in a window until it quits (or for the given length).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
  bool headless = false;
  std::string contentDir;
  std::string scene;       // empty: the project's first scene
  long frames = -1;        // a run lasts a number of frames,
  double seconds = -1;     // or seconds of game time (neither: a window plays until it quits)
  float dt = 1.0f / 60.0f; // headless runs only; the window measures its frames
  std::uint64_t seed = 0;
  std::string inputFile;   // empty: no script
  std::string store;       // empty: the user's store; ":memory:" keeps nothing
  std::string dumpFile;    // empty: no dump; "-": standard output
  std::string logFile;     // empty: no echo; "-": standard output
  std::string screenshotFile;  // empty: none; else the last frame's picture as PNG
  std::vector<double> dumpAt;  // game times of the dumps --dump writes (empty: one at the end)
  std::string storeSeedFile;   // empty: none; else a JSON object of keys written before the run
  std::string traceFile;       // empty: no trace; "-": standard output
  bool debugDraw = false;      // the debug overlay from the first frame (F3 in the window)
  bool listComponents = false; // print the registered component types and exit
  bool json = false;           // ... as JSON instead of Markdown
  std::string touchControls;   // empty: the project's setting; else "auto", "on" or "off"
  std::vector<std::string> exportTileset;  // empty: a run; else {tileset name, PNG file}, and no run
};

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;        // bad content, script, scene, or an unwritable output
constexpr int kExitBadArguments = 2;

// The options of a run, or nothing with `exitCode` set: 0 after --help (printed to `out`),
// kExitBadArguments after one message on `err`. `defaultContentDir` is used unless the
// environment variable DRIFTBLADE_CONTENT_DIR names another folder.
std::optional<RunOptions> parseCommandLine(int argc, const char* const* argv, const std::string& defaultContentDir,
                                           std::ostream& out, std::ostream& err, int& exitCode);

}  // namespace engine

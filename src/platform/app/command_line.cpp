/*
 * Turns the command line into a RunOptions, or into an exit code when no run should follow. CLI11
 * reads the options first, with wholeNumberUpTo checking and rewriting the counts as text.
 * checkRunLength then judges the values and the rules that span several options, such as a
 * headless run needing a length. A failure in either stage ends in one message and
 * kExitBadArguments.
 */
#include "platform/app/command_line.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace engine {

namespace {

std::string contentDirDefault(const std::string& compiledIn) {
  const char* fromEnvironment = std::getenv("DRIFTBLADE_CONTENT_DIR");
  // A variable that is set but empty counts as unset.
  return fromEnvironment && *fromEnvironment ? fromEnvironment : compiledIn;
}

// A count written in decimal digits, within `most`. CLI11 would take "-1" for an unsigned
// number (wrapping it), "010" for octal 8 and "0x10" for 16, so counts are checked and read as
// text here: the leading zeros go, and the value must fit.
CLI::Validator wholeNumberUpTo(std::uint64_t most) {
  return CLI::Validator(
      [most](std::string& text) -> std::string {
        // Quoted before the text is rewritten below, so the message shows what the user typed, cut
        // to 40 characters.
        const std::string shown = "\"" + text.substr(0, 40) + (text.size() > 40 ? "...\"" : "\"");
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return "expected a whole number, 0 or more, got " + shown;
        const auto digits = text.find_first_not_of('0');
        // The rewritten text is what CLI11 converts afterwards: "010" becomes "10" and is read as
        // ten, and "000" becomes "0".
        text = digits == std::string::npos ? "0" : text.substr(digits);
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too long for 64 bits is reported through `ec`; one that fits but exceeds `most`
        // is caught by the last comparison.
        if (ec != std::errc() || end != text.data() + text.size() || value > most)
          return "expected a whole number from 0 to " + std::to_string(most) + ", got " + shown;
        return {};
      },
      "N");
}

// ":memory:" keeps nothing; a near miss would otherwise become a save file of that odd name.
bool nearMemory(const std::string& store) {
  if (store == ":memory:" || store.find(':') == std::string::npos) return false;
  std::string letters;
  // Drops colons and spaces and lowers the case, so ":Memory" and "memory:" both come out as
  // "memory". A name without a colon has already passed as an ordinary file.
  for (const char c : store)
    if (c != ':' && c != ' ') letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return letters == "memory";
}

// CLI11 reads "inf" and "nan" as numbers; a run of endless or undefined length is refused here.
std::string checkRunLength(const RunOptions& o, bool framesGiven, bool secondsGiven) {
  // Listing the components starts no run, so the run's options are not judged.
  if (o.listComponents) return {};
  if (!std::isfinite(o.dt) || o.dt <= 0) return "--dt: the frame time must be a number of seconds above 0";
  if (nearMemory(o.store))
    return "--store: \"" + o.store + "\" is not a save file name; write :memory: exactly to keep nothing";
  // The default of -1 means no length was chosen, so the value is judged only when the option was
  // given.
  if (secondsGiven && !(std::isfinite(o.seconds) && o.seconds >= 0))
    return "--seconds: the run length must be a finite number of seconds, 0 or more";
  if (o.headless && !framesGiven && !secondsGiven) return "--headless needs the run length: --frames N or --seconds S";
  for (double t : o.dumpAt) {
    if (!std::isfinite(t) || t < 0) return "--dump-at: each time must be a finite number of seconds, 0 or more";
    // Dump times are compared with the end only for a run measured in seconds; a time equal to the
    // end is accepted.
    if (secondsGiven && t > o.seconds) return "--dump-at: " + std::to_string(t) + " s lies after the run's end";
  }
  if (!o.dumpAt.empty() && o.dumpFile.empty()) return "--dump-at needs --dump FILE|- to write the dumps to";
  // Seeding is for tests and authoring: it must never write over the player's own progress.
  if (!o.storeSeedFile.empty() && o.store.empty())
    return "--store-seed needs --store PATH|:memory:; it never writes into the player's own save file";
  return {};
}

}  // namespace

std::optional<RunOptions> parseCommandLine(int argc, const char* const* argv, const std::string& defaultContentDir,
                                           std::ostream& out, std::ostream& err, int& exitCode) {
  RunOptions o;
  // Set before the options are declared, because capture_default_str copies the value at that
  // moment for the help text. A --content argument overrides it during parsing.
  o.contentDir = contentDirDefault(defaultContentDir);

  CLI::App app{"Driftblade, a 2D side-scrolling action platformer.", "driftblade"};
  app.add_flag("--headless", o.headless, "Run without a window, sound or devices; input comes from --input");
  app.add_option("--content", o.contentDir, "Content folder")->capture_default_str();
  app.add_option("--scene", o.scene, "Scene to start in (default: the project's first scene)");
  // The option pointers are kept so that count() can later tell a given option from its default.
  auto* frames = app.add_option("--frames", o.frames, "Run this many frames")
                     ->transform(wholeNumberUpTo(std::numeric_limits<long>::max()));
  auto* seconds = app.add_option("--seconds", o.seconds, "Run this many seconds of game time");
  // Giving both lengths makes the parse throw, which is reported like any other bad argument.
  frames->excludes(seconds);
  app.add_option("--dt", o.dt, "Frame time in seconds")->capture_default_str();
  app.add_option("--seed", o.seed, "Seed of the game's random source")
      ->transform(wholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()))
      ->capture_default_str();
  app.add_option("--input", o.inputFile, "Input script: timed key, pointer and button events");
  app.add_option("--store", o.store, "Save file, or :memory: to keep nothing (default: the user's save file)");
  app.add_option("--dump", o.dumpFile, "Write the world as JSON when the run ends, to a file or - for standard output");
  app.add_option("--log", o.logFile, "Write log lines as they happen, to a file or - for standard output");
  app.add_option("--screenshot", o.screenshotFile,
                 "Write the last frame's picture, at native resolution, to a PNG file");
  app.add_option("--dump-at", o.dumpAt, "Dump the world at these game times instead of at the end (T[,T...])")
      ->delimiter(',');
  app.add_option("--store-seed", o.storeSeedFile, "Write the keys of a JSON object into the store before the run");
  app.add_option("--trace", o.traceFile,
                 "Write what happens, one JSON line per frame, to a file or - for standard output");
  app.add_flag("--debug-draw", o.debugDraw, "Draw colliders, trigger zones, probes, sight lines and camera bounds");
  app.add_flag("--list-components", o.listComponents,
               "Print every component type with its fields, operations and hooks");
  app.add_flag("--json", o.json, "With --list-components: print JSON instead of Markdown");
  app.add_option("--export-tileset", o.exportTileset,
                 "Write a tileset's picture (NAME FILE.png) and a Tiled tileset beside it (FILE.tsj)")
      ->expected(2);
  app.add_option("--touch-controls", o.touchControls,
                 "Show the on-screen touch buttons: auto (once a touch is seen), on or off")
      ->check(CLI::IsMember({"auto", "on", "off"}));

  try {
    // May throw after filling part of `o`; both handlers return nothing, so a half-read set of
    // options never reaches the caller.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to come first, or --help would be
    // reported as an error.
    out << app.help();
    exitCode = kExitOk;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    err << "driftblade: " << e.what() << " (see --help)\n";
    exitCode = kExitBadArguments;
    return std::nullopt;
  }
  // An export makes no run, so the run checks are skipped and the problem stays empty.
  if (auto problem = o.exportTileset.empty() ? checkRunLength(o, frames->count() > 0, seconds->count() > 0) : "";
      !problem.empty()) {
    err << "driftblade: " << problem << " (see --help)\n";
    exitCode = kExitBadArguments;
    return std::nullopt;
  }
  exitCode = kExitOk;
  return o;
}

}  // namespace engine

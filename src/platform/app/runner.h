#pragma once
// The run loop of the game without a window: loads the content and the first scene, feeds an
// input script, steps frames of a fixed time, and writes the dump and the log.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/app/command_line.h"

namespace engine {

class Registry;

// What the game brings to a run: the engine cannot name the game's component types itself.
struct GameSetup {
  std::function<void(Registry&)> registerComponents;
  std::string defaultContentDir;  // the checked-out content/
};

// One run with parsed options; returns the exit status. "-" outputs go to `out`, messages to `err`.
int runGame(const RunOptions& options, const GameSetup& game, std::ostream& out, std::ostream& err);

// Parses the command line and runs; what main() does.
int runMain(int argc, const char* const* argv, const GameSetup& game, std::ostream& out, std::ostream& err);

}  // namespace engine

/*
 * Hands the engine the game's component registration and content folder, then returns its result
 * as the exit code.
 */
#include <iostream>

#include "game/component_list.h"
#include "platform/app/content_location.h"
#include "platform/app/runner.h"

int main(int argc, char** argv) {
  // `argc` may be 0, hence the null.
  const std::string executable = engine::executablePath(argc > 0 ? argv[0] : nullptr);
  const engine::GameSetup game{game::registerComponents, engine::contentDirBeside(executable)};
  return engine::runMain(argc, argv, game, std::cout, std::cerr);
}

#include <iostream>

#include "game/component_list.h"
#include "platform/app/runner.h"

int main(int argc, char** argv) {
  const engine::GameSetup game{game::registerComponents, DRIFTBLADE_CONTENT_DIR};
  return engine::runMain(argc, argv, game, std::cout, std::cerr);
}

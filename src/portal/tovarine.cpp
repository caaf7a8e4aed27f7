/*
 * Polls the pointer each frame and, on a press, reads the address from the settings at that moment
 * and opens it.
 */
#include "portal/tovarine.h"

#include "platform/app/devices.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/content/settings.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "presentation/start_game.h"

namespace game {

void Tovarine::describe(engine::Describe<Tovarine>&) {}

void Tovarine::update() {
  if (!world().input().pointerPressed()) return;
  const std::string url = world().settings().value(StartGame::kMoreGamesSetting);
  // Without an address the press ends in a warning, so openURL is never given an empty one.
  if (url.empty()) {
    world().log().warning(std::string("no web address set under \"") + StartGame::kMoreGamesSetting + "\"",
                          gameObject().name());
    return;
  }
  world().openURL(url);
}

}  // namespace game

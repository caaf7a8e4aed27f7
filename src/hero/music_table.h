#pragma once
// Which music each room asks for, every frame: a track to keep playing and a fade step.
#include <string_view>

#include "platform/content/assets.h"

namespace game {

class HeroVariables;

struct RoomMusic {
  const engine::AudioClip* track = nullptr;  // none: leave the current track alone
  bool atFullVolume = false;                 // a switch to `track` starts it at volume 1
  int fadeSteps = 0;                         // +1 one fade-in step, -1 / -2 one or two fade-out steps
};

// The first row matching `sceneName`; rooms the table does not name leave the music as it is.
RoomMusic roomMusic(std::string_view sceneName, const HeroVariables& variables);

}  // namespace game

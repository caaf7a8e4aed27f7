#pragma once
// A room's own effect player. It takes the effects switch once, before its first frame.
#include "platform/content/assets.h"
#include "platform/sound/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace game {

class GameSounds : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audio;
  bool fxActive = false;
  const engine::AudioClip* titleTrack = nullptr;
  const engine::AudioClip* bossFightTrack = nullptr;
  const engine::AudioClip* spottedFX = nullptr;

  static void describe(engine::Describe<GameSounds>& d);
  void start() override;

  void spottedFx();
};

}  // namespace game

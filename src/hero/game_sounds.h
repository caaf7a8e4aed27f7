#pragma once
// A room's own effect player. It takes the effects switch once, before its first frame.
#include "platform/assets.h"
#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ref.h"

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
